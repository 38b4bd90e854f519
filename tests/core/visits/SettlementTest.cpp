/*
 * Settles visits through VisitSettlement and checks the rows it posts to Clinic and Sales, the
 * customer's totals, the stock and the returned VisitResult. Each test builds a VisitShop with
 * known rates, prices and balances, adds open lines through VisitLines, calls SettleVisit and
 * reads the database back. The expected figures rest on that fixture, so a changed price or rate
 * there changes them here. Two tests compare whole-table snapshots to show that a refused or
 * failed settlement leaves no trace.
 */
#include "VisitShop.h"

#include "core/common/AppError.h"
#include "core/db/RowStore.h"
#include "core/visits/ClinicRow.h"
#include "core/visits/SalesRow.h"
#include "core/visits/VisitLines.h"
#include "core/visits/VisitSettlement.h"

#include <gtest/gtest.h>
#include <QSqlQuery>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Has to be one of the two customers the VisitShop constructor inserts, since lines for an unknown
// customer are refused.
const QString A = u"00001"_s;
const QDate kVisitDay(2026, 12, 15);

// Labels for failure traces only. They are not the posted marks: Credit reads "외상" here but is
// posted as "미수", and StoredValue as "적립사용".
const char* ModeName(SettleMode m)
{
    switch (m) {
        case SettleMode::Cash:
            return "현금";
        case SettleMode::Card:
            return "카드";
        case SettleMode::Credit:
            return "외상";
        case SettleMode::StoredValue:
            return "적립금";
    }
    return "?";
}

constexpr SettleMode kModes[] = {SettleMode::Cash, SettleMode::Card, SettleMode::Credit, SettleMode::StoredValue};

ClinicRow LastClinic(Dm& dm)
{
    // The highest No is the row posted last, so a test can settle many visits in one shop and
    // still read its own line. EXPECT_TRUE does not stop the function when the table is empty, as
    // a fatal ASSERT cannot be used in a function that returns a value.
    QSqlQuery q = dm.Run(u"SELECT * FROM \"Clinic\" ORDER BY No DESC LIMIT 1"_s);
    EXPECT_TRUE(q.next());
    return RowStore<ClinicRow>::Read(q);
}

SalesRow LastSales(Dm& dm)
{
    QSqlQuery q = dm.Run(u"SELECT * FROM \"Sales\" ORDER BY No DESC LIMIT 1"_s);
    EXPECT_TRUE(q.next());
    return RowStore<SalesRow>::Read(q);
}

// The last posted row of a treatment or product line: mark, OutPay, InPay,
// MiPay, BonusPoint, DamdangPay.
QVariantList Posted(Dm& dm, bool product)
{
    if (product) {
        const SalesRow r = LastSales(dm);
        EXPECT_EQ(r.gjong, u"판매"_s);
        return {r.payGubun,      r.outPay.Value(),     r.inPay.Value(),
                r.miPay.Value(), r.bonusPoint.Value(), r.damdangPay.Value()};
    }
    const ClinicRow r = LastClinic(dm);
    return {r.payGubun, r.outPay.Value(), r.inPay.Value(), r.miPay.Value(), r.bonusPoint.Value(), r.damdangPay.Value()};
}

// One line of the given kind for customer A: the cut (20,000, 10 % incentive)
// or a shampoo at 15,000; "선불" takes a use of a package.
void AddLine(VisitShop& shop, bool product, const QString& kind)
{
    // A package line needs a package to draw on, so each "선불" call sells the customer a new one
    // with 5 of 5 uses left. Repeated calls therefore never run out of uses.
    if (product)
        VisitLines::AddProductLine(shop.dm(), A, VisitShop::Shampoo, kind, Won(15000));
    else if (kind == u"선불"_s)
        VisitLines::AddPackageLine(shop.dm(), A, shop.AddPackage(A, shop.cut.code, 5, 5));
    else
        VisitLines::AddTreatmentLine(shop.dm(), A, shop.cut, kind, u"박실장"_s, {});
}

}  // namespace

// The priced kind: the mark and the money depend on the button and, for the
// bonus, on the rate of treatments or products.
TEST(Settlement, DeferredLinePaysByTheButton)
{
    struct Case {
        bool product;
        SettleMode mode;
        const char* payGubun;
        qint64 inPay, miPay;
        double bonus;
    };
    // The bonus is a percentage of the amount at the fixture's rates: the cut earns 5 % in cash
    // (1,000) and 3 % by card (600), the shampoo 10 % (1,500) and 2 % (300). Credit moves the
    // amount to miPay and earns nothing. Stored value leaves inPay and miPay at 0 and takes the
    // whole amount as a negative bonus.
    const Case cases[] = {
        {false, SettleMode::Cash, "현금", 20000, 0, 1000}, {false, SettleMode::Card, "카드", 20000, 0, 600},
        {false, SettleMode::Credit, "미수", 0, 20000, 0},  {false, SettleMode::StoredValue, "적립사용", 0, 0, -20000},
        {true, SettleMode::Cash, "현금", 15000, 0, 1500},  {true, SettleMode::Card, "카드", 15000, 0, 300},
        {true, SettleMode::Credit, "미수", 0, 15000, 0},   {true, SettleMode::StoredValue, "적립사용", 0, 0, -15000},
    };
    VisitShop shop;
    // All cases share one shop, which works because Posted looks only at the newest row of the
    // table.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.product ? "product " : "treatment ") + ModeName(c.mode));
        AddLine(shop, c.product, u"후불"_s);
        VisitSettlement::SettleVisit(shop.dm(), A, c.mode, kVisitDay);
        // Treatments pay their incentive (10 % of 20,000); products none.
        EXPECT_EQ(Posted(shop.dm(), c.product),
                  (QVariantList{QString::fromUtf8(c.payGubun), c.product ? qint64(15000) : qint64(20000), c.inPay,
                                c.miPay, c.bonus, c.product ? 0.0 : 2000.0}));
    }
}

// The other kinds pay the same whatever the button.
TEST(Settlement, OtherKindsIgnoreTheButton)
{
    struct Case {
        bool product;
        const char* kind;
        qint64 outPay;
        double bonus, damdangPay;
    };
    // "정액" is paid from stored value when the line is settled, hence the negative bonus, and
    // carries no incentive. "서비스" and "선불" post zero amounts.
    const Case cases[] = {
        {false, "정액", 20000, -20000, 0}, {false, "서비스", 0, 0, 0}, {false, "선불", 0, 0, 0},
        {true, "정액", 15000, -15000, 0},  {true, "서비스", 0, 0, 0},
    };
    // The eight "정액" lines take 4 x 20,000 + 4 x 15,000 = 140,000 from an opening balance of
    // 100,000, so SettleVisit has to post past the balance. The shortage is reported separately,
    // by StoredValueShort.
    VisitShop shop;
    for (const Case& c : cases) {
        const QString kind = QString::fromUtf8(c.kind);
        for (SettleMode mode : kModes) {
            SCOPED_TRACE(std::string(c.product ? "product " : "treatment ") + c.kind + " " + ModeName(mode));
            AddLine(shop, c.product, kind);
            VisitSettlement::SettleVisit(shop.dm(), A, mode, kVisitDay);
            EXPECT_EQ(Posted(shop.dm(), c.product),
                      (QVariantList{kind, c.outPay, qint64(0), qint64(0), c.bonus, c.damdangPay}));
        }
    }
}

// One perm at its price per use, 50,000, earns 5 % = 2,500 in cash, and a shampoo entered at
// 20,000 is paid from stored value. The balance moves by 2,500 - 20,000 = -17,500, while outpay
// grows by the 50,000 alone, because stored value was not new money.
TEST(Settlement, WorkedExampleInCash)
{
    VisitShop shop;
    shop.dm().Run(u"UPDATE \"Setup\" SET ClinicCash = 5"_s);
    VisitLines::AddTreatmentLine(shop.dm(), A, shop.perm, u"후불"_s, {}, {});
    VisitLines::AddProductLine(shop.dm(), A, VisitShop::Shampoo, u"정액"_s, Won(20000));
    // Totals are compared as differences, because the customer starts with amounts of her own.
    const Customer before = shop.Load(A);

    const VisitResult r = VisitSettlement::SettleVisit(shop.dm(), A, SettleMode::Cash, kVisitDay);

    const ClinicRow clinic = LastClinic(shop.dm());
    EXPECT_EQ(clinic.payGubun, u"현금"_s);
    EXPECT_EQ(clinic.inPay, Won(50000));
    EXPECT_DOUBLE_EQ(clinic.bonusPoint.Value(), 2500);
    const SalesRow sale = LastSales(shop.dm());
    EXPECT_EQ(sale.payGubun, u"정액"_s);
    EXPECT_EQ(sale.inPay, Won(0));
    EXPECT_DOUBLE_EQ(sale.bonusPoint.Value(), -20000);
    EXPECT_EQ(shop.Stock(VisitShop::Shampoo), 4);
    const Customer after = shop.Load(A);
    EXPECT_EQ(after.outpay - before.outpay, Won(50000));
    EXPECT_DOUBLE_EQ((after.bonusJanPay - before.bonusJanPay).Value(), -17500);
    EXPECT_DOUBLE_EQ(r.visitBonus.Value(), -17500);
}

// A visit of every kind of line: the cut "후불" and "정액", a shampoo "후불"
// and one "서비스". 55,000 charged, 20,000 of it from stored value.
TEST(Settlement, CustomerTotalsAndResultPerMode)
{
    // bonus is the change of the customer's balance, visitBonus the figure in the result. They
    // differ under Credit: the "정액" cut still takes 20,000 from the balance, but the result
    // reports 0.
    struct Case {
        SettleMode mode;
        qint64 miPay;
        double bonus;
        double visitBonus;
    };
    // The deferred lines come to 20,000 + 15,000 = 35,000. Credit puts that into miPay;
    // StoredValue takes it from the balance on top of the "정액" 20,000, which makes 55,000.
    const Case cases[] = {
        {SettleMode::Cash, 0, 1000 - 20000 + 1500, 1000 - 20000 + 1500},
        {SettleMode::Card, 0, 600 - 20000 + 300, 600 - 20000 + 300},
        {SettleMode::Credit, 35000, -20000, 0},
        {SettleMode::StoredValue, 0, -55000, -55000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ModeName(c.mode));
        // A new shop per mode, since the row counts below are absolute and the visit count must
        // rise each time.
        VisitShop shop;
        AddLine(shop, false, u"후불"_s);
        AddLine(shop, false, u"정액"_s);
        AddLine(shop, true, u"후불"_s);
        AddLine(shop, true, u"서비스"_s);
        const Customer before = shop.Load(A);
        const Customer other = shop.Load(u"00002"_s);

        const VisitResult r = VisitSettlement::SettleVisit(shop.dm(), A, c.mode, kVisitDay);

        const Customer after = shop.Load(A);
        // The same 35,000 in all four modes: outpay follows the deferred charge, not how it was
        // paid.
        EXPECT_EQ(after.outpay - before.outpay, Won(35000));
        EXPECT_EQ(after.miPay - before.miPay, Won(c.miPay));
        EXPECT_DOUBLE_EQ((after.bonusJanPay - before.bonusJanPay).Value(), c.bonus);
        EXPECT_EQ(after.incount, before.incount + 1);
        EXPECT_EQ(after.lastDate, u"2026-12-15"_s);
        EXPECT_TRUE(r.visitPosted);
        EXPECT_EQ(r.visitDay, u"1215"_s);
        EXPECT_EQ(r.visitAmount, Won(55000));
        EXPECT_DOUBLE_EQ(r.visitBonus.Value(), c.visitBonus);
        EXPECT_EQ(r.gono, A);
        // Written once, stamped with the visit date and the clock's time.
        EXPECT_EQ(shop.Count(u"Clinic"_s), 2);
        EXPECT_EQ(shop.Count(u"Sales"_s), 2);
        // The last treatment is the "정액" cut. Its date and weekday come from kVisitDay, a Tuesday,
        // and its time from the clock that VisitShop fixes at 10:30.
        const ClinicRow row = LastClinic(shop.dm());
        EXPECT_EQ(QStringList({row.gono, row.gDate, row.gTime, row.gWeek, row.gMonth, row.code, row.damdang}),
                  QStringList({A, u"2026-12-15"_s, u"10:30"_s, u"화"_s, u"2026-12"_s, u"1"_s, u"박실장"_s}));
        EXPECT_EQ(shop.Count(u"ClinicTemp"_s) + shop.Count(u"SalesTemp"_s), 0);
        const Customer untouched = shop.Load(u"00002"_s);
        EXPECT_EQ(untouched.outpay, other.outpay);
        EXPECT_EQ(untouched.bonusJanPay, other.bonusJanPay);
    }
}

// The customer starts with 3 visits, the last on 2026-12-01. A settlement adds a visit and moves
// lastDate only when its day is later than lastDate; otherwise the lines are posted and both
// fields stay.
TEST(Settlement, VisitCountsOnceADayAndOnlyForward)
{
    VisitShop shop;
    // No lines at all: nothing charged, but the visit counts.
    VisitSettlement::SettleVisit(shop.dm(), A, SettleMode::Cash, QDate(2026, 12, 10));
    Customer c = shop.Load(A);
    EXPECT_EQ(c.outpay, Won(500000));
    EXPECT_EQ(c.bonusJanPay, Points(100000));
    EXPECT_EQ(c.incount, 4);
    EXPECT_EQ(c.lastDate, u"2026-12-10"_s);
    EXPECT_EQ(shop.Count(u"Clinic"_s) + shop.Count(u"Sales"_s), 0);

    struct Step {
        QDate day;
        double incount;
        const char* lastDate;
    };
    // The order matters, as each step starts from the lastDate the one before it left.
    const Step steps[] = {
        {QDate(2026, 12, 10), 4, "2026-12-10"},  // second settlement that day
        {QDate(2026, 12, 5), 4, "2026-12-10"},   // an earlier day
        {QDate(2026, 12, 11), 5, "2026-12-11"},
    };
    for (const Step& s : steps) {
        AddLine(shop, false, u"후불"_s);
        VisitSettlement::SettleVisit(shop.dm(), A, SettleMode::Cash, s.day);
        c = shop.Load(A);
        EXPECT_EQ(c.incount, s.incount) << s.lastDate;
        EXPECT_EQ(c.lastDate, QString::fromLatin1(s.lastDate));
    }
}

TEST(Settlement, EachProductLineTakesOneFromStock)
{
    VisitShop shop;
    // Whatever the amount or kind, one line is one unit; stock may go below 0.
    VisitLines::AddProductLine(shop.dm(), A, VisitShop::Shampoo, u"후불"_s, Won(1));
    VisitLines::AddProductLine(shop.dm(), A, VisitShop::Shampoo, u"정액"_s, Won(15000));
    VisitLines::AddProductLine(shop.dm(), A, VisitShop::Shampoo, u"서비스"_s, Won(15000));
    VisitLines::AddProductLine(shop.dm(), A, VisitShop::Quoted, u"후불"_s, Won(9000));
    VisitSettlement::SettleVisit(shop.dm(), A, SettleMode::Card, kVisitDay);
    // Three shampoo lines take the stock from 5 to 2, and the other product goes from 0 to -1.
    EXPECT_EQ(shop.Stock(VisitShop::Shampoo), 2);
    EXPECT_EQ(shop.Stock(VisitShop::Quoted), -1);
    const SalesRow quoted = LastSales(shop.dm());
    EXPECT_EQ(quoted.sangpumName, VisitShop::QuotedName);
    EXPECT_EQ(quoted.barcode, VisitShop::QuotedBarcode);
}

// A settlement that fails at its last row leaves every table as it was and
// keeps every line, so a second press can post the visit.
TEST(Settlement, FailureAtTheLastRowWritesNothing)
{
    VisitShop shop;
    const qint64 package = shop.AddPackage(A, shop.perm.code, 3, 3);
    AddLine(shop, false, u"후불"_s);
    VisitLines::AddPackageLine(shop.dm(), A, package);
    AddLine(shop, true, u"후불"_s);
    VisitLines::AddProductLine(shop.dm(), A, VisitShop::Quoted, u"정액"_s, Won(9000));
    // The trigger fires for Code 8 alone, so the Quoted product, added last, must have that code
    // for the failure to come after the other rows are written. Being TEMP, it belongs to this
    // connection and is not part of the shop's own schema.
    shop.dm().Run(
        u"CREATE TEMP TRIGGER FailLastSale BEFORE INSERT ON main.\"Sales\" WHEN NEW.Code = 8 "
        "BEGIN SELECT RAISE(ABORT, '디스크 오류'); END"_s);
    const QStringList before = shop.Snapshot();

    try {
        VisitSettlement::SettleVisit(shop.dm(), A, SettleMode::Credit, kVisitDay);
        FAIL() << "the settlement went through";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains(u"디스크 오류"_s)) << e.message().toStdString();
    }
    // Equal snapshots cover the waiting lines, stock and customer totals too. The transaction must
    // also be closed, or the second press would start inside the failed one.
    EXPECT_EQ(shop.Snapshot(), before);
    EXPECT_FALSE(shop.dm().InTransaction());

    shop.dm().Run(u"DROP TRIGGER temp.FailLastSale"_s);
    VisitSettlement::SettleVisit(shop.dm(), A, SettleMode::Credit, kVisitDay);
    EXPECT_EQ(shop.Count(u"Clinic"_s), 2);
    EXPECT_EQ(shop.Count(u"Sales"_s), 2);
    // The use was taken when the line was added, 3 to 2. Neither the failed settlement nor the
    // successful one takes another.
    EXPECT_EQ(shop.JanCnt(package), 2);
}

// Cash and Credit draw only the "정액" lines from the balance, StoredValue the "후불" lines as well.
// With 40,000 left, "정액 후불 후불" needs 20,000 in cash but 60,000 from stored value, so only the
// latter is short.
TEST(Settlement, StoredValueShortCountsWhatTheModePaysFromIt)
{
    VisitShop shop;
    shop.dm().Run(u"UPDATE \"Gomast\" SET BonusJanPay = 40000 WHERE Gono = ?"_s, {A});
    struct Case {
        const char* lines;  // treatment kinds, 20,000 each
        bool shortInCash, shortInStoredValue;
    };
    const Case cases[] = {
        {"", false, false},
        {"정액 정액", false, false},  // exactly the balance
        {"정액 정액 정액", true, true},
        {"후불 후불", false, false},
        {"정액 후불 후불", false, true},
        {"후불 서비스 선불", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // Clears the lines of the previous case, which would otherwise add to the sum.
        VisitLines::DiscardVisit(shop.dm());
        for (const QString& kind : QString::fromUtf8(c.lines).split(u' ', Qt::SkipEmptyParts))
            AddLine(shop, false, kind);
        EXPECT_EQ(VisitSettlement::StoredValueShort(shop.dm(), A, SettleMode::Cash), c.shortInCash);
        EXPECT_EQ(VisitSettlement::StoredValueShort(shop.dm(), A, SettleMode::Credit), c.shortInCash);
        EXPECT_EQ(VisitSettlement::StoredValueShort(shop.dm(), A, SettleMode::StoredValue), c.shortInStoredValue);
    }
}

TEST(Settlement, RefusalsWriteNothing)
{
    VisitShop shop;
    AddLine(shop, false, u"후불"_s);
    const QStringList before = shop.Snapshot();
    struct Case {
        const char* what;
        QString gono;
        QDate day;
    };
    // Each case breaks one condition. Customer 00002 exists, so the last one is refused because
    // the waiting line belongs to A.
    const Case cases[] = {
        {"unknown customer", u"09999"_s, kVisitDay},
        {"no customer", QString(), kVisitDay},
        {"invalid date", A, QDate()},
        {"another customer's lines", u"00002"_s, kVisitDay},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(VisitSettlement::SettleVisit(shop.dm(), c.gono, SettleMode::Cash, c.day), AppError) << c.what;
        // Compared after every case against the one snapshot, so A's waiting line must survive all
        // the refusals.
        EXPECT_EQ(shop.Snapshot(), before) << c.what;
    }
}
