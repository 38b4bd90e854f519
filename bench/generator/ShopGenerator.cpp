/*
 * Fills a shop database with rows drawn from one seeded random source and keeps finished homes on
 * disk for later runs to reuse. GenerateShop writes the registers first, then the history, then
 * the customers, whose totals come back from the history, and last the stock, attendance, cash
 * book and reservations. Staff names, products and registration days built early are handed to
 * later steps, so the order of the steps matters. GeneratedHome wraps the filling in a check for a
 * marker file, and the BigShop functions take their size, path and customer numbers from the same
 * scale.
 */
#include "ShopGenerator.h"

#include "CashBookGen.h"
#include "GenRandom.h"
#include "HistoryGenerator.h"

#include "core/common/DateText.h"
#include "core/db/Database.h"
#include "core/db/Dm.h"
#include "core/db/Schema.h"
#include "core/shell/SetupSettings.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <algorithm>
#include <random>

namespace velmira::bench {

using namespace Qt::StringLiterals;

namespace {

const QStringList kSurnames{u"김"_s, u"이"_s, u"박"_s, u"최"_s, u"정"_s, u"강"_s, u"조"_s, u"윤"_s, u"장"_s,
                            u"임"_s, u"한"_s, u"오"_s, u"서"_s, u"신"_s, u"권"_s, u"황"_s, u"안"_s, u"송"_s};
const QStringList kGiven{u"민지"_s, u"서연"_s, u"지현"_s, u"수빈"_s, u"하은"_s, u"예진"_s, u"지은"_s, u"유진"_s,
                         u"혜진"_s, u"은정"_s, u"미경"_s, u"영희"_s, u"순자"_s, u"정숙"_s, u"민수"_s, u"지훈"_s,
                         u"현우"_s, u"성민"_s, u"다은"_s, u"소영"_s, u"보람"_s, u"나래"_s, u"슬기"_s, u"은비"_s};
const QStringList kDistricts{u"서울특별시 강남구 역삼동"_s,    u"서울특별시 마포구 서교동"_s,
                             u"서울특별시 송파구 잠실동"_s,    u"부산광역시 해운대구 우동"_s,
                             u"대구광역시 수성구 범어동"_s,    u"인천광역시 연수구 송도동"_s,
                             u"경기도 성남시 분당구 정자동"_s, u"경기도 고양시 일산동구 장항동"_s};
const QStringList kMotives{u"소개"_s, u"간판"_s, u"인터넷"_s, u"전단지"_s, u"지나가다"_s};
const QStringList kJobs{u"회사원"_s, u"주부"_s, u"학생"_s, u"자영업"_s, u"교사"_s, u"간호사"_s};

// The position in this list fixes the treatment's code (the first entry is code 1), so inserting
// an entry in the middle renumbers those after it. Each package price divides evenly by its
// sessions, for example 350000 / 10 = 35000, which matters because the per-use price is an integer
// division.
const std::vector<GenTreatment> kTreatments{
    {u"커트"_s, 15000, 1},          {u"드라이"_s, 12000, 1},
    {u"일반펌"_s, 60000, 1},        {u"디지털펌"_s, 120000, 1},
    {u"염색"_s, 70000, 1},          {u"클리닉"_s, 40000, 1},
    {u"두피스케일링"_s, 30000, 1},  {u"페이셜 관리"_s, 80000, 1},
    {u"바디 관리"_s, 100000, 1},    {u"네일 아트"_s, 35000, 1},
    {u"속눈썹 연장"_s, 50000, 1},   {u"클리닉 10회권"_s, 350000, 10},
    {u"페이셜 5회권"_s, 350000, 5}, {u"두피관리 8회권"_s, 200000, 8},
};
// The catalogue's staff incentive, a percentage of the price.
constexpr double kIncentivePercent = 10;
const QStringList kProducts{u"샴푸 500ml"_s, u"린스 500ml"_s,  u"헤어 에센스"_s, u"헤어 왁스"_s,
                            u"수분 크림"_s,  u"선크림"_s,      u"마스크팩"_s,    u"클렌징 폼"_s,
                            u"바디 로션"_s,  u"네일 리무버"_s, u"트리트먼트"_s,  u"헤어 오일"_s};

// Callers cut this fixed layout by position: left(7) gives the month, as in "2026-12", and mid(4)
// gives "-12-15" to put behind another year.
QString D(const QDate& d)
{
    return d.toString(u"yyyy-MM-dd"_s);
}

// A resident number that passes the check digit.
QString Juno(const QDate& birth, bool male)
{
    // The digit after the hyphen carries both century and sex: 1 or 2 for births before 2000, 3 or
    // 4 from 2000 on, the odd one being male.
    const int s = birth.year() >= 2000 ? (male ? 3 : 4) : (male ? 1 : 2);
    // The sum is a six-digit number from 100000 to 999999, of which the first five digits are
    // kept, so no padding is needed. It depends on the birth date alone: two customers of the same
    // sex born on the same day get the same number.
    QString n = birth.toString(u"yyMMdd"_s) + u'-' + QString::number(s) +
                QString::number(100000 + (birth.toJulianDay() * 7919) % 900000).left(5);
    static const int weights[12] = {2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5};
    // Skips the hyphen at index 6, leaving the twelve digits that the weights apply to.
    const QString digits = n.left(6) + n.mid(7, 6);
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += digits.at(i).digitValue() * weights[i];
    // The outer % 10 folds the two-digit results into one digit: a remainder of 0 gives 11 and so
    // 1, a remainder of 1 gives 10 and so 0. A remainder of 4 simply gives 7.
    return n + QString::number((11 - sum % 11) % 10);
}

// Customer numbers have five digits in the shops of up to 100,000 customers
// and as many as the count has in larger ones.
int GonoDigits(int customers)
{
    // With 150,000 customers the width is six, so customer 7 becomes 000007. BigShopGono relies on
    // the same rule to find generated rows again.
    return customers > 100000 ? int(QString::number(customers).size()) : 5;
}

QSqlQuery Prepare(Dm& dm, const QString& sql)
{
    QSqlQuery q(dm.Db());
    q.prepare(sql);
    return q;
}

// Binds by position, so the list must follow the order of the question marks in the statement. The
// prepared statement is reused from row to row, and each call overwrites all the values of the one
// before.
void Exec(QSqlQuery& q, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    q.exec();
}

// Rows go in far faster without the secondary indexes, which are then built
// once from sorted data; the large tables lose theirs for the load.
const QStringList kBulkTables{u"Gomast"_s, u"Clinic"_s, u"Sales"_s, u"Registry"_s, u"UsedRegistry"_s};

// The names come from the same schema definitions that CreateBulkIndexes reads, so what is dropped
// here is what gets built again. IF EXISTS lets a missing index pass.
void DropBulkIndexes(Dm& dm)
{
    for (const QString& name : kBulkTables) {
        const TableDef& t = Schema::Require(name);
        for (const IndexDef& ix : t.indexes)
            dm.Run(u"DROP INDEX IF EXISTS %1"_s.arg(Schema::Quote(t.PhysicalIndexName(ix))));
    }
}

void CreateBulkIndexes(Dm& dm)
{
    for (const QString& name : kBulkTables) {
        const TableDef& t = Schema::Require(name);
        for (const IndexDef& ix : t.indexes)
            dm.Run(Schema::CreateIndexSql(t, ix));
    }
}

}  // namespace

void GenerateShop(Dm& dm, const ShopSize& size)
{
    // Every random value below comes from this one generator, which the history and the cash book
    // also draw from. Adding, removing or moving a draw therefore changes the values drawn after
    // it.
    GenRandom g(size.seed);
    // A fixed date instead of the clock keeps the data the same whatever day it is generated on.
    // The year is also written out as text in the customer rows below, so the two must change
    // together.
    const QDate today(2026, 12, 15);
    const QDate opened = today.addYears(-6);
    const int digits = GonoDigits(size.customers);

    // A large cache keeps the load and the index builds in memory.
    dm.Run(u"PRAGMA cache_size = -262144"_s);
    // One transaction spans the whole load, index drops and rebuilds included, and is committed as
    // the last step.
    Dm::Transaction tx(dm);
    DropBulkIndexes(dm);

    // Registers first: staff, treatments, suppliers, products.
    QStringList staff;
    {
        QSqlQuery q = Prepare(dm,
                              u"INSERT INTO \"Damdang\" (code, Name, InDate, OutDate, Tel, HandPhone, Juso1, "
                              "Juso2, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"_s);
        for (int i = 1; i <= size.staff; ++i) {
            const QString name = g.Pick(kSurnames) + g.Pick(kGiven);
            // The list index is the staff code minus one. Attendance counts on that when it writes
            // s + 1 as the code.
            staff << name;
            Exec(q, {i, name, D(g.Date(opened, today.addYears(-1))), QString(),
                     u"02-555-01%1"_s.arg(i, 2, 10, QLatin1Char('0')), g.Phone(), g.Pick(kDistricts),
                     u"%1번지"_s.arg(g.Int(1, 300))});
        }
    }
    {
        QSqlQuery q = Prepare(
            dm, u"INSERT INTO \"Clinicstyle\" (code, Name, Pay, Su, SetPay, Damdang) VALUES (?, ?, ?, ?, ?, ?)"_s);
        for (size_t i = 0; i < kTreatments.size(); ++i) {
            const GenTreatment& t = kTreatments[i];
            // SetPay is the price of one use: the 200000 package of 8 sessions is stored with
            // 25000, while a single treatment keeps its full price.
            Exec(q, {int(i) + 1, t.name, double(t.pay), t.sessions, double(t.pay / t.sessions), kIncentivePercent});
        }
    }
    {
        QSqlQuery q =
            Prepare(dm,
                    u"INSERT INTO \"Company\" (Code, Sangho, SaNo, Name, Tel, Fax, Damdang, HandPhone, JanPay) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
        // The supplier's name is built from its number, and the stock lines further down build it
        // again the same way instead of reading it back.
        for (int i = 1; i <= size.suppliers; ++i)
            Exec(q, {i, u"(주)뷰티유통%1"_s.arg(i),
                     u"%1-%2-%3"_s.arg(g.Int(100, 999)).arg(g.Int(10, 99)).arg(g.Int(10000, 99999)),
                     g.Pick(kSurnames) + g.Pick(kGiven), u"02-%1-%2"_s.arg(g.Int(200, 999)).arg(g.Int(1000, 9999)),
                     QString(), g.Pick(kSurnames) + g.Pick(kGiven), g.Phone(), double(g.Int(0, 50) * 10000)});
    }
    std::vector<GenProduct> products;
    {
        QSqlQuery q =
            Prepare(dm,
                    u"INSERT INTO \"Sangpum\" (Code, BarCode, Name, OutPay, LastInPay, Jaego, Jukjung, prnstatus) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, 0)"_s);
        for (int i = 1; i <= size.products; ++i) {
            const qint64 price = g.Int(5, 60) * 1000;
            // Names repeat after the twelve in the list, and from the thirteenth product on the
            // code is appended to tell them apart: product 13 takes the first name again, followed
            // by 13. The barcode is 880 plus ten digits, thirteen in all.
            const GenProduct p{
                i, u"880%1"_s.arg(1000000000 + i),
                kProducts.at((i - 1) % kProducts.size()) + (i > kProducts.size() ? u" %1"_s.arg(i) : QString()), price};
            products.push_back(p);
            Exec(q, {i, p.barcode, p.name, double(price), price * 0.6, double(g.Int(0, 40)), 10.0});
        }
    }

    // Customers: their numbers and registration days first, since the
    // history is written from them and the totals come from the history.
    // The first few are registered on the day the shop opened, so their
    // long histories spread over its six years.
    const int heavy = HeavyCustomers(size);
    // Slot 0 stays unused so that the index is the customer number. The max keeps a negative count
    // from turning into a huge unsigned size.
    std::vector<QDate> firstDates(size_t(std::max(0, size.customers)) + 1);
    std::vector<QString> gonos(firstDates.size());
    for (int i = 1; i <= size.customers; ++i) {
        firstDates[size_t(i)] = i <= heavy ? opened : g.Date(opened, today);
        gonos[size_t(i)] = QString::number(i).rightJustified(digits, QLatin1Char('0'));
    }

    HistoryGenerator::Input input;
    input.firstDates = firstDates;
    input.gonos = gonos;
    input.staff = staff;
    input.treatments = kTreatments;
    input.products = products;
    input.incentivePercent = kIncentivePercent;
    // Rates stored in the home's own settings replace the defaults of Input, which stay in force
    // when nothing can be loaded.
    if (const std::optional<SetupSettings> setup = SetupSettings::Load(dm)) {
        input.clinicCash = setup->clinicCash;
        input.clinicCredit = setup->clinicCredit;
        input.saleCash = setup->saleCash;
        input.saleCredit = setup->saleCredit;
    }
    input.today = today;
    input.visits = size.visits;
    input.sales = size.sales;
    input.packages = size.packages;
    input.heavyCustomers = heavy;
    // Has to run before the customers are inserted, because their visit count, totals and last
    // date are bound from this result. Its index is the customer number, as in firstDates.
    const std::vector<GenTotals> history = HistoryGenerator(dm, g, input).Run();

    // IssueCnt and Imgpath are literals in the statement, so the value list below has no entries
    // for them.
    QSqlQuery cust = Prepare(
        dm,
        u"INSERT INTO \"Gomast\" (Gono, Name, NameEng, Juno, BirthDay, bEm, ybirthDay, Sex, Nai, Post1, Juso11, "
        u"Juso12, "
        "Tel1, Handphone, Jikup, VisitMotive, Incount, IssueCnt, Outpay, MiPay, BonusJanPay, FirstDate, LastDate, "
        "Dmyn, "
        "Dmto, MarryDay, mEm, yMarryday, Damdang, Email, Imgpath) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"_s);
    for (int i = 1; i <= size.customers; ++i) {
        const GenTotals& totals = history[size_t(i)];
        const bool male = g.Chance(0.2);
        // Birth date and calendar are drawn even for customers who end up without a birthday,
        // since the resident number may still need the date. A marriage date is drawn only for the
        // married.
        const QDate birth = g.Date(QDate(1950, 1, 1), QDate(2008, 12, 31));
        const bool lunar = g.Chance(0.3);
        const bool married = g.Chance(0.4);
        const QDate marry = married ? g.Date(QDate(1975, 1, 1), today) : QDate();
        const QDate& first = firstDates[size_t(i)];
        const QString name = g.Pick(kSurnames) + g.Pick(kGiven);
        const bool hasBirth = g.Chance(0.9);
        // An absent date is stored as ten characters with blanks in place of the digits, the same
        // length as a real one. The yearly dates put 2026 before the month and day, so a birth on
        // 1984-05-17 gives 2026-05-17. The age counts the birth year as one: 2026 - 1984 + 1 = 43.
        Exec(cust, {gonos[size_t(i)],
                    name,
                    QString(),
                    g.Chance(0.5) ? Juno(birth, male) : QString(),
                    hasBirth ? D(birth) : u"    -  -  "_s,
                    hasBirth ? (lunar ? u"음"_s : u"양"_s) : QString(),
                    hasBirth ? u"2026"_s + D(birth).mid(4) : QString(),
                    male ? u"남"_s : u"여"_s,
                    hasBirth ? today.year() - birth.year() + 1 : 0,
                    u"0%1-%2"_s.arg(g.Int(10, 99)).arg(g.Int(100, 999)),
                    g.Pick(kDistricts),
                    u"%1번지 %2호"_s.arg(g.Int(1, 999)).arg(g.Int(101, 1505)),
                    g.Chance(0.3) ? u"02-%1-%2"_s.arg(g.Int(200, 999)).arg(g.Int(1000, 9999)) : QString(),
                    g.Phone(),
                    g.Pick(kJobs),
                    g.Pick(kMotives),
                    totals.incount,
                    totals.outpay.ToStored(),
                    totals.miPay.ToStored(),
                    totals.bonusJanPay.ToStored(),
                    D(first),
                    totals.lastDate,
                    g.Chance(0.7) ? u"발송함"_s : u"발송안함"_s,
                    g.Chance(0.9) ? u"자택"_s : u"직장"_s,
                    married ? D(marry) : u"    -  -  "_s,
                    married ? u"양"_s : QString(),
                    married ? u"2026"_s + D(marry).mid(4) : QString(),
                    staff.isEmpty() ? QString() : g.Pick(staff),
                    g.Chance(0.4) ? u"user%1@mail.co.kr"_s.arg(i) : QString()});
    }

    // The customer rows are the last written here to a table without its indexes. The tables
    // filled below are not on the bulk list and keep theirs throughout.
    CreateBulkIndexes(dm);

    // Stock received.
    {
        QSqlQuery q =
            Prepare(dm,
                    u"INSERT INTO \"SangpumIn\" (GDate, GMonth, Companycode, CompanyName, SangpumCode, BarCode, "
                    "SangpumName, Su, Danga, SumPay) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
        // Three lines per product on average, each for a product picked at random, so a given
        // product may have none. Without suppliers no line is written.
        for (int i = 0; i < size.products * 3 && size.suppliers > 0; ++i) {
            const int p = g.Int(1, size.products), s = g.Int(1, size.suppliers), su = g.Int(1, 20);
            const QDate day = g.Date(opened, today);
            const double price = g.Int(3, 36) * 1000;
            Exec(q, {D(day), D(day).left(7), s, u"(주)뷰티유통%1"_s.arg(s), p, u"880%1"_s.arg(1000000000 + p),
                     kProducts.at((p - 1) % kProducts.size()), su, price, price * su});
        }
    }

    // Attendance: one row per staff member and working day.
    {
        QSqlQuery q = Prepare(
            dm,
            u"INSERT INTO \"InoutChk\" (Code, Name, Gdate, Gweek, GMonth, GInTime, GOutTime, WorkTime, "
            "Workhour, Overhour, OverTime, GInStatus, GOutStatus) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
        // Runs from the oldest day to yesterday, so rows go in by date and "today" itself has no
        // attendance.
        for (int d = size.attendanceDays; d >= 1; --d) {
            const QDate day = today.addDays(-d);
            if (day.dayOfWeek() == 1)
                continue;  // closed on Mondays
            for (int s = 0; s < staff.size(); ++s) {
                // Times are minutes since midnight. Arrival varies around 9:30 and leaving around
                // 20:00, and only minutes after 20:00 count as overtime. In at 580 (09:40) and out
                // at 1245 (20:45) gives 665 minutes worked, 45 of them over, stored as 0.75 hours
                // and as 45 minutes, and the arrival is marked late. Arriving at exactly 9:30 is
                // still on time.
                const int inMin = 9 * 60 + 30 + g.Int(-20, 25), outMin = 20 * 60 + g.Int(-30, 90);
                const int worked = outMin - inMin, over = std::max(0, outMin - 20 * 60);
                auto hm = [](int m) {
                    return u"%1:%2"_s.arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
                };
                Exec(q, {s + 1, staff.at(s), D(day), WeekdayName(day), D(day).left(7), hm(inMin), hm(outMin),
                         double(worked), worked / 60.0, over / 60.0, double(over),
                         inMin > 9 * 60 + 30 ? u"지각"_s : u"정상"_s, over > 0 ? u"초과"_s : u"정상"_s});
            }
        }
    }

    // Account codes and the cash book with its running balance.
    GenerateCashBook(dm, g, size.cashLines, today);

    // Reservations, booked a week or so ahead.
    {
        QSqlQuery q = Prepare(dm,
                              u"INSERT INTO \"Yeyak\" (Name, Tel, Handphone, GDate, ClinicName, Damdang, YDate, YTime, "
                              "YWeek, Bigo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
        const QDate first = today.addYears(-1);
        // The span is 730 days, from 2025-12-15 up to but not including 2027-12-15, because the
        // offset below stops at days - 1.
        const int days = int(first.daysTo(today.addYears(1)));
        for (int i = 0; i < size.reservations; ++i) {
            const QDate day = first.addDays(g.Int(0, days - 1));
            const QString time =
                u"%1:%2"_s.arg(g.Int(9, 20), 2, 10, QLatin1Char('0')).arg(g.Int(0, 3) * 15, 2, 10, QLatin1Char('0'));
            // GDate is the day the booking was made, 1 to 14 days before YDate, the day it is for.
            // The weekday belongs to the latter.
            Exec(q, {g.Pick(kSurnames) + g.Pick(kGiven),
                     g.Chance(0.5) ? u"02-555-%1"_s.arg(g.Int(1000, 9999)) : QString(), g.Phone(),
                     D(day.addDays(-g.Int(1, 14))), kTreatments[size_t(g.Int(0, int(kTreatments.size()) - 1))].name,
                     staff.at(g.Int(0, int(staff.size()) - 1)), D(day), time, WeekdayName(day), QString()});
        }
    }

    tx.Commit();
}

int HeavyCustomers(const ShopSize& size)
{
    // Integer division rounds both limits down. The default size asks for 3, but 10000 visits /
    // 4000 allows 2, so two customers get long histories. Small shops get none, and a negative
    // request counts as zero.
    return std::max(
        0, std::min({size.heavyCustomers, size.customers / 10, size.visits / (4 * HistoryGenerator::kHeavyRows)}));
}

QString GeneratedHome(const QString& name, const ShopSize& size)
{
    QString root = qEnvironmentVariable("VELMIRA_BENCH_DIR");
    if (root.isEmpty())
        root = u"/tmp/velmira-bench"_s;
    const QString home = root + u'/' + name;
    // The marker names the generator's layout: a home made by an earlier
    // generator lacks it and is made again.
    const QString marker = home + u"/generated-5.ok"_s;
    // Only the marker's presence is checked, not the size it was made with. A caller who wants a
    // different size must therefore use a different name, as BigShopHome does by putting the
    // customer count in it.
    if (QFile::exists(marker))
        return home;
    // A home without the marker may be left over from an interrupted run, so it is cleared and not
    // added to.
    QDir(home).removeRecursively();
    {
        // The inner scope closes the database before the marker is written. The marker thus
        // appears only after the filling has returned.
        OpenedDatabase db = OpenHomeDatabase(home);
        GenerateShop(*db.dm, size);
    }
    QFile f(marker);
    if (f.open(QIODevice::WriteOnly))
        f.write(QByteArray::number(size.customers) + ' ' + QByteArray::number(size.visits) + '\n');
    return home;
}

int BenchScale()
{
    bool ok = false;
    const int scale = qEnvironmentVariableIntValue("VELMIRA_BENCH_SCALE", &ok);
    // Unset, non-numeric, zero and negative values all fall back to 1.
    return ok && scale > 0 ? scale : 1;
}

QString BigShopHome()
{
    const int scale = BenchScale();
    // Products, staff, suppliers, attendance days, cash lines and long-history customers keep
    // their defaults at every scale. Only the counts set below grow.
    ShopSize size;
    size.customers = 100000 * scale;
    size.visits = 1000000 * scale;
    size.sales = 300000 * scale;
    size.packages = 50000 * scale;
    size.reservations = 200000 * scale;
    return GeneratedHome(u"shop-%1"_s.arg(size.customers), size);
}

int BigShopCustomers()
{
    // Must stay equal to the customer count set in BigShopHome, or BigShopGono pads to the wrong
    // width.
    return 100000 * BenchScale();
}

QString BigShopGono(int i)
{
    // At scale 1 customer 7 is 00007; at scale 10 the count has seven digits and the same customer
    // is 0000007.
    return QString::number(i).rightJustified(GonoDigits(BigShopCustomers()), QLatin1Char('0'));
}

}  // namespace velmira::bench
