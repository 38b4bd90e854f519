/*
 * Tests the check that compares the totals stored on a customer's row with what that customer's
 * treatment, sale and package rows add up to. The fixture writes one customer with correct totals
 * and one without rows; the tests then spoil stored values and look at the findings, with and
 * without the promise that rows were posted in date order. A separate test lets a generator
 * program fill a fresh home, expects no finding there, and then queries the rows themselves for
 * broken bookkeeping rules.
 */
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"

#include "core/maintenance/CustomerTotalsCheck.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// One customer with a row of every kind the operations write, and one with
// none. Totals the rows imply for 00007 (registered 2026-01-05):
//   Outpay  50,000 + 30,000 + 12,345 + 100,000 + 300,000 + 100,000 = 592,345
//           (the two lines paid from the stored value are not turnover)
//   MiPay   30,000 − 20,000 + 100,000 = 110,000
//   bonus   5,000 − 20,000 − 10,000 + 617.25 + 110,000 = 85,617.25
//   days after registration with a row: 01-10, 01-20, 02-01, 03-01, 03-05
class CustomerTotalsCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = home.Open();
        Dm& dm = *db.dm;
        const QString clinic =
            u"INSERT INTO \"Clinic\" (Gono, GDate, Gjong, Code, OutPay, InPay, MiPay, BonusPoint, PayGubun, "
            "DamdangPay) VALUES ('00007', ?, ?, '1', ?, ?, ?, ?, ?, 0)"_s;
        dm.Run(clinic, {u"2026-01-10"_s, u"후불"_s, 50000, 50000, 0, 5000, u"현금"_s});
        // Paid from the stored value: nothing comes in and the bonus falls by the full 20,000. The
        // check has to leave this OutPay out of the turnover.
        dm.Run(clinic, {u"2026-01-10"_s, u"정액"_s, 20000, 0, 0, -20000, u"정액"_s});
        dm.Run(clinic, {u"2026-02-01"_s, u"후불"_s, 30000, 0, 30000, 0, u"미수"_s});
        dm.Run(clinic, {u"2026-02-01"_s, u"선불"_s, 0, 0, 0, 0, u"선불"_s});
        const QString sales =
            u"INSERT INTO \"Sales\" (Gono, GDate, Code, Gjong, OutPay, InPay, MiPay, BonusPoint, Paygubun, "
            "Damdangpay) VALUES ('00007', ?, ?, ?, ?, ?, ?, ?, ?, 0)"_s;
        dm.Run(sales, {u"2026-02-01"_s, 3, u"판매"_s, 10000, 0, 0, -10000, u"정액"_s});
        dm.Run(sales, {u"2026-02-01"_s, 4, u"판매"_s, 12345, 12345, 0, 617.25, u"카드"_s});
        dm.Run(sales, {u"2026-03-01"_s, 0, u"정액"_s, 100000, 100000, 0, 110000, u"현금"_s});
        // A payment on a debt carries no OutPay and a negative MiPay, so summing MiPay over the
        // rows takes the payment off without special handling.
        dm.Run(sales, {u"2026-03-05"_s, 0, u"입금"_s, 0, 20000, -20000, 0, u"현금"_s});
        // GDate is the registration day itself, so this package adds to Outpay and MiPay but
        // brings no further visit day.
        dm.Run(
            u"INSERT INTO \"Registry\" (Gono, GDate, Code, OutCnt, JanCnt, OutPay, InPay, MiPay) "
            "VALUES ('00007', '2026-01-05', 12, 10, 9, 300000, 200000, 100000)"_s);
        // The day that counts here is RDate, 2026-01-20. If GDate counted, the last date would
        // have to be 2026-03-10 and the stored 2026-03-05 would be reported.
        dm.Run(
            u"INSERT INTO \"UsedRegistry\" (Gono, GDate, RDate, Code, OutCnt, JanCnt, OutPay, InPay, MiPay) "
            "VALUES ('00007', '2026-03-10', '2026-01-20', 13, 5, 0, 100000, 100000, 0)"_s);
        const QString customer =
            u"INSERT INTO \"Gomast\" (Gono, Name, Outpay, MiPay, BonusJanPay, FirstDate, LastDate, Incount) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s;
        // Incount is 6: the registration day plus the five later days with a row. Rows sharing a
        // day count once, as the two treatments of 2026-01-10 do.
        dm.Run(customer, {u"00007"_s, u"김하나"_s, 592345, 110000, 85617.25, u"2026-01-05"_s, u"2026-03-05"_s, 6});
        // Without rows the sums are 0, the last date stays the first date, and the registration
        // alone makes one visit.
        dm.Run(customer, {u"00008"_s, u"이두리"_s, 0, 0, 0, u"2026-02-02"_s, u"2026-02-02"_s, 1});
    }

    // Runs the check on the fixture's two customers and returns its findings. The count of
    // mismatches equals the length of the list only while the list stays below its limit, so tests
    // that go past the limit must run the check themselves.
    std::vector<CustomerTotalsFinding> Findings(bool inDateOrder)
    {
        CustomerTotalsCheck check;
        check.postedInDateOrder = inDateOrder;
        const CustomerTotalsCheck::Result r = check.Run(*db.dm);
        EXPECT_EQ(r.customers, 2);
        EXPECT_EQ(r.mismatches, int(r.findings.size()));
        return r.findings;
    }

    // Members are destroyed in reverse order, so the database goes before the home it was opened
    // from. Keep home declared first.
    TempHome home;
    OpenedDatabase db;
};

}  // namespace

TEST_F(CustomerTotalsCheckTest, TotalsAsTheRowsImplyPass)
{
    EXPECT_TRUE(Findings(false).empty());
    EXPECT_TRUE(Findings(true).empty());
}

TEST_F(CustomerTotalsCheckTest, EachWrongTotalIsNamedWithWhatItShouldBe)
{
    // Each case stores a wrong or borderline value in one column, then puts the right one back.
    // The two expected texts differ where the check can judge a column only if rows were posted in
    // date order.
    const struct {
        const char* field;
        // For Outpay, 622,345 is the right 592,345 plus the 20,000 treatment and the 10,000 sale
        // paid from the stored value. For BonusJanPay, 85617.2 is off by 0.05 and is reported,
        // while 85617.251 is off by 0.001 and passes.
        QVariant value, right;
        QString expected;  // empty: no finding
        // Without date order a LastDate later than the newest row is accepted and Incount is not
        // judged. With it, both must match exactly, so 2026-03-09 and a count of 5 become
        // findings.
        QString expectedInDateOrder;
    } cases[] = {
        // The stored-value lines counted as turnover a second time.
        {"Outpay", 622345, 592345, u"592,345"_s, u"592,345"_s},
        // The payment not taken off.
        {"MiPay", 130000, 110000, u"110,000"_s, u"110,000"_s},
        {"BonusJanPay", 85617.2, 85617.25, u"85617.25"_s, u"85617.25"_s},
        // Sums of fractions may differ in the last bits.
        {"BonusJanPay", 85617.251, 85617.25, QString(), QString()},
        {"LastDate", u"2026-03-01"_s, u"2026-03-05"_s, u"2026-03-05 이후"_s, u"2026-03-05"_s},
        // A payment entered later counts on the day it was entered.
        {"LastDate", u"2026-03-09"_s, u"2026-03-05"_s, QString(), u"2026-03-05"_s},
        {"Incount", 5, 6, QString(), u"6"_s},
    };
    for (const auto& c : cases) {
        const QString field = QString::fromLatin1(c.field);
        // A column name cannot be bound as a parameter, so it is put into the text; only the value
        // is bound.
        const QString update = u"UPDATE \"Gomast\" SET %1 = ? WHERE Gono = '00007'"_s.arg(field);
        db.dm->Run(update, {c.value});
        for (const bool inDateOrder : {false, true}) {
            const QString want = inDateOrder ? c.expectedInDateOrder : c.expected;
            const std::vector<CustomerTotalsFinding> found = Findings(inDateOrder);
            if (want.isEmpty()) {
                EXPECT_TRUE(found.empty()) << field << " " << c.value.toString() << " " << inDateOrder;
                // Goes on to the other posting order, not to the next case, so the right value is
                // still written back after this loop.
                continue;
            }
            // Must be an ASSERT: found[0] is read next and would be out of range on an empty list.
            // Exactly one finding also shows that the wrong column did not upset the others.
            ASSERT_EQ(found.size(), 1u) << field << " " << c.value.toString() << " " << inDateOrder;
            EXPECT_EQ(found[0].gono, u"00007"_s);
            EXPECT_EQ(found[0].field, field);
            EXPECT_EQ(found[0].expected, want) << field << " " << inDateOrder;
        }
        // Without this the next case would start with two wrong columns and get two findings.
        db.dm->Run(update, {c.right});
    }
}

TEST_F(CustomerTotalsCheckTest, ListsUpToTheLimitAndCountsTheRest)
{
    // There is no WHERE, so both customers get three wrong totals each: 2 × 3 = 6 mismatches, of
    // which the limit lets 4 be listed.
    db.dm->Run(u"UPDATE \"Gomast\" SET Outpay = 1, MiPay = 1, BonusJanPay = 1"_s);
    CustomerTotalsCheck check;
    check.maxFindings = 4;
    const CustomerTotalsCheck::Result r = check.Run(*db.dm);
    EXPECT_EQ(r.mismatches, 6);
    EXPECT_EQ(r.findings.size(), 4u);
}

// ---------------------------------------------------------------- a generated shop

namespace {

// The generator is looked for in the folder of the admin program, whose path is set at build time.
QString GeneratorPath()
{
    return QFileInfo(QStringLiteral(VELMIRA_ADMIN_PATH)).dir().filePath(u"velmira-gen"_s);
}

// Takes a whole query and returns its first value, so the caller can count with any condition.
qint64 Count(Dm& dm, const QString& sql)
{
    return dm.Scalar(sql).toLongLong();
}

}  // namespace

TEST(GeneratedShop, EveryCustomersTotalsAreWhatTheirRowsImply)
{
    // The generator is an optional build product, so its absence skips the test instead of failing
    // it.
    if (!QFileInfo::exists(GeneratorPath()))
        GTEST_SKIP() << "velmira-gen is not built (benchmarks off)";
    TempHome home;
    const ProcessResult r =
        RunProgram(GeneratorPath(), {u"--home"_s, home.Path(), u"--customers"_s, u"300"_s, u"--visits"_s, u"5000"_s,
                                     u"--sales"_s, u"1500"_s, u"--packages"_s, u"150"_s, u"--seed"_s, u"7"_s});
    // Stops here if the generator failed, since the checks below would only repeat that failure
    // many times over.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;

    CustomerTotalsCheck check;
    // Turns on the strict comparison, so last dates and visit counts of the generated customers
    // are checked too.
    check.postedInDateOrder = true;
    const CustomerTotalsCheck::Result totals = check.Run(dm);
    EXPECT_EQ(totals.customers, 300);
    EXPECT_EQ(totals.mismatches, 0);
    // The mismatch count alone would not say which customer or column is wrong, so each listed
    // finding is printed as its own failure.
    for (const CustomerTotalsFinding& f : totals.findings)
        ADD_FAILURE() << f.gono << " " << f.field << ": " << f.stored << " != " << f.expected;

    // The rows are the ones the operations write; each query counts rows
    // that break a rule, or the rule's cases when it says "> 0".
    EXPECT_EQ(Count(dm, u"SELECT count(*) FROM Clinic"_s), 5000);
    EXPECT_EQ(Count(dm, u"SELECT count(*) FROM Sales"_s), 1500);
    // Each query must give 0. In the one on package counts, a package adds the uses taken from it
    // and each '선불' line subtracts one, summed per customer and course: a package of 10 with 7
    // left adds 3 and needs three lines. Codes in Clinic are cast to integers there to group with
    // the package tables' codes.
    const struct {
        const char* what;
        QString sql;
    } broken[] = {
        {"stored-value treatment lines",
         u"SELECT count(*) FROM Clinic WHERE Gjong = '정액' AND (PayGubun <> '정액' OR InPay <> 0 OR MiPay <> 0 "
         "OR BonusPoint <> -OutPay OR DamdangPay <> 0 OR OutPay <= 0)"_s},
        {"priced treatment lines",
         u"SELECT count(*) FROM Clinic WHERE Gjong = '후불' AND NOT ("
         "(PayGubun IN ('현금', '카드') AND InPay = OutPay AND MiPay = 0 AND BonusPoint > 0) OR "
         "(PayGubun = '미수' AND InPay = 0 AND MiPay = OutPay AND BonusPoint = 0) OR "
         "(PayGubun = '적립사용' AND InPay = 0 AND MiPay = 0 AND BonusPoint = -OutPay))"_s},
        {"free and package lines",
         u"SELECT count(*) FROM Clinic WHERE Gjong IN ('서비스', '선불') AND (PayGubun <> Gjong OR OutPay <> 0 "
         "OR InPay <> 0 OR MiPay <> 0 OR BonusPoint <> 0 OR DamdangPay <> 0)"_s},
        {"package uses on a course the customer never bought",
         u"SELECT count(*) FROM Clinic c WHERE Gjong = '선불' AND NOT EXISTS (SELECT 1 FROM Registry r WHERE "
         "r.Gono = c.Gono AND r.Code = CAST(c.Code AS INTEGER)) AND NOT EXISTS (SELECT 1 FROM UsedRegistry u "
         "WHERE u.Gono = c.Gono AND u.Code = CAST(c.Code AS INTEGER))"_s},
        {"uses that do not match the packages' counts",
         u"SELECT count(*) FROM (SELECT Gono, Code, sum(n) AS taken FROM ("
         "SELECT Gono, Code, OutCnt - JanCnt AS n FROM Registry UNION ALL "
         "SELECT Gono, Code, OutCnt - JanCnt FROM UsedRegistry UNION ALL "
         "SELECT Gono, CAST(Code AS INTEGER), -1 FROM Clinic WHERE Gjong = '선불') GROUP BY Gono, Code) "
         "WHERE taken <> 0"_s},
        {"open packages without a use left, retired ones with one",
         u"SELECT (SELECT count(*) FROM Registry WHERE JanCnt < 1 OR JanCnt > OutCnt OR MiPay <> OutPay - InPay) + "
         "(SELECT count(*) FROM UsedRegistry WHERE JanCnt <> 0 OR GDate < RDate)"_s},
        {"product sales with staff or incentive",
         u"SELECT count(*) FROM Sales WHERE Gjong = '판매' AND (ifnull(Damdang, '') <> '' OR Damdangpay <> 0 "
         "OR Code < 1)"_s},
        {"deposits and payments",
         u"SELECT count(*) FROM Sales WHERE (Gjong = '정액' AND (OutPay <> InPay OR MiPay <> 0 OR Code <> 0)) OR "
         "(Gjong = '입금' AND (OutPay <> 0 OR MiPay <> -InPay OR Code <> 0))"_s},
    };
    for (const auto& b : broken)
        EXPECT_EQ(Count(dm, b.sql), 0) << b.what;
    // A rule above also gives 0 when no row of its kind exists. These counts make sure that the
    // treatment rules had rows to judge.
    for (const QString& kind : {u"정액"_s, u"서비스"_s, u"선불"_s, u"후불"_s})
        EXPECT_GT(Count(dm, u"SELECT count(*) FROM Clinic WHERE Gjong = '%1'"_s.arg(kind)), 0) << kind;
    // The same for product sales: each way of settling must occur at least once.
    for (const QString& mark : {u"현금"_s, u"카드"_s, u"미수"_s, u"적립사용"_s, u"정액"_s, u"서비스"_s})
        EXPECT_GT(Count(dm, u"SELECT count(*) FROM Sales WHERE Gjong = '판매' AND Paygubun = '%1'"_s.arg(mark)), 0)
            << mark;
    EXPECT_GT(Count(dm, u"SELECT count(*) FROM Registry WHERE MiPay > 0"_s), 0);  // part-paid courses

    // The long-history customer.
    EXPECT_EQ(Count(dm, u"SELECT count(*) FROM Clinic WHERE Gono = '00001'"_s), 1000);
    // The command line above gives neither this customer's number nor the counts 1000 and 20, so
    // they must change together with the generator.
    EXPECT_EQ(Count(dm, u"SELECT count(*) FROM Registry WHERE Gono = '00001'"_s), 20);
}
