// The analysis data sets on a small shop: rows, columns and captions, the
// conditions and sort, sums, masking and the refusals.

#include "AnalysisFixture.h"

#include "core/analysis/AnalysisConditions.h"
#include "core/analysis/AnalysisDataSet.h"
#include "core/analysis/AnalysisModel.h"
#include "core/analysis/AnalysisSql.h"
#include "core/common/AppError.h"
#include "core/db/Dm.h"
#include "support/core/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

using AnalysisDataSetTest = AnalysisFixture;

// Needs no database, as the catalog is fixed. Saved indexes and command line names depend on both
// position and exact text, so even the double space in item 15 and the blank at the end of item 13
// are compared.
TEST(AnalysisCatalog, ListsTheTwentyOneItemsWithTheirEnabling)
{
    struct Case {
        int item;
        const char* text;
        bool conditions, recipients, separator;
    } cases[] = {
        {0, "회원 등록 현황", true, true, false},
        {1, "크리닉 프로그램", true, false, false},
        {2, "상품 등록 현황", true, false, false},
        {3, "거래처 등록 현황", true, false, false},
        {4, "- - - - - - - - - - - -", false, false, true},
        {5, "기간 크리닉 현황", true, true, false},
        {6, "기간 상품 판매 현황", true, true, false},
        {7, "기간 상품 입고 현황", true, false, false},
        {8, "기간 상품 출고 현황", true, false, false},
        {9, "기간 상품별 출고/판매 현황", false, false, false},
        {10, "- - - - - - - - - - - -", false, false, true},
        {11, "등록 크리닉 잔여 현황", true, true, false},
        {12, "등록 크리닉 만료 현황", true, true, false},
        {13, "- - - - - - - - - - - - ", false, false, true},
        {14, "연령별 고객수", false, false, false},
        {15, "담당자 인센티브  합계", false, false, false},
        {16, "고객 예약 현황", true, false, false},
        {17, "적정재고 미달상품", true, false, false},
        {18, "- - - - - - - - - - - -", false, false, true},
        {19, "일별 매출 합계", false, false, false},
        {20, "월별 매출 합계", false, false, false},
    };
    // Checked first, so that the loop below covers the whole catalog and no item is left over.
    ASSERT_EQ(AnalysisDataSets::All().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const AnalysisDataSet& s = AnalysisDataSets::At(c.item);
        EXPECT_EQ(s.index, c.item);
        EXPECT_EQ(s.text, QString::fromUtf8(c.text));
        EXPECT_EQ(s.takesConditions, c.conditions);
        EXPECT_EQ(s.hasRecipients, c.recipients);
        EXPECT_EQ(s.IsSeparator(), c.separator);
        if (c.separator) {
            // A separator has a place in the list but no query behind it, so building its
            // statement must throw.
            EXPECT_THROW(AnalysisSql::Rows(Request(c.item)), AppError);
        }
    }
    // Indexes run from 0 to 20, which makes 21 the first one past the end.
    EXPECT_THROW(AnalysisDataSets::At(21), AppError);
}

TEST_F(AnalysisDataSetTest, EachDataSetGivesItsRowsAndCaptions)
{
    // Keys are compared in order and with repeats, so a changed default sort or a join that
    // doubles rows shows up. Data set 5 has 00001 twice because that customer has two visits in
    // the period.
    struct Case {
        int item;
        QStringList keys;  // the key column of each row, in order
        const char* keyField;
        std::vector<std::pair<const char*, const char*>> captions;  // field, title ("" = hidden)
    } cases[] = {
        {0,
         {u"00001"_s, u"00002"_s, u"00003"_s, u"00004"_s},
         "Gono",
         {{"Gono", "고객번호"}, {"Handphone", "휴대폰"}, {"IssueCnt", "IssueCnt"}, {"Memo", ""}, {"No", ""}}},
        {1, {u"커트"_s, u"펌"_s}, "Name", {{"code", "코드"}, {"SetPay", "금액/회"}, {"No", ""}}},
        {2, {u"샴푸"_s, u"린스"_s, u"왁스"_s}, "Name", {{"LastInPay", "입고가"}, {"prnstatus", ""}}},
        {3, {u"뷰티유통"_s, u"미용상사"_s}, "Sangho", {{"SaNo", "사업자등록번호"}, {"JanPay", "결제잔액"}}},
        {5,
         {u"00001"_s, u"00001"_s, u"00003"_s, u"00004"_s},
         "Gono",
         {{"Gono", "번호"}, {"GDate", "시술일"}, {"Tel1", "전화번호"}, {"Handphone", "이동전화"}, {"Dmto", "발송처"}}},
        {6, {u"00003"_s}, "Gono", {{"Gono", "고객번호"}, {"Paygubun", "입금구분"}, {"Juso11", "자택주소1"}}},
        {7, {u"뷰티유통"_s}, "CompanyName", {{"CompanyName", "거개처"}, {"Companycode", ""}, {"GMonth", ""}}},
        {8, {u"2024-03-04"_s}, "GDate", {{"GDate", "출고일"}, {"Code", "상품코드"}}},
        {11, {u"00001"_s}, "Gono", {{"GDate", "등록일"}, {"OutPay", "등록금액"}, {"Damdangpay", "인센티브"}}},
        {12, {u"00003"_s}, "Gono", {{"GDate", "만료일"}, {"RDate", "등록일"}, {"JanCnt", "잔여횟수"}}},
        {14, {u"0"_s, u"25"_s, u"37"_s}, "나이", {{"나이", "나이"}, {"고객수", "고객수"}}},
        {16, {u"김하나"_s}, "Name", {{"yDate", "예약일"}, {"No", ""}}},
        {17, {u"샴푸"_s}, "Name", {{"Jukjung", "적정재고"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const AnalysisRows rows(dm(), Request(c.item));
        EXPECT_EQ(ColumnTexts(rows, QString::fromUtf8(c.keyField)), c.keys);
        EXPECT_EQ(rows.Count(), c.keys.size());
        for (const auto& [field, title] : c.captions) {
            const int i = rows.ColumnIndex(QString::fromUtf8(field));
            // Stops before the index is used: a negative value turned into size_t would read far
            // outside the columns.
            ASSERT_GE(i, 0) << field;
            const AnalysisColumn& column = rows.Columns()[size_t(i)];
            // An empty title in the table stands for a hidden column, so the flag is tested and
            // not the caption.
            if (*title)
                EXPECT_EQ(column.Title(), QString::fromUtf8(title)) << field;
            else
                EXPECT_TRUE(column.hidden) << field;
        }
    }
}

TEST_F(AnalysisDataSetTest, TheCatalogsEdgeCases)
{
    // Products: 0 below 0 is not below; packages used up go by the day they were.
    EXPECT_EQ(ColumnTexts(AnalysisRows(dm(), Request(17)), u"Name"_s), QStringList{u"샴푸"_s});
    // The period decides the result: the fixture's default dates give 00003 for this data set,
    // while May 2024 gives 00001.
    EXPECT_EQ(ColumnTexts(AnalysisRows(dm(), Request(12, u"2024-05-01"_s, u"2024-05-31"_s)), u"Gono"_s),
              QStringList{u"00001"_s});
    // Ages: one row per age with its count, conditions and sort ignored.
    AnalysisRequest ages = Request(14);
    // Applied, this range would leave only age 37, and the descending sort below would put 37
    // first. The full ascending list shows that neither has an effect.
    ages.SetCondition({u"나이"_s, 30.0, 40.0, {}});
    ages.sort = AnalysisSort{u"나이"_s, true};
    const AnalysisRows rows(dm(), ages);
    EXPECT_EQ(ColumnTexts(rows, u"나이"_s), (QStringList{u"0"_s, u"25"_s, u"37"_s}));
    // Two customers are 37 and one each is 0 and 25, which accounts for all four.
    EXPECT_EQ(ColumnTexts(rows, u"고객수"_s), (QStringList{u"1"_s, u"1"_s, u"2"_s}));
}

TEST_F(AnalysisDataSetTest, ConditionsCombineAndASecondOnAColumnReplacesTheFirst)
{
    const AnalysisDataSet& customers = AnalysisDataSets::At(0);
    AnalysisRequest r = Request(0);
    // Ages are 37, 37, 25 and 0, so this range keeps 00001 and 00002. The amount range then leaves
    // 00001 alone with its 1,000.
    r.SetCondition(AnalysisConditions::Make(customers, u"Nai"_s, u"30"_s, u"40"_s));
    r.SetCondition(AnalysisConditions::Make(customers, u"Outpay"_s, u"1,000"_s, u"1,500"_s));
    // The register's base query, " WHERE " and the first, " AND " and the second.
    const AnalysisStatement st = AnalysisSql::Rows(r);
    EXPECT_TRUE(st.sql.contains(u" FROM \"Gomast\" WHERE (\"Nai\" >= ? AND \"Nai\" <= ?) AND (\"Outpay\" >= ?"_s))
        << st.sql;
    EXPECT_EQ(ColumnTexts(AnalysisRows(dm(), r), u"Gono"_s), QStringList{u"00001"_s});

    // The field is written in lower case on purpose: columns are matched without regard to case,
    // so this replaces the Outpay condition and the count stays at two. The age condition must
    // survive, or 00003 would match as well.
    r.SetCondition(AnalysisConditions::Make(customers, u"outpay"_s, u"1,500"_s, u"5,000"_s));
    ASSERT_EQ(r.conditions.size(), 2u);
    // The label is built from the parsed numbers, so the typed thousands separators are gone.
    EXPECT_EQ(r.conditions.back().label, u"(\"1500 <= 조건 <= 5000\")"_s);
    EXPECT_EQ(ColumnTexts(AnalysisRows(dm(), r), u"Gono"_s), QStringList{u"00002"_s});

    // On a period data set every condition joins with AND.
    AnalysisRequest visits = Request(5);
    // Equal bounds on a text column act as an exact match, which leaves one of the four visits.
    visits.SetCondition(AnalysisConditions::Make(AnalysisDataSets::At(5), u"ClinicName"_s, u"커트"_s, u"커트"_s));
    EXPECT_EQ(ColumnTexts(AnalysisRows(dm(), visits), u"GDate"_s), QStringList{u"2024-03-05"_s});
}

// Typed bounds may carry separators, blanks, a currency sign or a unit. Everything but digits,
// sign and point is dropped, so "₩3,000원" gives 3000. If no digit is left, as with "abc" or "-",
// that side stays open.
TEST(AnalysisConditionBounds, NumericBoundsKeepDigitsSignAndPoint)
{
    struct Case {
        const char* typed;
        QVariant bound;  // invalid: that side open
    } cases[] = {
        {"1,000", 1000.0},    {"5,000", 5000.0},   {"-20,000", -20000.0}, {" 12.5 ", 12.5},
        {"₩3,000원", 3000.0}, {"abc", QVariant()}, {"", QVariant()},      {"-", QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QVariant b = AnalysisConditions::NumericBound(QString::fromUtf8(c.typed));
        // Validity is compared by itself because an invalid QVariant converts to 0, which would
        // make an open side look like a bound of zero.
        EXPECT_EQ(b.isValid(), c.bound.isValid());
        if (c.bound.isValid()) {
            EXPECT_DOUBLE_EQ(b.toDouble(), c.bound.toDouble());
        }
    }
}

TEST_F(AnalysisDataSetTest, BoundsMatchLiterallyAndAnOpenSideTakesEverything)
{
    const AnalysisDataSet& customers = AnalysisDataSets::At(0);
    AnalysisRequest r = Request(0);
    // Both kinds of quote are in the value. It reaches the database as a bound parameter, so
    // neither can end the SQL text early.
    const QString quoted = u"O'Brien \"Q\""_s;
    r.SetCondition(AnalysisConditions::Make(customers, u"Name"_s, quoted, quoted));
    EXPECT_EQ(ColumnTexts(AnalysisRows(dm(), r), u"Gono"_s), QStringList{u"00002"_s});

    // Conditions on different columns add up, so the name condition has to go before the age is
    // tested alone.
    r.ClearConditions();
    // The lower text has no digits and leaves that side open. Only the upper bound of 30 applies,
    // which keeps the ages 25 and 0.
    r.SetCondition(AnalysisConditions::Make(customers, u"Nai"_s, u"없음"_s, u"30"_s));
    EXPECT_EQ(ColumnTexts(AnalysisRows(dm(), r), u"Gono"_s), (QStringList{u"00003"_s, u"00004"_s}));

    // Resident numbers are compared as stored, shown masked.
    r.ClearConditions();
    // Customers 00001 and 00002 look the same once masked. Finding only 00001 shows that the
    // comparison uses the stored value and not the displayed one.
    r.SetCondition(AnalysisConditions::Make(customers, u"Juno"_s, u"900101-2345678"_s, u"900101-2345678"_s));
    const AnalysisRows one(dm(), r);
    EXPECT_EQ(ColumnTexts(one, u"Gono"_s), QStringList{u"00001"_s});
    EXPECT_EQ(ColumnTexts(one, u"Juno"_s), QStringList{u"900101-2******"_s});
}

// The mask keeps the birth date and the first digit after the hyphen. The third customer's value
// is covered completely, and an empty one stays empty and gets no stars.
TEST_F(AnalysisDataSetTest, ResidentNumbersAreMaskedInEveryRow)
{
    const AnalysisRows rows(dm(), Request(0));
    EXPECT_EQ(ColumnTexts(rows, u"Juno"_s),
              (QStringList{u"900101-2******"_s, u"900101-2******"_s, u"******-*******"_s, QString()}));
    // Asks for ten rows from the start and gets the four there are. Rows read by page must be
    // masked too, since the grid reads its data this way.
    const std::vector<QVariantList> page = rows.Page(0, 10);
    ASSERT_EQ(page.size(), 4u);
    EXPECT_EQ(page[1].at(rows.ColumnIndex(u"Juno"_s)).toString(), u"900101-2******"_s);
}

TEST_F(AnalysisDataSetTest, ColumnsOutsideTheDataSetAreRefusedBeforeAnySqlRuns)
{
    const QString injection = u"Name; DROP TABLE Gomast"_s;
    for (const QString& field : {u"Nope"_s, u"SangpumName"_s, injection}) {
        SCOPED_TRACE(field.toStdString());
        EXPECT_THROW(AnalysisConditions::Make(AnalysisDataSets::At(0), field, u"a"_s, u"b"_s), AppError);
        AnalysisRequest r = Request(0);
        // Put straight into the request, past the check in Make, so that AnalysisRows has to
        // refuse the column by itself.
        r.conditions.push_back({field, u"a"_s, u"b"_s, {}});
        AnalysisRequest s = Request(0);
        s.sort = AnalysisSort{field, false};
        // With the connection closed, only a refusal made before any SQL
        // gives the column's message.
        dm().CloseAllTables();
        // One request has the bad column in a condition and the other in its sort, so each of the
        // two checks is tested alone.
        for (const AnalysisRequest& request : {r, s}) {
            try {
                AnalysisRows rows(dm(), request);
                ADD_FAILURE() << "not refused";
            } catch (const AppError& e) {
                // A closed connection would also raise an error, but one that does not name the
                // column. The text therefore matters here, and not just that something was thrown.
                EXPECT_TRUE(e.message().contains(field)) << e.message().toStdString();
            }
        }
        // Opened again for the next round and for the count after the loop.
        dm().OpenAllTables();
    }
    EXPECT_EQ(dm().Scalar(u"SELECT count(*) FROM \"Gomast\""_s).toInt(), 4);
}

TEST_F(AnalysisDataSetTest, SortsByAWhitelistedColumn)
{
    AnalysisRequest r = Request(0);
    // The second value asks for descending order; false, as used below, is ascending.
    r.sort = AnalysisSort{u"Nai"_s, true};
    EXPECT_EQ(ColumnTexts(AnalysisRows(dm(), r), u"Nai"_s), (QStringList{u"37"_s, u"37"_s, u"25"_s, u"0"_s}));
    AnalysisRequest v = Request(5);
    v.sort = AnalysisSort{u"Name"_s, false};
    EXPECT_EQ(ColumnTexts(AnalysisRows(dm(), v), u"Name"_s),
              (QStringList{u"김하나"_s, u"김하나"_s, u"박셋"_s, u"이넷"_s}));
}

// Empty amounts count as zero in the average. With no bounds, 6000 is divided by four rows and
// gives 1500, where SQL's plain AVG would skip the null and give 2000. With a lower bound of 1 the
// null row drops out, as a comparison with null is not true, and 6000 / 3 gives 2000. No rows must
// give 0 and not null.
TEST_F(AnalysisDataSetTest, SumAndAverageComeFromTheDatabaseWithEmptyValuesAsZero)
{
    struct Case {
        const char* lower;
        const char* upper;
        double sum, average;
    } cases[] = {
        {"1", "", 6000, 2000},  // 1,000 2,000 3,000
        {"", "", 6000, 1500},   // and one empty
        {"9,000", "", 0, 0},    // no rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lower);
        AnalysisRequest r = Request(0);
        r.SetCondition(AnalysisConditions::Make(AnalysisDataSets::At(0), u"Outpay"_s, QString::fromUtf8(c.lower),
                                                QString::fromUtf8(c.upper)));
        const AnalysisSum s = AnalysisRows(dm(), r).Sum(u"Outpay"_s);
        EXPECT_DOUBLE_EQ(s.sum, c.sum);
        EXPECT_DOUBLE_EQ(s.average, c.average);
    }
    // Name is a text column, so a sum over it is refused.
    EXPECT_THROW(AnalysisRows(dm(), Request(0)).Sum(u"Name"_s), AppError);
}

TEST_F(AnalysisDataSetTest, TheGridModelReadsPagesAndShowsDisplayTexts)
{
    // One transaction for all the inserts, since a commit for each row would be slow. The 446 new
    // rows and the fixture's four make 450.
    Dm::Transaction tx(dm());
    for (int i = 5; i <= 450; ++i)
        InsertRow(dm(), u"Gomast"_s,
                  {{u"Gono"_s, QString::number(i).rightJustified(5, u'0')}, {u"Outpay"_s, i * 1000.0}});
    tx.Commit();
    AnalysisModel model(dm());
    // Before the first run there is no data set, and so no columns.
    EXPECT_EQ(model.columnCount(), 0);
    model.Run(Request(0));
    EXPECT_EQ(model.rowCount(), 450);
    const int gono = model.Rows()->ColumnIndex(u"Gono"_s);
    const int outpay = model.Rows()->ColumnIndex(u"Outpay"_s);
    EXPECT_EQ(model.headerData(gono, Qt::Horizontal).toString(), u"고객번호"_s);
    // Row indexes start at 0 and the numbers at 1, so index 429 is customer 00430 with an amount
    // of 430 * 1000.
    EXPECT_EQ(model.data(model.index(429, gono)).toString(), u"00430"_s);
    EXPECT_EQ(model.data(model.index(429, outpay)).toString(), u"430,000"_s);
    // The edit role gives the plain number, while the display role above gives text with
    // separators.
    EXPECT_DOUBLE_EQ(model.data(model.index(429, outpay), Qt::EditRole).toDouble(), 430000.0);
    // Going back to the top after a row far down checks that earlier rows can still be read,
    // whatever page was loaded last.
    EXPECT_EQ(model.data(model.index(1, gono)).toString(), u"00002"_s);

    AnalysisRequest bad = Request(0);
    bad.sort = AnalysisSort{u"Nope"_s, false};
    EXPECT_THROW(model.Run(bad), AppError);
    EXPECT_EQ(model.rowCount(), 450);  // a refused run leaves the grid as it was
    // Unlike a refused run, this closes the data set and empties the grid.
    model.Clear();
    EXPECT_FALSE(model.IsOpen());
    EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace
