// The summaries: sales by day and month, product movement and staff
// incentives, computed read-only from the visit, sale and package rows.

#include "AnalysisFixture.h"

#include "core/analysis/AnalysisDataSet.h"
#include "core/common/AppError.h"
#include "core/db/Dm.h"
#include "support/core/QStringPrinter.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Item numbers as Request takes them; they select the data set whose rows are read.
constexpr int kDaily = 19, kMonthly = 20, kProducts = 9, kIncentive = 15;

// ExpectSums goes through this list, so a sales column missing here would go unchecked in the
// tests that use it.
const QStringList kSalesColumns{u"C_OutPay_Cash"_s, u"C_OutPay_Credit"_s, u"R_OutPay_Cash"_s, u"R_OutPay_Credit"_s,
                                u"S_OutPay_Cash"_s, u"S_OutPay_Credit"_s, u"P_OutPay_Cash"_s, u"P_OutPay_Credit"_s,
                                u"MiPay"_s,         u"Point"_s,           u"PrePay"_s,        u"Cash"_s,
                                u"Credit"_s,        u"TotalPay"_s};

using Sums = std::map<QString, double>;  // column → value; absent = 0

// Starts from an empty database and not from the shop of AnalysisFixture, so that each sum can be
// traced to rows the test itself inserted. SetUp must have opened the database before dm() is
// used.
class AnalysisSummaryTest : public ::testing::Test {
protected:
    void SetUp() override { db = home.Open(); }
    Dm& dm() { return *db.dm; }

    // A visit, sale or package row. Registry and UsedRegistry take no Gjong;
    // UsedRegistry is dated by its sale day (RDate), day2 is its last use.
    void Row(const QString& table, const QString& day, const QString& gjong, const QString& pay, double outPay,
             double inPay, double miPay, const QString& day2 = {})
    {
        QVariantMap v{{u"Gono"_s, u"00001"_s}, {u"OutPay"_s, outPay}, {u"InPay"_s, inPay}, {u"MiPay"_s, miPay}};
        // For day 2024-03-10 and day2 2024-04-20, RDate is the March day, RMonth is "2024-03" and
        // GDate is the April day. Without day2 both dates are the same. The other tables ignore
        // day2.
        if (table == u"UsedRegistry"_s) {
            v[u"RDate"_s] = day;
            v[u"RMonth"_s] = day.left(7);
            v[u"GDate"_s] = day2.isEmpty() ? day : day2;
        } else {
            v[u"GDate"_s] = day;
            v[u"GMonth"_s] = day.left(7);
        }
        if (table == u"Clinic"_s || table == u"Sales"_s)
            v[u"Gjong"_s] = gjong;
        // The map's key becomes the column name in the statement, and Sales is written with a
        // small g here, as in the shared fixture.
        v[table == u"Sales"_s ? u"Paygubun"_s : u"PayGubun"_s] = pay;
        InsertRow(dm(), table, v);
    }

    // The summary's rows: the first column's text → the other columns.
    std::map<QString, Sums> Summary(int item, const QString& start, const QString& end)
    {
        const AnalysisRows rows(dm(), Request(item, start, end));
        std::map<QString, Sums> out;
        rows.Walk([&](const QVariantList& row) {
            Sums& s = out[row.at(0).toString()];
            for (size_t i = 1; i < rows.Columns().size(); ++i)
                s[rows.Columns()[i].field] = row.at(qsizetype(i)).toDouble();
            return true;
        });
        return out;
    }

    // A column that is not in the expected sums must be 0, so an amount that also lands in a wrong
    // column fails the test. The actual sums must hold every listed column, as at() throws for a
    // missing one.
    static void ExpectSums(const Sums& actual, const Sums& expected)
    {
        for (const QString& column : kSalesColumns) {
            const auto it = expected.find(column);
            EXPECT_DOUBLE_EQ(actual.at(column), it == expected.end() ? 0.0 : it->second) << column.toStdString();
        }
    }

    TempHome home;
    OpenedDatabase db;
};

// Case n is stored on day n of February with the amounts n, 20n and 300n, and so gets a summary
// row of its own. Case 2, a visit paid by card, carries 2, 40 and 600 and must show 40 in
// C_OutPay_Credit, Credit and TotalPay. Case numbers must stay below 25, the day that holds the
// rows no column counts.
TEST_F(AnalysisSummaryTest, EachPaymentKindLandsInItsColumn)
{
    // Every row carries three different amounts, so a sum of the wrong one shows.
    struct Case {
        const char* table;
        const char* gjong;
        const char* pay;
        // Written for case 1 and scaled later. Packages count both amounts, 20 paid and 300 owed,
        // which makes a TotalPay of 320. PrePay stays out of TotalPay. For a payment of a debt,
        // the 20 received and the -20 in MiPay cancel out, so TotalPay is not listed and must be
        // 0.
        std::vector<std::pair<const char*, double>> expected;  // of out 1, in 20, mi 300 (times the case number)
    } cases[] = {
        {"Clinic", "후불", "현금", {{"C_OutPay_Cash", 20}, {"Cash", 20}, {"TotalPay", 20}}},
        {"Clinic", "후불", "카드", {{"C_OutPay_Credit", 20}, {"Credit", 20}, {"TotalPay", 20}}},
        {"Clinic", "후불", "적립사용", {{"Point", 1}, {"TotalPay", 1}}},
        {"Clinic", "후불", "미수", {{"MiPay", 300}, {"TotalPay", 300}}},
        {"Clinic", "정액", "정액", {{"PrePay", 1}}},
        {"Registry", "", "현금", {{"R_OutPay_Cash", 20}, {"MiPay", 300}, {"Cash", 20}, {"TotalPay", 320}}},
        {"Registry", "", "신용카드", {{"R_OutPay_Credit", 20}, {"MiPay", 300}, {"Credit", 20}, {"TotalPay", 320}}},
        {"UsedRegistry", "", "현금", {{"R_OutPay_Cash", 20}, {"MiPay", 300}, {"Cash", 20}, {"TotalPay", 320}}},
        {"UsedRegistry", "", "신용카드", {{"R_OutPay_Credit", 20}, {"MiPay", 300}, {"Credit", 20}, {"TotalPay", 320}}},
        {"Sales", "판매", "현금", {{"S_OutPay_Cash", 20}, {"Cash", 20}, {"TotalPay", 20}}},
        {"Sales", "판매", "카드", {{"S_OutPay_Credit", 20}, {"Credit", 20}, {"TotalPay", 20}}},
        {"Sales", "판매", "미수", {{"MiPay", 300}, {"TotalPay", 300}}},
        {"Sales", "판매", "적립사용", {{"Point", 1}, {"TotalPay", 1}}},
        {"Sales", "정액", "현금", {{"P_OutPay_Cash", 20}, {"Cash", 20}, {"TotalPay", 20}}},
        {"Sales", "정액", "카드", {{"P_OutPay_Credit", 20}, {"Credit", 20}, {"TotalPay", 20}}},
        {"Sales", "판매", "정액", {{"PrePay", 1}}},
        // A payment of what was owed is income that lowers the owed sum.
        {"Sales", "입금", "현금", {{"S_OutPay_Cash", 20}, {"MiPay", -20}, {"Cash", 20}}},
        {"Sales", "입금", "카드", {{"S_OutPay_Credit", 20}, {"MiPay", -20}, {"Credit", 20}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        // Used-up packages were used up a month later: they count on their sale day.
        Row(QString::fromUtf8(c.table), u"2024-02-%1"_s.arg(n, 2, 10, QChar(u'0')), QString::fromUtf8(c.gjong),
            QString::fromUtf8(c.pay), 1.0 * n, 20.0 * n, 300.0 * n, u"2024-03-%1"_s.arg(n, 2, 10, QChar(u'0')));
    }
    // Rows of kinds no column counts: a day of them gets no row.
    for (const auto& [table, gjong, pay] :
         {std::tuple{"Clinic", "서비스", "서비스"}, std::tuple{"Clinic", "선불", "선불"},
          std::tuple{"Clinic", "후불", "정액"}, std::tuple{"Sales", "판매", "서비스"},
          std::tuple{"Sales", "입금", "미수"}, std::tuple{"Registry", "", "카드"}})
        Row(QString::fromUtf8(table), u"2024-02-25"_s, QString::fromUtf8(gjong), QString::fromUtf8(pay), 7, 7, 7);

    // The used-up packages have a GDate in March, so they appear in this February period only if
    // the summary goes by RDate.
    const std::map<QString, Sums> days = Summary(kDaily, u"2024-02-01"_s, u"2024-02-29"_s);
    // The 18 cases must give exactly 18 days. A further row would mean that 2024-02-25 was listed,
    // although nothing on it belongs in a column.
    ASSERT_EQ(days.size(), std::size(cases));
    n = 0;
    for (const Case& c : cases) {
        ++n;
        SCOPED_TRACE(std::string(c.table) + " " + c.gjong + "/" + c.pay);
        Sums expected;
        for (const auto& [column, value] : c.expected)
            expected[QString::fromLatin1(column)] = value * n;
        const auto day = days.find(u"2024-02-%1"_s.arg(n, 2, 10, QChar(u'0')));
        // Stops the test if the day is missing, because the iterator is dereferenced right after.
        ASSERT_NE(day, days.end());
        ExpectSums(day->second, expected);
    }
    // By month: one row holding all of them.
    const std::map<QString, Sums> months = Summary(kMonthly, u"2024-02-01"_s, u"2024-03-31"_s);
    // The period reaches to the end of March, yet February must be the sole month: the packages
    // used up in March count in the month of their sale.
    ASSERT_EQ(months.size(), 1u);
    EXPECT_EQ(months.begin()->first, u"2024-02"_s);
    double cash = 0;
    // These are the positions of the cases that fill Cash, counted from 1. They add up to 56, so
    // the month's cash is 20 * 56 = 1120. Adding or moving a case means adjusting this list.
    for (int i : {1, 6, 8, 10, 14, 17})
        cash += 20.0 * i;
    EXPECT_DOUBLE_EQ(months.begin()->second.at(u"Cash"_s), cash);
}

// Both ends of a period belong to it, and a month that is only partly covered counts just the days
// inside.
TEST_F(AnalysisSummaryTest, PeriodEdgesOfDaysAndMonths)
{
    // Sold in March, used up in April: March in both summaries.
    Row(u"UsedRegistry"_s, u"2024-03-10"_s, {}, u"현금"_s, 1000, 1000, 0, u"2024-04-20"_s);
    for (const QString& day : {u"2024-01-10"_s, u"2024-01-20"_s, u"2024-02-15"_s, u"2024-03-05"_s, u"2024-03-20"_s})
        Row(u"Clinic"_s, day, u"후불"_s, u"현금"_s, 100, 100, 0);

    // The package has its GDate in April, but since it counts on its sale day in March, April has
    // no row at all.
    const auto april = Summary(kDaily, u"2024-04-01"_s, u"2024-04-30"_s);
    EXPECT_TRUE(april.empty());
    const auto march = Summary(kDaily, u"2024-03-01"_s, u"2024-03-31"_s);
    ASSERT_EQ(march.count(u"2024-03-10"_s), 1u);
    EXPECT_DOUBLE_EQ(march.at(u"2024-03-10"_s).at(u"R_OutPay_Cash"_s), 1000);

    // A period inside months gives their partial sums.
    const auto months = Summary(kMonthly, u"2024-01-15"_s, u"2024-03-10"_s);
    ASSERT_EQ(months.size(), 3u);
    EXPECT_DOUBLE_EQ(months.at(u"2024-01"_s).at(u"Cash"_s), 100);
    EXPECT_DOUBLE_EQ(months.at(u"2024-02"_s).at(u"Cash"_s), 100);
    EXPECT_DOUBLE_EQ(months.at(u"2024-03"_s).at(u"Cash"_s), 1100);
    EXPECT_TRUE(Summary(kMonthly, u"2025-01-01"_s, u"2025-12-31"_s).empty());
}

// Random rows of every kind over two months; the test adds them up itself.
TEST_F(AnalysisSummaryTest, EachDayEqualsTheSumsOfItsRowsOnAGeneratedShop)
{
    struct Kind {
        const char* table;
        const char* gjong;
        const char* pay;
    };
    // Two of these kinds, the visits marked 서비스 and 선불, fill no column. They are mixed in so that
    // rows which must be ignored occur among the others.
    const Kind kinds[] = {
        {"Clinic", "후불", "현금"},     {"Clinic", "후불", "카드"},       {"Clinic", "후불", "미수"},
        {"Clinic", "후불", "적립사용"}, {"Clinic", "정액", "정액"},       {"Clinic", "서비스", "서비스"},
        {"Clinic", "선불", "선불"},     {"Registry", "", "현금"},         {"Registry", "", "신용카드"},
        {"UsedRegistry", "", "현금"},   {"UsedRegistry", "", "신용카드"}, {"Sales", "판매", "현금"},
        {"Sales", "판매", "카드"},      {"Sales", "판매", "미수"},        {"Sales", "판매", "적립사용"},
        {"Sales", "판매", "정액"},      {"Sales", "정액", "현금"},        {"Sales", "정액", "카드"},
        {"Sales", "입금", "현금"},      {"Sales", "입금", "카드"},
    };
    // The fixed seed gives the same rows on every run, so a failure can be repeated. The order of
    // the draws matters too: kind, day, then the three amounts. An extra draw in between changes
    // all rows after it.
    std::mt19937 random(20240301);
    std::map<QString, Sums> expected;
    // All 600 inserts share one transaction, which is committed before the summary is read.
    Dm::Transaction tx(dm());
    for (int i = 0; i < 600; ++i) {
        const Kind& k = kinds[random() % std::size(kinds)];
        // The remainder runs from 0 to 60, which covers 2024-03-01 to 2024-04-30: 31 days and 30
        // days. The period asked for below must match, or expected days would be missing from the
        // result.
        const QString day = QDate(2024, 3, 1).addDays(int(random() % 61)).toString(u"yyyy-MM-dd"_s);
        // Whole thousands are exact in a double, so the order in which the test and the database
        // add them makes no difference.
        const double out = double(random() % 100) * 1000, in = double(random() % 100) * 1000,
                     mi = double(random() % 50) * 1000;
        const QString table = QString::fromUtf8(k.table), gjong = QString::fromUtf8(k.gjong),
                      pay = QString::fromUtf8(k.pay);
        // The last date lies outside the period read below, so a used-up package counted by its
        // last use would be missing from the result.
        Row(table, day, gjong, pay, out, in, mi, QDate(2024, 6, 1).toString(u"yyyy-MM-dd"_s));

        Sums add;
        // Visits and sales name a card payment 카드, packages 신용카드; both end up in a credit column.
        const bool cash = pay == u"현금"_s, card = pay == u"카드"_s || pay == u"신용카드"_s;
        // From here the expected sums are worked out in plain code, apart from the summary's
        // query: in for cash and card, mi for what is owed, and out for points and prepaid use.
        if (table == u"Clinic"_s && gjong == u"후불"_s) {
            if (cash || card)
                add[cash ? u"C_OutPay_Cash"_s : u"C_OutPay_Credit"_s] = in;
            if (pay == u"미수"_s)
                add[u"MiPay"_s] = mi;
            if (pay == u"적립사용"_s)
                add[u"Point"_s] = out;
        } else if (table == u"Clinic"_s && gjong == u"정액"_s) {
            add[u"PrePay"_s] = out;
        } else if (table.endsWith(u"Registry"_s)) {
            // The ending matches both Registry and UsedRegistry. Anything but cash can be taken as
            // credit, because the package kinds above have just these two payments.
            add[cash ? u"R_OutPay_Cash"_s : u"R_OutPay_Credit"_s] = in;
            add[u"MiPay"_s] = mi;
        } else if (table == u"Sales"_s && gjong == u"판매"_s) {
            if (cash || card)
                add[cash ? u"S_OutPay_Cash"_s : u"S_OutPay_Credit"_s] = in;
            if (pay == u"미수"_s)
                add[u"MiPay"_s] = mi;
            if (pay == u"적립사용"_s)
                add[u"Point"_s] = out;
            if (pay == u"정액"_s)
                add[u"PrePay"_s] = out;
        } else if (table == u"Sales"_s && gjong == u"정액"_s) {
            add[cash ? u"P_OutPay_Cash"_s : u"P_OutPay_Credit"_s] = in;
        } else if (table == u"Sales"_s && gjong == u"입금"_s) {
            // Money received for a debt is booked with the sales columns, and the same amount is
            // taken off MiPay. With in = 5000, Cash or Credit rises by 5000 while TotalPay stays
            // as it was.
            add[cash ? u"S_OutPay_Cash"_s : u"S_OutPay_Credit"_s] = in;
            add[u"MiPay"_s] = -in;
        }
        // This must come before expected[day], which would create an entry for a day the summary
        // does not list. A counted kind whose amount happens to be 0 still has a key in add, so
        // its day is expected.
        if (add.empty())
            continue;  // a kind no column counts
        Sums& s = expected[day];
        for (const auto& [column, value] : add)
            s[column] += value;
    }
    tx.Commit();
    // The totals are formed after all rows are in, Cash and Credit first because TotalPay uses
    // them. Columns that a day has not seen start at 0 when read through operator[]. PrePay is
    // left out of TotalPay.
    for (auto& [day, s] : expected) {
        s[u"Cash"_s] = s[u"C_OutPay_Cash"_s] + s[u"R_OutPay_Cash"_s] + s[u"S_OutPay_Cash"_s] + s[u"P_OutPay_Cash"_s];
        s[u"Credit"_s] =
            s[u"C_OutPay_Credit"_s] + s[u"R_OutPay_Credit"_s] + s[u"S_OutPay_Credit"_s] + s[u"P_OutPay_Credit"_s];
        s[u"TotalPay"_s] = s[u"Cash"_s] + s[u"Credit"_s] + s[u"MiPay"_s] + s[u"Point"_s];
    }

    const auto days = Summary(kDaily, u"2024-03-01"_s, u"2024-04-30"_s);
    // Equal sizes, together with every expected day being found below, mean that both sides hold
    // the same days.
    ASSERT_EQ(days.size(), expected.size());
    for (const auto& [day, sums] : expected) {
        SCOPED_TRACE(day.toStdString());
        ASSERT_EQ(days.count(day), 1u);
        ExpectSums(days.at(day), sums);
    }
}

TEST_F(AnalysisSummaryTest, ProductMovementCountsSalesAndNetIssues)
{
    auto product = [&](int code, const QString& name) {
        InsertRow(dm(), u"Sangpum"_s, {{u"Code"_s, code}, {u"Name"_s, name}});
    };
    auto sale = [&](int code, const QString& day, double outPay) {
        InsertRow(dm(), u"Sales"_s,
                  {{u"Code"_s, code}, {u"GDate"_s, day}, {u"Gjong"_s, u"판매"_s}, {u"OutPay"_s, outPay}});
    };
    auto issue = [&](int code, const QString& day, int su) {
        InsertRow(dm(), u"SangpumOut"_s, {{u"Code"_s, code}, {u"GDate"_s, day}, {u"Su"_s, su}});
    };
    product(1, u"샴푸"_s);
    product(2, u"린스"_s);
    product(3, u"왁스"_s);
    product(4, u"팩"_s);
    // Product 1 sells for 1.25 + 1.25 = 2.5, shown as 2, and product 2 for 3.5, shown as 4.
    // Rounding halves upwards would give 3 for the first, so the pair tells the two ways apart.
    sale(1, u"2024-03-02"_s, 1.25);
    sale(1, u"2024-03-03"_s, 1.25);  // 2.5: halves go to the even neighbour
    sale(2, u"2024-03-02"_s, 3.5);
    sale(2, u"2024-04-02"_s, 1000);  // outside
    // Issues are summed with their sign: 4 - 1 = 3 for product 1.
    issue(1, u"2024-03-05"_s, 4);
    issue(1, u"2024-03-06"_s, -1);  // a return-in
    issue(3, u"2024-03-05"_s, 2);   // issued, never sold
    issue(4, u"2024-04-05"_s, 2);   // outside

    const AnalysisRows rows(dm(), Request(kProducts));
    // Product 3 has a row although it was not sold, because an issue in the period is enough.
    // Product 4 has its one issue in April and is left out.
    EXPECT_EQ(ColumnTexts(rows, u"Code"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(ColumnTexts(rows, u"Name"_s), (QStringList{u"샴푸"_s, u"린스"_s, u"왁스"_s}));
    // Su1 counts the sale rows, two for product 1 and one for product 2, whatever their amounts.
    EXPECT_EQ(ColumnTexts(rows, u"Su1"_s), (QStringList{u"2"_s, u"1"_s, u"0"_s}));
    EXPECT_EQ(ColumnTexts(rows, u"Pay"_s), (QStringList{u"2"_s, u"4"_s, u"0"_s}));
    EXPECT_EQ(ColumnTexts(rows, u"Su2"_s), (QStringList{u"3"_s, u"0"_s, u"2"_s}));
    QStringList captions;
    for (const AnalysisColumn& c : rows.Columns())
        captions << c.Title();
    EXPECT_EQ(captions, (QStringList{u"상품코드"_s, u"상품명"_s, u"판매수량"_s, u"판매금액"_s, u"출고수량"_s}));
    // With no movement in the period there is no row, not a list of products with zeros.
    EXPECT_EQ(AnalysisRows(dm(), Request(kProducts, u"2025-01-01"_s, u"2025-01-31"_s)).Count(), 0);
}

TEST_F(AnalysisSummaryTest, IncentivesFromAllFourSourcesThenTheTotal)
{
    InsertRow(dm(), u"Gomast"_s, {{u"Gono"_s, u"00001"_s}, {u"Name"_s, u"김하나"_s}});
    // Adds the same customer to each row, so that the name can be found through Gono in Gomast.
    auto row = [&](const QString& table, const QVariantMap& fields) {
        QVariantMap v = fields;
        v[u"Gono"_s] = u"00001"_s;
        InsertRow(dm(), table, v);
    };
    const QString staff = u"가영"_s;
    // Treatments (two, out of date order), a deposit, a running package and one used up in March.
    row(u"Clinic"_s, {{u"GDate"_s, u"2024-03-20"_s},
                      {u"ClinicName"_s, u"펌"_s},
                      {u"OutPay"_s, 50000.0},
                      {u"Damdang"_s, staff},
                      {u"DamdangPay"_s, 5000.0}});
    row(u"Clinic"_s, {{u"GDate"_s, u"2024-03-05"_s},
                      {u"ClinicName"_s, u"커트"_s},
                      {u"OutPay"_s, 10000.0},
                      {u"Damdang"_s, staff},
                      {u"DamdangPay"_s, 1000.0}});
    // OutPay is 0 here and InPay holds the deposit. The 300,000 expected in the OutPay column
    // below therefore has to come from InPay.
    row(u"Sales"_s, {{u"GDate"_s, u"2024-03-07"_s},
                     {u"Gjong"_s, u"정액"_s},
                     {u"SangpumName"_s, u"정액입금"_s},
                     {u"OutPay"_s, 0.0},
                     {u"InPay"_s, 300000.0},
                     {u"Damdang"_s, staff},
                     {u"Damdangpay"_s, 6000.0}});
    row(u"Registry"_s, {{u"GDate"_s, u"2024-03-08"_s},
                        {u"ClinicName"_s, u"10회권"_s},
                        {u"OutPay"_s, 350000.0},
                        {u"Damdang"_s, staff},
                        {u"Damdangpay"_s, 35000.0}});
    // Falls into the period by GDate, its last use, while the Gdate column below shows RDate, the
    // day of sale. The left-out package of 2024-04-02 has these dates the other way round: sold in
    // March, used up in April.
    row(u"UsedRegistry"_s, {{u"GDate"_s, u"2024-03-28"_s},
                            {u"RDate"_s, u"2024-01-02"_s},
                            {u"ClinicName"_s, u"5회권"_s},
                            {u"OutPay"_s, 200000.0},
                            {u"Damdang"_s, staff},
                            {u"Damdangpay"_s, 20000.0}});
    // Left out: other staff, no incentive, a sale that is not a deposit, outside the period.
    row(u"Clinic"_s, {{u"GDate"_s, u"2024-03-05"_s},
                      {u"ClinicName"_s, u"남의것"_s},
                      {u"OutPay"_s, 1.0},
                      {u"Damdang"_s, u"나래"_s},
                      {u"DamdangPay"_s, 1.0}});
    // Belongs to the right staff and period; the incentive of 0 alone keeps it out.
    row(u"Clinic"_s, {{u"GDate"_s, u"2024-03-06"_s},
                      {u"ClinicName"_s, u"영원"_s},
                      {u"OutPay"_s, 1.0},
                      {u"Damdang"_s, staff},
                      {u"DamdangPay"_s, 0.0}});
    // Differs from the deposit above in its Gjong, which decides whether a sale counts for
    // incentives.
    row(u"Sales"_s, {{u"GDate"_s, u"2024-03-07"_s},
                     {u"Gjong"_s, u"판매"_s},
                     {u"SangpumName"_s, u"샴푸"_s},
                     {u"InPay"_s, 1.0},
                     {u"Damdang"_s, staff},
                     {u"Damdangpay"_s, 1.0}});
    row(u"UsedRegistry"_s, {{u"GDate"_s, u"2024-04-02"_s},
                            {u"RDate"_s, u"2024-03-02"_s},
                            {u"ClinicName"_s, u"다음달"_s},
                            {u"OutPay"_s, 1.0},
                            {u"Damdang"_s, staff},
                            {u"Damdangpay"_s, 1.0}});

    AnalysisRequest r = Request(kIncentive);
    r.staff = staff;
    const AnalysisRows rows(dm(), r);
    // The sources come in a fixed order: deposits, running packages, used-up packages, then
    // visits, with the total last. Visits are sorted by date, so the one of 2024-03-05 comes
    // before that of 2024-03-20 although it was inserted later.
    EXPECT_EQ(ColumnTexts(rows, u"ClinicName"_s),
              (QStringList{u"정액입금"_s, u"10회권"_s, u"5회권"_s, u"커트"_s, u"펌"_s, u"합계"_s}));
    EXPECT_EQ(ColumnTexts(rows, u"Gjong"_s),
              (QStringList{u"정액등록"_s, u"선불등록"_s, u"선불등록"_s, u"크리닉"_s, u"크리닉"_s, QString()}));
    EXPECT_EQ(ColumnTexts(rows, u"Gdate"_s), (QStringList{u"2024-03-07"_s, u"2024-03-08"_s, u"2024-01-02"_s,
                                                          u"2024-03-05"_s, u"2024-03-20"_s, QString()}));
    // The last value is the sum of the five above it: 300,000 + 350,000 + 200,000 + 10,000 +
    // 50,000 = 910,000.
    EXPECT_EQ(ColumnTexts(rows, u"OutPay"_s),
              (QStringList{u"300,000"_s, u"350,000"_s, u"200,000"_s, u"10,000"_s, u"50,000"_s, u"910,000"_s}));
    // Added up in the same way: 6,000 + 35,000 + 20,000 + 1,000 + 5,000 = 67,000.
    EXPECT_EQ(ColumnTexts(rows, u"DamdangPay"_s),
              (QStringList{u"6,000"_s, u"35,000"_s, u"20,000"_s, u"1,000"_s, u"5,000"_s, u"67,000"_s}));
    EXPECT_EQ(ColumnTexts(rows, u"Name"_s).first(), u"김하나"_s);

    // Unlike the product movement, this summary keeps its total row for an empty period and shows
    // 0 in it, not a blank.
    AnalysisRequest empty = Request(kIncentive, u"2025-01-01"_s, u"2025-01-31"_s);
    empty.staff = staff;
    const AnalysisRows none(dm(), empty);
    EXPECT_EQ(ColumnTexts(none, u"ClinicName"_s), QStringList{u"합계"_s});
    EXPECT_EQ(ColumnTexts(none, u"OutPay"_s), QStringList{u"0"_s});
    EXPECT_EQ(ColumnTexts(none, u"DamdangPay"_s), QStringList{u"0"_s});

    // The staff is left unset here, and the rows must be refused instead of covering everyone.
    AnalysisRequest nobody = Request(kIncentive);
    EXPECT_THROW(AnalysisRows(dm(), nobody), AppError);
}

}  // namespace
