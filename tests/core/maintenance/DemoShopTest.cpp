/*
 * Tests filling an empty shop with sample data, first by calling DemoShop::Build and then through
 * the admin program's demo command. The first test checks that the sample has every expected kind
 * of line, lies in the right dates and gives totals that agree with the rows. The others run the
 * admin program as a separate process on the same home and judge its exit code and output,
 * including its refusal to add samples where customers exist.
 */
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/db/Schema.h"
#include "core/maintenance/CustomerTotalsCheck.h"
#include "core/maintenance/DemoShop.h"

#include <gtest/gtest.h>
#include <QSqlQuery>

#include <map>
#include <set>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// The sample dates are relative to today, so the expected dates below hold only for this day and
// must change with it.
const QDateTime kNow(QDate(2026, 12, 15), QTime(9, 0));

// Joins the first two columns of each row as "a/b", so a combination can be looked up as one
// string, such as "후불/현금".
std::set<QString> Pairs(Dm& dm, const QString& sql)
{
    std::set<QString> pairs;
    QSqlQuery q = dm.Run(sql);
    while (q.next())
        pairs.insert(q.value(0).toString() + u'/' + q.value(1).toString());
    return pairs;
}

// Takes a bare table name and quotes it; a condition cannot be passed here.
qint64 Count(Dm& dm, const QString& table)
{
    return dm.Scalar(u"SELECT COUNT(*) FROM \""_s + table + u'"').toLongLong();
}

class DemoShopTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::Fix(kNow); }
    // Gives the clock back even when a test fails halfway, so the fixed day does not leak into
    // later tests.
    void TearDown() override { Clock::Fix(std::nullopt); }
    TempHome home;
};

}  // namespace

TEST_F(DemoShopTest, EveryLineKindAndEverySettlementWay)
{
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    const DemoShopSummary made = DemoShop::Build(dm);

    EXPECT_EQ(made.customers, 30);
    EXPECT_EQ(Count(dm, u"Gomast"_s), 30);
    EXPECT_GE(made.visits, 120);
    EXPECT_EQ(Count(dm, u"Clinic"_s), made.treatmentLines);
    EXPECT_GT(made.retiredPackages, 0);
    EXPECT_EQ(Count(dm, u"UsedRegistry"_s), made.retiredPackages);
    // A used-up package moves from Registry to UsedRegistry, so the packages sold are the rows of
    // both: with 5 sold and 2 used up, 3 stay in Registry.
    EXPECT_EQ(Count(dm, u"Registry"_s) + made.retiredPackages, made.packages);
    EXPECT_EQ(Count(dm, u"ClinicTemp"_s) + Count(dm, u"SalesTemp"_s), 0) << "no visit left open";

    // Only the listed combinations are required; further ones in the data do not fail the test.
    const std::set<QString> treatments = Pairs(dm, u"SELECT DISTINCT \"Gjong\", \"PayGubun\" FROM \"Clinic\""_s);
    for (const QString& expected : {u"후불/현금"_s, u"후불/카드"_s, u"후불/미수"_s, u"후불/적립사용"_s, u"정액/정액"_s,
                                    u"서비스/서비스"_s, u"선불/선불"_s})
        EXPECT_TRUE(treatments.count(expected)) << expected.toStdString();
    const std::set<QString> sales = Pairs(dm, u"SELECT DISTINCT \"Gjong\", \"Paygubun\" FROM \"Sales\""_s);
    for (const QString& expected : {u"판매/현금"_s, u"판매/카드"_s, u"판매/미수"_s, u"판매/정액"_s, u"입금/현금"_s,
                                    u"정액/현금"_s, u"정액/카드"_s})
        EXPECT_TRUE(sales.count(expected)) << expected.toStdString();

    // A package left partly unpaid, and someone to greet today.
    EXPECT_GT(dm.Scalar(u"SELECT COUNT(*) FROM \"Registry\" WHERE \"MiPay\" > 0"_s).toInt() +
                  dm.Scalar(u"SELECT COUNT(*) FROM \"UsedRegistry\" WHERE \"MiPay\" > 0"_s).toInt(),
              0);
    // Exactly one customer, since more than one would also mean the sample is not what the
    // greeting is meant to show.
    EXPECT_EQ(dm.Scalar(u"SELECT COUNT(*) FROM \"Gomast\" WHERE \"ybirthDay\" = '2026-12-15'"_s).toInt(), 1);
    // Every sample row lies in the two months before today, and the clock
    // is the test's again.
    EXPECT_GE(dm.Scalar(u"SELECT MIN(\"GDate\") FROM \"Clinic\""_s).toString(), u"2026-10-16"_s);
    // Dates are stored as year-month-day text, so comparing strings compares days. The lower bound
    // is 60 days before the fixed day, and today itself must have no treatment yet.
    EXPECT_LT(dm.Scalar(u"SELECT MAX(\"GDate\") FROM \"Clinic\""_s).toString(), u"2026-12-15"_s);
    EXPECT_EQ(Clock::Now(), kNow);

    // Every customer's running totals are what their rows imply, the visit
    // count included: the sample days were posted in date order.
    CustomerTotalsCheck check;
    // Without this, the visit counts would not be compared.
    check.postedInDateOrder = true;
    const CustomerTotalsCheck::Result totals = check.Run(dm);
    EXPECT_EQ(totals.customers, 30);
    EXPECT_EQ(totals.mismatches, 0);
    for (const CustomerTotalsFinding& f : totals.findings)
        ADD_FAILURE() << f.gono.toStdString() << " " << f.field.toStdString() << ": " << f.stored.toStdString()
                      << " instead of " << f.expected.toStdString();
}

TEST_F(DemoShopTest, AShopWithCustomersIsRefusedAndKeptAsItWas)
{
    {
        const ProcessResult first =
            RunProgram(QStringLiteral(VELMIRA_ADMIN_PATH), {u"--home"_s, home.Path(), u"demo"_s});
        ASSERT_EQ(first.exitCode, 0) << first.err;
        // The line break belongs to the match: without it "customers: 300" would pass as well.
        EXPECT_TRUE(first.out.contains(u"customers: 30\n"_s)) << first.out;
        const ProcessResult check =
            RunProgram(QStringLiteral(VELMIRA_ADMIN_PATH), {u"--home"_s, home.Path(), u"check"_s});
        EXPECT_EQ(check.exitCode, 0) << check.err;
        EXPECT_TRUE(check.out.contains(u"customer totals: ok (30 customers)"_s)) << check.out;
    }
    std::map<QString, qint64> before;
    {
        // The inner block closes this database before the admin program runs on the same home
        // again.
        OpenedDatabase db = home.Open();
        for (const TableDef& t : Schema::Tables())
            before[QString::fromLatin1(t.name)] = Count(*db.dm, QString::fromLatin1(t.name));
    }
    const ProcessResult again = RunProgram(QStringLiteral(VELMIRA_ADMIN_PATH), {u"--home"_s, home.Path(), u"demo"_s});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(u"고객 자료가 있는 곳에는 예제 자료를 만들지 않습니다."_s)) << again.err;
    OpenedDatabase db = home.Open();
    // Compares the number of rows in each table of the schema, so a refusal that came after some
    // rows were written would show.
    for (const TableDef& t : Schema::Tables())
        EXPECT_EQ(Count(*db.dm, QString::fromLatin1(t.name)), before[QString::fromLatin1(t.name)]) << t.name;
}

TEST(AdminCheck, NamesACustomerWhoseTotalsDisagreeWithTheirRows)
{
    TempHome home;
    {
        OpenedDatabase db = home.Open();
        // Outpay says 50,000 but the customer has no rows, so the implied total is 0. The other
        // two totals are rightly 0, which leaves one mismatch.
        db.dm->Run(
            u"INSERT INTO \"Gomast\" (\"Gono\", \"Name\", \"Outpay\", \"MiPay\", \"BonusJanPay\") "
            u"VALUES ('00001', '김하나', 50000, 0, 0)"_s);
    }
    const ProcessResult check = RunProgram(QStringLiteral(VELMIRA_ADMIN_PATH), {u"--home"_s, home.Path(), u"check"_s});
    // A mismatch makes the command fail, so a script can notice it. The details go to standard
    // output and the message to standard error.
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_TRUE(check.out.contains(u"customer totals: 1 mismatches (1 customers)"_s)) << check.out;
    EXPECT_TRUE(check.out.contains(u"00001\tOutpay"_s)) << check.out;
    EXPECT_TRUE(check.err.contains(u"고객 누계가 내역과 맞지 않습니다"_s)) << check.err;
}
