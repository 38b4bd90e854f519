/*
 * Fills an empty shop with about two months of sample business by calling the same operations the
 * program has for customers, packages, payments and visits. Build first writes set-up, staff and
 * products, then the treatment catalogue, then registers the customers and lastly plays the visits
 * day by day. Each stage uses what the earlier ones made: catalogue entries, staff names, product
 * codes and the list of regulars. The clock is moved along before each customer and visit, and
 * random draws come from one generator with a fixed seed.
 */
#include "core/maintenance/DemoShop.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/customers/CustomerRegister.h"
#include "core/customers/CustomerStore.h"
#include "core/db/Dm.h"
#include "core/db/RowStore.h"
#include "core/inventory/Product.h"
#include "core/shell/SetupSettings.h"
#include "core/staff/StaffMember.h"
#include "core/visits/ClinicStyleCatalog.h"
#include "core/visits/PackageRetirement.h"
#include "core/visits/PackageSales.h"
#include "core/visits/PaymentPosting.h"
#include "core/visits/ProductLookup.h"
#include "core/visits/SettleMode.h"
#include "core/visits/VisitLines.h"
#include "core/visits/VisitSettlement.h"

#include <QDate>

#include <random>
#include <vector>

using namespace Qt::StringLiterals;

namespace velmira {

namespace {

// The acted period starts this many days before today. Visits run from day 1 to day 59, so the
// last ones fall on yesterday.
constexpr int kDays = 60;

const char16_t* const kStaff[] = {u"김원장", u"이실장", u"박선생", u"최선생", u"정선생"};

// In each entry the course costs less than its single uses together: 10 uses at 50,000 make
// 500,000 against 450,000 for the course. Build takes the first eight catalogue entries by index
// for packages, so the table must keep at least eight.
struct DemoTreatment {
    const char16_t* name;
    qint64 setPay;   // one use
    int su;          // uses in a course
    qint64 pay;      // the course
    double damdang;  // incentive in percent
};
const DemoTreatment kTreatments[] = {
    {u"수분 관리", 50000, 10, 450000, 10}, {u"미백 관리", 70000, 10, 600000, 10},
    {u"여드름 관리", 60000, 8, 420000, 8}, {u"등 관리", 80000, 5, 350000, 12},
    {u"발 관리", 40000, 10, 350000, 5},    {u"경락 마사지", 90000, 6, 480000, 12},
    {u"눈썹 정리", 20000, 5, 90000, 5},    {u"아로마 테라피", 100000, 2, 180000, 15},
};

struct DemoProduct {
    const char16_t* name;
    qint64 outPay;
    qint64 inPay;
};
const DemoProduct kProducts[] = {
    {u"수분 크림 50ml", 45000, 27000}, {u"미백 에센스", 58000, 33000},   {u"클렌징 폼", 18000, 9000},
    {u"선크림 SPF50", 25000, 13000},   {u"마스크팩 10매", 30000, 15000}, {u"토너 200ml", 28000, 14000},
    {u"아이크림", 52000, 30000},       {u"바디 로션", 32000, 17000},     {u"립밤", 8000, 3500},
    {u"헤어 오일", 27000, 14000},
};

const char16_t* const kCustomers[] = {
    u"김민지", u"이서연", u"박지우", u"최하은", u"정수빈", u"강예린", u"조유진", u"윤서현", u"장다은", u"임채원",
    u"한지민", u"오세영", u"서윤아", u"신혜진", u"권나연", u"황보람", u"안소희", u"송지현", u"전미경", u"홍은비",
    u"고가은", u"문수아", u"양희정", u"손보영", u"배주희", u"백승연", u"허민아", u"유하늘", u"남궁선", u"노지은",
};

// EAN-13 with the shop's "880" prefix and the product code.
QString DemoBarcode(int code)
{
    // Three prefix digits and nine code digits make the twelve that are weighed, so the code may
    // have at most nine digits.
    const QString digits = u"880"_s + QString::number(code).rightJustified(9, u'0');
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += digits.at(i).digitValue() * (i % 2 ? 3 : 1);
    // For code 1 the digits are 880000000001: 8 + 8×3 + 1×3 = 35, so the check digit is 5. The
    // outer remainder turns 10 into 0 when the sum ends in 0.
    return digits + QString::number((10 - sum % 10) % 10);
}

QString Iso(const QDate& d)
{
    return d.toString(u"yyyy-MM-dd"_s);
}

// The sample days are acted out on their own dates, so that the stamps the
// operations take from the clock (times, the day a package is completed, a
// payment counted as a visit) fall on them; the clock is given back after.
class ActedClock {
public:
    // Remembers the clock setting found at the start; the destructor puts it back even when Build
    // leaves by an exception.
    ActedClock() : m_before(Clock::Fixed()) {}
    ~ActedClock() { Clock::Fix(m_before); }
    ActedClock(const ActedClock&) = delete;
    ActedClock& operator=(const ActedClock&) = delete;
    void At(const QDate& day, int hour, int minute) { Clock::Fix(QDateTime(day, QTime(hour, minute))); }

private:
    std::optional<QDateTime> m_before;
};

}  // namespace

// Refuses to run once there is a customer, so sample data never mixes with real customers and a
// second call does not double it. The transaction opened here covers only set-up, staff and
// products; the later stages run after its commit.
DemoShopSummary DemoShop::Build(Dm& dm)
{
    if (CustomerStore::Count(dm) > 0)
        throw AppError(u"고객 자료가 있는 곳에는 예제 자료를 만들지 않습니다."_s);

    DemoShopSummary made;
    // The fixed seed repeats the same draws on the same standard library. An added, removed or
    // reordered draw shifts those after it and so changes the rest of the sample.
    std::mt19937 rng(20261215);
    // Draws 0 to 99, so chance(40) is true for 0 to 39.
    auto chance = [&rng](int percent) { return std::uniform_int_distribution<int>(0, 99)(rng) < percent; };
    // Gives 0 to n - 1, an index into a list of n; n must be at least 1.
    auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // Must be read before the clock is moved, or the period would be counted back from an acted
    // day.
    const QDate today = Clock::Today();
    const QDate start = today.addDays(-kDays);
    ActedClock clock;
    clock.At(start, 9, 30);

    // The shop's set-up: bonus rates, unless the shop chose its own.
    {
        Dm::Transaction tx(dm);
        std::optional<SetupSettings> setup = SetupSettings::Load(dm);
        // One rate other than zero counts as the shop's own choice and leaves all four alone.
        // Without a stored set-up nothing is written.
        if (setup && setup->clinicCash == 0 && setup->clinicCredit == 0 && setup->saleCash == 0 &&
            setup->saleCredit == 0) {
            setup->clinicCash = 5;
            setup->clinicCredit = 3;
            setup->saleCash = 5;
            setup->saleCredit = 2;
            setup->Save(dm);
        }

        for (const char16_t* name : kStaff) {
            StaffMember s;
            s.code = dm.NextCode(u"Damdang"_s);
            s.name = QString::fromUtf16(name);
            s.inDate = Iso(start.addYears(-1));
            // Code 3 gives "010-0000-0003".
            s.handPhone = u"010-0000-%1"_s.arg(s.code, 4, 10, QChar(u'0'));
            RowStore<StaffMember>::Insert(dm, s);
            ++made.staff;
        }
        for (const DemoProduct& p : kProducts) {
            Product row;
            row.code = dm.NextCode(u"Sangpum"_s, u"Code"_s);
            row.barCode = DemoBarcode(row.code);
            row.name = QString::fromUtf16(p.name);
            row.outPay = Won(p.outPay);
            row.lastInPay = Won(p.inPay);
            row.jaego = 50;
            row.jukjung = 10;
            RowStore<Product>::Insert(dm, row);
            ++made.products;
        }
        tx.Commit();
    }
    std::vector<ClinicStyle> catalogue;
    for (const DemoTreatment& t : kTreatments) {
        ClinicStyle c = ClinicStyleCatalog::NewEntry(dm);
        c.name = QString::fromUtf16(t.name);
        c.setPay = Won(t.setPay);
        c.su = t.su;
        c.pay = Won(t.pay);
        c.damdang = t.damdang;
        // The number returned by Add is kept in the copy, because later packages and treatment
        // lines are made from these entries.
        c.no = ClinicStyleCatalog::Add(dm, c);
        catalogue.push_back(c);
        ++made.treatments;
    }
    std::vector<int> productCodes;
    for (int i = 0; i < made.products; ++i)
        productCodes.push_back(i + 1);
    auto staff = [&] { return QString::fromUtf16(kStaff[pick(made.staff)]); };

    // Customers come one a day through the first month; the first eight buy
    // a package when they come, the next five pay into their stored value.
    struct Regular {
        // What the visit loop needs to know of a customer: the row number for payments, the
        // customer number for visit lines, the packages bought and whether money was deposited.
        qint64 no = 0;
        QString gono;
        QDate since;
        std::vector<qint64> packages;
        bool deposits = false;
    };
    std::vector<Regular> regulars;
    for (int k = 0; k < int(std::size(kCustomers)); ++k) {
        const QDate since = start.addDays(k);
        // The index also serves as the minute, which keeps it valid only while there are at most
        // 60 customers.
        clock.At(since, 10, k);
        Customer c = CustomerStore::NewCustomer(dm, QString::fromUtf16(kCustomers[k]));
        c.sex = u"여"_s;
        // Customer 3 gets "010-1003-1111": the index padded to three digits, then 1000 + 3 × 37.
        c.handphone = u"010-1%1-%2"_s.arg(k, 3, 10, QChar(u'0')).arg(1000 + k * 37);
        c.damdang = QString::fromUtf16(kStaff[k % made.staff]);
        if (k == 0) {  // a birthday today, to see the greeting
            c.birthDay = u"1990-"_s + today.toString(u"MM-dd"_s);
            c.bEm = u"양"_s;
            c.yBirthDay = Iso(today);
        }
        Regular r;
        r.since = since;
        if (CustomerRegister::Register(dm, c, &r.no) != CustomerRegister::Outcome::Saved)
            throw AppError(u"예제 고객을 등록하지 못했습니다: "_s + c.name);
        r.gono = c.gono;
        ++made.customers;

        if (k < 8) {
            const ClinicStyle& t = catalogue[size_t(k)];
            Package p = PackageSales::TakeTreatment(Package{}, t);
            p.gDate = Iso(since);
            p.damdang = staff();
            if (k == 1)
                p.payGubun = u"신용카드"_s;
            if (k == 2)  // part paid: the rest stays owing
                p.inPay = Won(p.outPay.Value() / 2);
            qint64 registryNo = 0;
            PackageSales::RegisterPackage(dm, r.no, p, &registryNo);
            r.packages.push_back(registryNo);
            ++made.packages;
        } else if (k < 13) {
            // Customers 8 to 12 come here; 9 and 11 pay by card, the others in cash. The bonus
            // figure is 10% above the 300,000 paid.
            PaymentInput in;
            in.date = Iso(since);
            in.description = u"정액 예치"_s;
            in.amount = Won(300000);
            in.kind = k % 2 ? u"카드"_s : u"현금"_s;
            in.bonus = Points(330000);
            in.staff = staff();
            PaymentPosting::PostDeposit(dm, r.no, in);
            r.deposits = true;
            ++made.deposits;
        }
        regulars.push_back(std::move(r));
    }

    // Two months of visits: three customers a day among those already known.
    const SettleMode modes[] = {SettleMode::Cash, SettleMode::Card, SettleMode::Credit, SettleMode::StoredValue};
    int turn = 0;
    for (int day = 1; day < kDays; ++day) {
        const QDate date = start.addDays(day);
        // Customer k registers on day k, so picking below the day number finds only people
        // registered on an earlier day. Day 1 offers one customer, day 12 twelve, and from day 30
        // on all thirty.
        const int known = std::min(int(regulars.size()), day);
        for (int v = 0; v < 3; ++v) {
            Regular& r = regulars[size_t(pick(known))];
            // The visits start in the hours of 11, 13 and 15, so whatever minute is drawn they
            // stay in order within the day.
            clock.At(date, 11 + 2 * v, pick(60));
            VisitLines::OpenVisit(dm, r.gono);
            const ClinicStyle& t = catalogue[size_t(pick(int(catalogue.size())))];
            // The second draw is made only if the first choice fails. A depositor thus gets "정액"
            // in 50% of cases, "서비스" in 5% and "후불" in 45%; the others get 10% and 90% of the last
            // two.
            const QString kind = r.deposits && chance(50) ? u"정액"_s : chance(10) ? u"서비스"_s : u"후불"_s;
            VisitLines::AddTreatmentLine(dm, r.gono, t, kind, staff(), QString());
            ++made.treatmentLines;
            for (qint64 registryNo : r.packages) {
                if (!chance(60))
                    continue;
                try {
                    const TreatmentLine line = VisitLines::AddPackageLine(dm, r.gono, registryNo);
                    VisitLines::ApplyPackageLine(dm, line.no, staff(), QString());
                    // Counted after both calls have returned, so a use that throws is not in the
                    // summary.
                    ++made.treatmentLines;
                    ++made.packageUses;
                } catch (const AppError&) {
                    // No use left: the package is done.
                }
            }
            if (chance(40)) {
                const int code = productCodes[size_t(pick(int(productCodes.size())))];
                const std::optional<Product> product = ProductLookup::Load(dm, code);
                const QString productKind = r.deposits && chance(30) ? u"정액"_s : chance(5) ? u"서비스"_s : u"후불"_s;
                VisitLines::AddProductLine(dm, r.gono, code, productKind, product ? product->outPay : Won());
                ++made.productLines;
            }
            // The turn advances with each visit, also when stored value is replaced by cash below,
            // so the four modes keep rotating evenly.
            SettleMode mode = modes[turn++ % 4];
            if (mode == SettleMode::StoredValue && VisitSettlement::StoredValueShort(dm, r.gono, mode))
                mode = SettleMode::Cash;
            VisitSettlement::SettleVisit(dm, r.gono, mode, date);
            // Runs after each settlement while the clock still stands at this visit, so packages
            // it used up are retired on that day.
            made.retiredPackages += PackageRetirement::RetireUsedPackages(dm);
            ++made.visits;

            // Some of what was left owing is paid a few days on.
            const std::optional<Customer> now = CustomerStore::Load(dm, r.no);
            // The customer is loaded again after settling, so the balance includes this visit. In
            // 30% of cases with something owing, half of it is posted as a cash payment dated the
            // same day.
            if (now && now->miPay > Won(0) && chance(30)) {
                PaymentInput in;
                in.date = Iso(date);
                in.description = u"미수금 입금"_s;
                in.amount = Won(now->miPay.Value() / 2);
                in.kind = u"현금"_s;
                PaymentPosting::PostPayment(dm, r.no, in);
                ++made.payments;
            }
        }
    }
    return made;
}

}  // namespace velmira
