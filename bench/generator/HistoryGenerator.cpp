/*
 * Fills the treatment, sales and package tables with the customers' past and returns what it adds
 * up to for each of them. Run works in a fixed order: long-history customers, packages, ordinary
 * visits up to the row target, deposits, payments. Visits and packages draw the content, the row
 * methods insert it, and Count adds each posting to the customer's totals and notes its day.
 * Payments come last because they read the debt gathered so far; the noted days become visit
 * counts and last dates at the end.
 */
#include "HistoryGenerator.h"

#include "core/common/DateText.h"

#include <QSqlQuery>

#include <algorithm>

namespace velmira::bench {

using namespace Qt::StringLiterals;

namespace {

QString D(const QDate& d)
{
    return d.toString(u"yyyy-MM-dd"_s);
}

QString Time(GenRandom& g)
{
    return u"%1:%2"_s.arg(g.Int(10, 20), 2, 10, QLatin1Char('0')).arg(g.Int(0, 59), 2, 10, QLatin1Char('0'));
}

QSqlQuery Prepare(Dm& dm, const QString& sql)
{
    QSqlQuery q(dm.Db());
    q.prepare(sql);
    return q;
}

// Binds by position, so each list must follow the order of the placeholders in its statement.
// Columns written as constants in the SQL, such as Bigo or the JanCnt of UsedRegistry, have no
// entry in the list.
void Exec(QSqlQuery& q, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    q.exec();
}

enum class Mode { Cash, Card, Credit, StoredValue };

// What a settlement button writes on a priced line ("후불"), and on the
// line kinds that ignore the button.
struct Posting {
    QString payGubun;
    // Zero by default, so a posting given as just {u"서비스"_s} moves no money and no points.
    Won inPay{}, miPay{};
    Points bonus{};
};

// Cash and card pay in full and earn points at their own rate; credit moves the whole amount into
// miPay and earns none. Stored value takes points instead of money: a price of 30,000 gives inPay
// 0, miPay 0 and bonus -30,000.
Posting PricedLine(Mode mode, Won amount, double cashRate, double cardRate)
{
    switch (mode) {
        case Mode::Cash:
            return {u"현금"_s, amount, Won(), Points::PercentOf(amount, cashRate)};
        case Mode::Card:
            return {u"카드"_s, amount, Won(), Points::PercentOf(amount, cardRate)};
        case Mode::Credit:
            return {u"미수"_s, Won(), amount, Points()};
        case Mode::StoredValue:
            break;
    }
    return {u"적립사용"_s, Won(), Won(), -Points(double(amount.Value()))};
}

// Takes points like the stored-value button, but under 정액, the text by which TreatmentRow and
// SaleRow keep the price out of the outpay total.
Posting StoredValueLine(Won amount)
{
    return {u"정액"_s, Won(), Won(), -Points(double(amount.Value()))};
}

}  // namespace

struct HistoryGenerator::Impl {
    // The input is held by reference and must outlive this object. totals gets one slot for each
    // entry of gonos, so the same customer index works for both.
    Impl(Dm& dm, GenRandom& g, const Input& in)
        : dm(dm),
          g(g),
          in(in),
          totals(in.gonos.size()),
          clinic(Prepare(dm,
                         u"INSERT INTO \"Clinic\" (Gono, GDate, GTime, GWeek, GMonth, Gjong, Code, ClinicName, "
                         "OutPay, InPay, MiPay, BonusPoint, PayGubun, Damdang, DamdangPay, Bigo) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"_s)),
          sales(Prepare(dm,
                        u"INSERT INTO \"Sales\" (Gono, GDate, GMonth, Code, Gjong, Barcode, SangpumName, OutPay, "
                        "InPay, MiPay, BonusPoint, Paygubun, Damdang, Damdangpay) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s)),
          registry(Prepare(dm,
                           u"INSERT INTO \"Registry\" (Gono, GDate, GTime, GWeek, GMonth, Code, ClinicName, "
                           "OutCnt, JanCnt, Damdang, Damdangpay, OutPay, InPay, MiPay, PayGubun) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s)),
          used(Prepare(dm,
                       u"INSERT INTO \"UsedRegistry\" (Gono, GDate, RDate, RTime, RWeek, RMonth, Code, "
                       "ClinicName, OutCnt, JanCnt, Damdang, Damdangpay, OutPay, InPay, MiPay, PayGubun) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?)"_s))
    {
        // Both lists hold indices into in.treatments; the code written to the tables is the index
        // plus 1. Visit needs at least one single and Package at least one course, as each draws
        // an index from 0 to size - 1.
        for (size_t i = 0; i < in.treatments.size(); ++i)
            (in.treatments[i].sessions > 1 ? courses : singles).push_back(int(i));
    }

    // Customers are numbered from 1; slot 0 of gonos is not one of them, hence the - 1.
    int Customers() const { return int(in.gonos.size()) - 1; }
    // Anyone but the long-history customers, whose rows are counted out.
    int AnyCustomer() { return g.Int(std::min(heavy + 1, Customers()), Customers()); }
    QString Staff() { return in.staff.isEmpty() ? QString() : g.Pick(in.staff); }

    // Every posting is an event of its customer on its day.
    void Count(int c, const QDate& day, Won outpay, Won miPay, Points bonus)
    {
        GenTotals& t = totals[size_t(c)];
        t.outpay += outpay;
        t.miPay += miPay;
        t.bonusJanPay += bonus;
        // Customer in the upper half, Julian day in the lower, so plain sorting groups the days by
        // customer and puts them in date order. Customer 3 on day 2,460,000 becomes 3 * 2^32 +
        // 2,460,000.
        days.push_back((quint64(c) << 32) | quint32(day.toJulianDay()));
    }

    void TreatmentRow(int c, const QDate& day, const QString& time, const QString& gjong, int code, const QString& name,
                      Won outPay, const Posting& p, const QString& staff, Points incentive)
    {
        Exec(clinic, {in.gonos[size_t(c)], D(day), time, WeekdayName(day), D(day).left(7), gjong, QString::number(code),
                      name, outPay.ToStored(), p.inPay.ToStored(), p.miPay.ToStored(), p.bonus.ToStored(), p.payGubun,
                      staff, incentive.ToStored()});
        ++clinicRows;
        // A 정액 line keeps its price in the row but adds nothing to the outpay total. 적립사용 also
        // takes points, yet its price is counted.
        Count(c, day, p.payGubun == u"정액"_s ? Won() : outPay, p.miPay, p.bonus);
    }

    // One visit settled with one of the four buttons: a treatment or two and
    // sometimes a product, each line of a kind the visit screen offers.
    void Visit(int c, const QDate& day, double productChance, int maxLines)
    {
        // One draw for the whole visit: 45% cash, 35% card, 8% credit, 12% stored value.
        const int pick = g.Int(0, 99);
        const Mode mode = pick < 45   ? Mode::Cash
                          : pick < 80 ? Mode::Card
                          : pick < 88 ? Mode::Credit
                                      : Mode::StoredValue;
        const QString time = Time(g);
        // A second line is added to a quarter of the visits, but not when maxLines has room for
        // just one; that lets the callers hit their row target exactly.
        const int lines = maxLines > 1 && g.Chance(0.25) ? 2 : 1;
        for (int i = 0; i < lines; ++i) {
            const int t = singles[size_t(g.Int(0, int(singles.size()) - 1))];
            const GenTreatment& tr = in.treatments[size_t(t)];
            const Won price(tr.pay / tr.sessions);
            // Of 100 lines, 8 are 정액, 5 are free and 87 are 후불. Only the last kind follows the
            // visit's mode and earns the staff an incentive.
            const int kind = g.Int(0, 99);
            const QString staff = Staff();
            if (kind < 8) {
                TreatmentRow(c, day, time, u"정액"_s, t + 1, tr.name, price, StoredValueLine(price), staff, Points());
            } else if (kind < 13) {
                TreatmentRow(c, day, time, u"서비스"_s, t + 1, tr.name, Won(), {u"서비스"_s}, staff, Points());
            } else {
                TreatmentRow(c, day, time, u"후불"_s, t + 1, tr.name, price,
                             PricedLine(mode, price, in.clinicCash, in.clinicCredit), staff,
                             Points::PercentOf(price, in.incentivePercent));
            }
        }
        // productsLeft is shared by all visits, so long-history customers use up part of the same
        // stock of product rows. Once it reaches 0, visits go on without products.
        if (!in.products.empty() && productsLeft > 0 && g.Chance(productChance)) {
            const GenProduct& p = in.products[size_t(g.Int(0, int(in.products.size()) - 1))];
            const int kind = g.Int(0, 99);
            Won amount(p.price);
            Posting posting;
            if (kind < 8) {
                posting = StoredValueLine(amount);
            } else if (kind < 12) {
                amount = Won();
                posting = {u"서비스"_s};
            } else {
                posting = PricedLine(mode, amount, in.saleCash, in.saleCredit);
            }
            SaleRow(c, day, p.code, u"판매"_s, p.barcode, p.name, amount, posting, QString(), Points());
            --productsLeft;
        }
    }

    void SaleRow(int c, const QDate& day, int code, const QString& gjong, const QString& barcode, const QString& name,
                 Won outPay, const Posting& p, const QString& staff, Points incentive)
    {
        Exec(sales,
             {in.gonos[size_t(c)], D(day), D(day).left(7), code, gjong, barcode, name, outPay.ToStored(),
              p.inPay.ToStored(), p.miPay.ToStored(), p.bonus.ToStored(), p.payGubun, staff, incentive.ToStored()});
        // Tests how the line was paid, not its Gjong: a deposit has Gjong 정액 but is paid in cash
        // or by card, so its amount does count.
        const bool fromStoredValue = p.payGubun == u"정액"_s;
        Count(c, day, fromStoredValue ? Won() : outPay, p.miPay, p.bonus);
    }

    // A course sold and, over the following days, used: open (uses left) or
    // used up and retired on the day of its last use.
    void Package(int c, bool open)
    {
        const int t = courses[size_t(g.Int(0, int(courses.size()) - 1))];
        const GenTreatment& tr = in.treatments[size_t(t)];
        const QDate sold = g.Date(in.firstDates[size_t(c)], in.today);
        const QString time = Time(g);
        const QString staff = Staff();
        const Won price(tr.pay);
        // One package in five is paid 10,000 to 50,000 short, and the difference becomes miPay.
        const Won paid = g.Chance(0.2) ? Won(tr.pay - g.Int(1, 5) * 10000) : price;
        const QString payGubun = g.Chance(0.5) ? u"현금"_s : u"신용카드"_s;
        const Points incentive = Points::PercentOf(price, in.incentivePercent);

        // An open package keeps at least one use: with 10 sessions, 0 to 9 are used and 10 to 1
        // remain. A used-up one has all its sessions used.
        const int uses = open ? g.Int(0, tr.sessions - 1) : tr.sessions;
        // Uses never fall after today. Those of a used-up package also lie within 240 days of its
        // sale.
        const QDate lastUseBy = std::min(in.today, sold.addDays(open ? 3650 : 240));
        std::vector<QDate> useDays;
        for (int u = 0; u < uses; ++u)
            useDays.push_back(g.Date(sold, lastUseBy));
        // Sorted so that the last element is the day of the last use, on which a used-up package
        // is retired.
        std::sort(useDays.begin(), useDays.end());
        // The uses carry no money, because the price is counted once, on the day of sale.
        for (const QDate& day : useDays)
            TreatmentRow(c, day, Time(g), u"선불"_s, t + 1, tr.name, Won(), {u"선불"_s}, staff, Points());

        if (open) {
            Exec(registry, {in.gonos[size_t(c)], D(sold), time, WeekdayName(sold), D(sold).left(7), t + 1, tr.name,
                            tr.sessions, tr.sessions - uses, staff, incentive.ToStored(), price.ToStored(),
                            paid.ToStored(), (price - paid).ToStored(), payGubun});
        } else {
            const QDate retired = useDays.empty() ? sold : useDays.back();
            Exec(used, {in.gonos[size_t(c)], D(retired), D(sold), time, WeekdayName(sold), D(sold).left(7), t + 1,
                        tr.name, tr.sessions, staff, incentive.ToStored(), price.ToStored(), paid.ToStored(),
                        (price - paid).ToStored(), payGubun});
        }
        Count(c, sold, price, price - paid, Points());
    }

    std::vector<GenTotals> Run()
    {
        const int customers = Customers();
        if (customers < 1)
            return totals;
        // Has to be set before the first AnyCustomer call, which draws from the customers after
        // this number.
        heavy = std::min(in.heavyCustomers, customers);
        productsLeft = in.sales * 7 / 10;
        const int payments = in.sales * 2 / 10;
        // Deposits take what rounding leaves: 1,001 sales split into 700 products, 200 payments
        // and 101 deposits.
        const int deposits = in.sales - productsLeft - payments;

        // The customers with a long history: 20 open packages each, then
        // visits until they have their 1,000 treatment rows.
        for (int c = 1; c <= heavy; ++c) {
            const int start = clinicRows;
            for (int p = 0; p < kHeavyPackages; ++p)
                Package(c, true);
            // Uses of the packages above already count towards the rows. Each visit adds at least
            // one row and is told how many are missing, so the loop ends without overshooting.
            while (clinicRows - start < kHeavyRows)
                Visit(c, g.Date(in.firstDates[size_t(c)], in.today), 0.2, kHeavyRows - (clinicRows - start));
        }

        const int packages = std::max(0, in.packages - heavy * kHeavyPackages);
        // The row target is checked before each package, not within one, so the uses of the last
        // package may carry clinicRows past it; the loop of ordinary visits then adds nothing.
        for (int p = 0; p < packages && clinicRows < in.visits; ++p)
            Package(AnyCustomer(), !g.Chance(0.3));

        // Ordinary visits fill up the treatment rows; products go with
        // them at the rate that uses up the product rows.
        const double visitsLeft = std::max(1.0, (in.visits - clinicRows) / 1.25);
        const double productChance = std::min(1.0, productsLeft / visitsLeft);
        while (clinicRows < in.visits) {
            const int c = AnyCustomer();
            Visit(c, g.Date(in.firstDates[size_t(c)], in.today), productChance, in.visits - clinicRows);
        }

        // Deposits into the stored value, and payments of what is owed.
        for (int i = 0; i < deposits; ++i) {
            const int c = AnyCustomer();
            const QDate day = g.Date(in.firstDates[size_t(c)], in.today);
            const Won amount(g.Int(10, 50) * 10000);
            // Three deposits in ten earn a tenth extra: 200,000 is credited as 220,000 points.
            const Points bonus(double(amount.Value()) * (g.Chance(0.3) ? 1.1 : 1.0));
            const QString staff = Staff();
            SaleRow(c, day, 0, u"정액"_s, QString(), u"정액입금"_s, amount,
                    {g.Chance(0.5) ? u"현금"_s : u"카드"_s, amount, Won(), bonus}, staff,
                    staff.isEmpty() ? Points() : Points::PercentOf(amount, 2));
        }
        std::vector<int> owing;
        for (int c = 1; c <= customers; ++c)
            if (totals[size_t(c)].miPay > Won())
                owing.push_back(c);
        for (int i = 0; i < payments; ++i) {
            const int c = owing.empty() ? AnyCustomer() : owing[size_t(g.Int(0, int(owing.size()) - 1))];
            const QDate day = g.Date(in.firstDates[size_t(c)], in.today);
            // Read again for each payment, since earlier ones have lowered it: the negative miPay
            // below goes through Count into the same total. With 30,000 owed and 80,000 drawn,
            // 30,000 is paid.
            const Won owed = totals[size_t(c)].miPay;
            const Won amount = owed > Won() ? std::min(owed, Won(g.Int(1, 10) * 10000)) : Won(g.Int(1, 10) * 10000);
            SaleRow(c, day, 0, u"입금"_s, QString(), u"미수입금"_s, Won(),
                    {g.Chance(0.7) ? u"현금"_s : u"카드"_s, amount, -amount, Points()}, QString(), Points());
        }

        // Visits counted as posted in date order: the registration day, then
        // each later day with a posting.
        std::sort(days.begin(), days.end());
        // unique drops neighbours only, so it needs the sort before it. Several postings of a
        // customer on one day thus count as one visit.
        days.erase(std::unique(days.begin(), days.end()), days.end());
        for (int c = 1; c <= customers; ++c)
            totals[size_t(c)].lastDate = D(in.firstDates[size_t(c)]);
        // Days ascend within a customer, so the last assignment leaves the latest date. Postings
        // on the registration day and two on the 10th add 1 to incount and set lastDate to the
        // 10th.
        for (const quint64 key : days) {
            const int c = int(key >> 32);
            const QDate day = QDate::fromJulianDay(qint64(quint32(key)));
            GenTotals& t = totals[size_t(c)];
            if (day > in.firstDates[size_t(c)]) {
                ++t.incount;
                t.lastDate = D(day);
            }
        }
        return totals;
    }

    Dm& dm;
    GenRandom& g;
    const Input& in;
    std::vector<GenTotals> totals;
    std::vector<quint64> days;
    std::vector<int> singles, courses;
    QSqlQuery clinic, sales, registry, used;
    // Counts the treatment rows of all customers, package uses included; the loops in Run measure
    // their progress by it.
    int clinicRows = 0;
    int productsLeft = 0;
    int heavy = 0;
};

HistoryGenerator::HistoryGenerator(Dm& dm, GenRandom& random, const Input& input)
    : d(std::make_unique<Impl>(dm, random, input))
{
}

// Defined here, where Impl is complete, because destroying it through the unique_ptr needs the
// full type.
HistoryGenerator::~HistoryGenerator() = default;

// Meant for one call per generator: the totals, days and row count carry over, so another call
// would insert more rows and count on top of the first.
std::vector<GenTotals> HistoryGenerator::Run()
{
    return d->Run();
}

}  // namespace velmira::bench
