/*
 * Builds the summary statements for sales, product movement and staff incentives, and the column
 * lists that describe their results. Sales and product movement group each source table on its
 * own, stack the results with UNION ALL and group once more; the incentive list stacks single rows
 * and adds a total row. The texts carry named placeholders until the end, when NamedValues::Expand
 * runs once over the finished statement and fills the value list in placeholder order. Each column
 * list must match its statement's SELECT in order, because rows are read by position.
 */
#include "core/analysis/AnalysisSummarySql.h"

#include "core/analysis/NamedValues.h"
#include "core/db/SqlDialect.h"

#include <tuple>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

QString NoCase(const QString& column)
{
    return SqlDialect::NoCase(column);
}

// SUM gives NULL when it meets no value at all; sums shown to the user go through this to come out
// as 0.
QString Z(const QString& e)
{
    return SqlDialect::ZeroIfNull(e);
}

// The position in this list is the contract of the sales summary: entry i is the sum s<i> of each
// pass. Entries 0 and 1 are filled from Clinic, 2 and 3 from the two package tables, 4 to 7 from
// Sales, and 8 to 10 from more than one source. A change of order must be repeated in the sums of
// each pass, in the total[] indexes and in the captions of SalesColumns.
const QStringList kSalesColumns{u"C_OutPay_Cash"_s, u"C_OutPay_Credit"_s, u"R_OutPay_Cash"_s, u"R_OutPay_Credit"_s,
                                u"S_OutPay_Cash"_s, u"S_OutPay_Credit"_s, u"P_OutPay_Cash"_s, u"P_OutPay_Credit"_s,
                                u"MiPay"_s,         u"Point"_s,           u"PrePay"_s};

// The kinds of rows and of payments the summaries look at, as the visit,
// payment and package operations write them.
NamedValues Kinds()
{
    // The two words for card are not interchangeable: the package passes match creditCard, the
    // Clinic and Sales passes match card.
    NamedValues v;
    v.Set(u"after"_s, u"후불"_s)
        .Set(u"prepaid"_s, u"정액"_s)
        .Set(u"sale"_s, u"판매"_s)
        .Set(u"payIn"_s, u"입금"_s)
        .Set(u"cash"_s, u"현금"_s)
        .Set(u"card"_s, u"카드"_s)
        .Set(u"owed"_s, u"미수"_s)
        .Set(u"points"_s, u"적립사용"_s)
        .Set(u"creditCard"_s, u"신용카드"_s);
    return v;
}

// One grouped pass over one table: the eleven sums (0 where the table adds
// nothing), the rows of the period (by dayColumn) that one of the counted
// kinds matches, grouped by groupColumn.
QString Pass(const QString& table, const QString& dayColumn, const QString& groupColumn, const QStringList& sums,
             const QString& filter)
{
    // The sums are named s0, s1 and so on by position, so each pass must deliver all eleven, with
    // a literal 0 where it has nothing; UNION ALL needs equal column counts.
    QStringList select;
    for (int i = 0; i < sums.size(); ++i)
        select << sums.at(i) + u" AS s"_s + QString::number(i);
    // The period is always tested on the day column, even when grouping by month: a period from
    // mid-January to mid-February gives two rows, each holding only the days inside it. The test
    // against '' keeps undated rows out when the start of the period is empty. The filter drops
    // rows of other kinds, which would otherwise create days with nothing but zeros.
    return u"SELECT %1 AS d, %2 FROM %3 WHERE (%4 >= :sDate AND %4 <= :eDate AND %4 <> '') AND (%5) GROUP BY %1"_s.arg(
        groupColumn, select.join(u", "_s), table, NoCase(dayColumn), filter);
}

QString When(const QString& test, const QString& column)
{
    // Rows that fail the test add 0, so several sums with different tests can share one pass over
    // the table.
    return u"SUM(CASE WHEN %1 THEN %2 ELSE 0 END)"_s.arg(test, column);
}

}  // namespace

// Returns an SQL expression, not a number. The text of e is repeated several times in it, so e
// should contain no positional "?": each copy would need its own value.
QString AnalysisSummarySql::RoundHalfEven(const QString& e)
{
    const QString x = u"("_s + e + u")"_s;
    const QString t = SqlDialect::AsWholeNumber(x);  // truncated towards zero
    // An exact half moves away from zero only when the truncated part is odd: 2.5 has t = 2 and
    // gives 2 + 0 = 2, 3.5 has t = 3 and gives 3 + 1 = 4, -3.5 has t = -3 and gives -3 - 1 = -4.
    // Other values go to round(), where no tie is left to decide. The doubled percent sign keeps
    // the modulo operator apart from the arg markers and is reduced to one afterwards.
    return u"(CASE WHEN %1 - %2 = 0.5 THEN %2 + (%2 %% 2) WHEN %1 - %2 = -0.5 THEN %2 - (abs(%2) %% 2) "
           "ELSE CAST(round(%1) AS INTEGER) END)"_s.arg(x, t)
               .replace(u"%%"_s, u"%"_s);
}

AnalysisStatement AnalysisSummarySql::Sales(const QString& start, const QString& end, bool monthly)
{
    NamedValues v = Kinds();
    v.Set(u"sDate"_s, start).Set(u"eDate"_s, end);
    const QString zero = u"0"_s;
    // Four passes are collected: Clinic, Registry, UsedRegistry and Sales. When monthly, only the
    // grouping column changes, not the column the period is tested on.
    QStringList passes;

    // Treatments.
    passes << Pass(u"\"Clinic\""_s, u"\"GDate\""_s, monthly ? u"\"GMonth\""_s : u"\"GDate\""_s,
                   {When(u"\"Gjong\" = :after AND \"PayGubun\" = :cash"_s, u"\"InPay\""_s),
                    When(u"\"Gjong\" = :after AND \"PayGubun\" = :card"_s, u"\"InPay\""_s), zero, zero, zero, zero,
                    zero, zero, When(u"\"Gjong\" = :after AND \"PayGubun\" = :owed"_s, u"\"MiPay\""_s),
                    When(u"\"Gjong\" = :after AND \"PayGubun\" = :points"_s, u"\"OutPay\""_s),
                    When(u"\"Gjong\" = :prepaid AND \"PayGubun\" = :prepaid"_s, u"\"OutPay\""_s)},
                   u"(\"Gjong\" = :after AND \"PayGubun\" IN (:cash, :card, :owed, :points)) OR "
                   "(\"Gjong\" = :prepaid AND \"PayGubun\" = :prepaid)"_s);
    // Packages count when they were sold: running ones by GDate, used-up
    // ones by RDate (their GDate is the day they were used up).
    for (const auto& [table, day, month] : {std::tuple{u"\"Registry\""_s, u"\"GDate\""_s, u"\"GMonth\""_s},
                                            std::tuple{u"\"UsedRegistry\""_s, u"\"RDate\""_s, u"\"RMonth\""_s}})
        passes << Pass(table, day, monthly ? month : day,
                       {zero, zero, When(u"\"PayGubun\" = :cash"_s, u"\"InPay\""_s),
                        When(u"\"PayGubun\" = :creditCard"_s, u"\"InPay\""_s), zero, zero, zero, zero,
                        u"SUM(\"MiPay\")"_s, zero, zero},
                       u"\"PayGubun\" IN (:cash, :creditCard)"_s);
    // Product sales, deposits into the stored value, payments of what was
    // owed; a payment is income of its day and lowers the day's owed sum.
    passes << Pass(
        u"\"Sales\""_s, u"\"GDate\""_s, monthly ? u"\"GMonth\""_s : u"\"GDate\""_s,
        {zero, zero, zero, zero, When(u"\"Gjong\" IN (:sale, :payIn) AND \"Paygubun\" = :cash"_s, u"\"InPay\""_s),
         When(u"\"Gjong\" IN (:sale, :payIn) AND \"Paygubun\" = :card"_s, u"\"InPay\""_s),
         When(u"\"Gjong\" = :prepaid AND \"Paygubun\" = :cash"_s, u"\"InPay\""_s),
         When(u"\"Gjong\" = :prepaid AND \"Paygubun\" = :card"_s, u"\"InPay\""_s),
         u"SUM(CASE WHEN \"Gjong\" = :sale AND \"Paygubun\" = :owed THEN \"MiPay\" "
         "WHEN \"Gjong\" = :payIn AND \"Paygubun\" IN (:cash, :card) THEN -\"InPay\" ELSE 0 END)"_s,
         When(u"\"Gjong\" = :sale AND \"Paygubun\" = :points"_s, u"\"OutPay\""_s),
         When(u"\"Gjong\" = :sale AND \"Paygubun\" = :prepaid"_s, u"\"OutPay\""_s)},
        u"(\"Gjong\" = :sale AND \"Paygubun\" IN (:cash, :card, :owed, :points, :prepaid)) OR "
        "(\"Gjong\" IN (:prepaid, :payIn) AND \"Paygubun\" IN (:cash, :card))"_s);

    QStringList outer{u"d AS \"Gdate\""_s};
    // Keeps each sum as an expression, because an SQL select list cannot refer to its own aliases;
    // the cash, card and sales totals below repeat the expressions instead.
    QStringList total;
    for (int i = 0; i < kSalesColumns.size(); ++i) {
        // The second SUM merges the rows that different passes deliver for the same day or month.
        const QString s = Z(u"SUM(s%1)"_s.arg(i));
        outer << s + u" AS "_s + SqlDialect::Quote(kSalesColumns.at(i));
        total << s;
    }
    // Income in cash and by card; the sales total adds what is owed and the
    // points spent, but not stored value spent (it came in when bought).
    const QString cashSum = QStringList{total[0], total[2], total[4], total[6]}.join(u" + "_s);
    const QString cardSum = QStringList{total[1], total[3], total[5], total[7]}.join(u" + "_s);
    // A sale of 50000 left owing adds 50000 to total[8]. If 20000 of it is paid in cash on the
    // same day, cash is 20000 and the owed sum 30000, so TotalPay stays 50000. Paid on a later
    // day, that day shows 20000 in cash and -20000 owed, so TotalPay gains nothing and the sale is
    // not counted twice.
    outer << u"(%1) AS \"Cash\""_s.arg(cashSum) << u"(%1) AS \"Credit\""_s.arg(cardSum)
          << u"(%1 + %2 + %3 + %4) AS \"TotalPay\""_s.arg(cashSum, cardSum, total[8], total[9]);
    AnalysisStatement st;
    // UNION ALL is needed because UNION would merge identical rows: if both package tables gave
    // the same sums for one day, one of them would be lost. Expand comes after the passes are
    // joined, so the repeated period and kind names get their values in the order of the final
    // text.
    st.sql =
        v.Expand(u"SELECT %1 FROM (%2) GROUP BY d ORDER BY d"_s.arg(outer.join(u", "_s), passes.join(u" UNION ALL "_s)),
                 st.values);
    return st;
}

std::vector<AnalysisColumn> AnalysisSummarySql::SalesColumns(bool monthly)
{
    // The first column holds a month or a day depending on the grouping, so its caption changes
    // while its field name stays. The rest follows the SELECT of Sales: the eleven sums, then
    // cash, card and sales total.
    std::vector<AnalysisColumn> c{{u"Gdate"_s, monthly ? u"연월"_s : u"월일"_s, ColumnKind::Text}};
    const QStringList captions{u"크리닉[현금]"_s, u"크리닉[카드]"_s, u"등록[현금]"_s, u"등록[카드]"_s,
                               u"판매[현금]"_s,   u"판매[카드]"_s,   u"정액[현금]"_s, u"정액[카드]"_s,
                               u"미수금액"_s,     u"적림금 사용"_s,  u"정액 사용"_s};
    for (int i = 0; i < kSalesColumns.size(); ++i)
        c.push_back({kSalesColumns.at(i), captions.at(i), ColumnKind::Numeric});
    c.push_back({u"Cash"_s, u"현금합계"_s, ColumnKind::Numeric});
    c.push_back({u"Credit"_s, u"카드합계"_s, ColumnKind::Numeric});
    c.push_back({u"TotalPay"_s, u"매출 합계"_s, ColumnKind::Numeric});
    return c;
}

AnalysisStatement AnalysisSummarySql::ProductMovement(const QString& start, const QString& end)
{
    // Sales and issues are summed separately before they are put together. Joining both to the
    // product at once would pair each sale with each issue: 3 sales and 2 issues would give 6 rows
    // and inflate both results. Each part is an inner join, so a product with neither in the
    // period gets no row, and rows whose code is not in Sangpum are left out.
    NamedValues v;
    v.Set(u"sDate"_s, start).Set(u"eDate"_s, end);
    // Every sale row is one item sold.
    const QString sold =
        u"SELECT S.\"Code\" AS Code, S.\"Name\" AS Name, count(C.\"Code\") AS Su1, SUM(C.\"OutPay\") AS Pay, "
        "0 AS Su2 FROM \"Sangpum\" S, \"Sales\" C WHERE (%1 >= :sDate AND %1 <= :eDate) AND "
        "(S.\"Code\" = C.\"Code\") GROUP BY S.\"Code\", S.\"Name\""_s.arg(NoCase(u"C.\"GDate\""_s));
    // Return-ins are negative issues, so the sum is the net quantity.
    const QString issued =
        u"SELECT S.\"Code\", S.\"Name\", 0, 0, SUM(O.\"Su\") FROM \"Sangpum\" S, \"SangpumOut\" O "
        "WHERE (%1 >= :sDate AND %1 <= :eDate) AND (S.\"Code\" = O.\"Code\") GROUP BY S.\"Code\", S.\"Name\""_s.arg(
            NoCase(u"O.\"GDate\""_s));
    AnalysisStatement st;
    // The column names come from the first part of the union; the second matches by position, with
    // zeros for the sold count and amount. The outer query groups by code alone, so max(Name)
    // picks the one name to show. The amount is rounded after adding up, not per sale.
    st.sql = v.Expand(
        u"SELECT Code AS \"Code\", max(Name) AS \"Name\", SUM(Su1) AS \"Su1\", %1 AS \"Pay\", "
        "%2 AS \"Su2\" FROM (%3 UNION ALL %4) GROUP BY Code ORDER BY Code"_s.arg(RoundHalfEven(Z(u"SUM(Pay)"_s)),
                                                                                 Z(u"SUM(Su2)"_s), sold, issued),
        st.values);
    return st;
}

std::vector<AnalysisColumn> AnalysisSummarySql::ProductMovementColumns()
{
    return {{u"Code"_s, u"상품코드"_s, ColumnKind::Numeric},
            {u"Name"_s, u"상품명"_s, ColumnKind::Text},
            {u"Su1"_s, u"판매수량"_s, ColumnKind::Numeric},
            {u"Pay"_s, u"판매금액"_s, ColumnKind::Numeric},
            {u"Su2"_s, u"출고수량"_s, ColumnKind::Numeric}};
}

AnalysisStatement AnalysisSummarySql::Incentive(const QString& start, const QString& end, const QString& staff)
{
    // The words for kind and total are bound values too; source receives their placeholder names,
    // not the words.
    NamedValues v;
    v.Set(u"sDate"_s, start)
        .Set(u"eDate"_s, end)
        .Set(u"Damdang"_s, staff)
        .Set(u"prepaid"_s, u"정액"_s)
        .Set(u"deposit"_s, u"정액등록"_s)
        .Set(u"package"_s, u"선불등록"_s)
        .Set(u"treatment"_s, u"크리닉"_s)
        .Set(u"total"_s, u"합계"_s);
    // One select per source: its place in the list, the date shown, the
    // kind, the text and the amount, for rows of the period (by GDate) that
    // carry an incentive for the staff member.
    auto source = [](int order, const QString& table, const QString& shownDate, const QString& kind,
                     const QString& text, const QString& amount, const QString& extra) {
        // The numbers 1 to 4 fix the order of the sources in the list. The period is tested on
        // GDate for each source, whichever date is shown. The join to Gomast supplies the customer
        // name and ignores case in the customer number; a row without a matching customer drops
        // out. A NULL or zero incentive fails the "> 0" test.
        return u"SELECT %1 AS q, X.%2 AS Gdate, X.\"Gono\" AS Gono, G.\"Name\" AS Name, %3 AS Gjong, X.%4 AS "
               "ClinicName, X.%5 AS OutPay, X.\"DamdangPay\" AS DamdangPay FROM %6 X, \"Gomast\" G WHERE "
               "(%7 >= :sDate AND %7 <= :eDate) AND X.\"Damdang\" = :Damdang AND X.\"DamdangPay\" > 0%8 AND "
               "(X.\"Gono\" = G.\"Gono\" COLLATE NOCASE)"_s.arg(QString::number(order), shownDate, kind, text, amount,
                                                                table, NoCase(u"X.\"GDate\""_s), extra);
    };
    const QStringList parts{
        source(1, u"\"Sales\""_s, u"\"GDate\""_s, u":deposit"_s, u"\"SangpumName\""_s, u"\"InPay\""_s,
               u" AND X.\"Gjong\" = :prepaid"_s),
        source(2, u"\"Registry\""_s, u"\"GDate\""_s, u":package"_s, u"\"ClinicName\""_s, u"\"OutPay\""_s, {}),
        // A used-up package is listed in the period of its last use, with the
        // day it was sold.
        source(3, u"\"UsedRegistry\""_s, u"\"RDate\""_s, u":package"_s, u"\"ClinicName\""_s, u"\"OutPay\""_s, {}),
        source(4, u"\"Clinic\""_s, u"\"GDate\""_s, u":treatment"_s, u"\"ClinicName\""_s, u"\"OutPay\""_s, {})};
    // The common table expression lets the detail rows and the total draw on the same set. The
    // total row carries 9, above the source numbers 1 to 4, so the sort puts it last; q itself is
    // not in the output. An aggregate without GROUP BY returns one row even for empty input, so a
    // staff member without incentives still gets a total line with 0 and 0.
    const QString sql =
        u"WITH rows AS (%1) SELECT Gdate AS \"Gdate\", Gono AS \"Gono\", Name AS \"Name\", Gjong AS \"Gjong\", "
        "ClinicName AS \"ClinicName\", OutPay AS \"OutPay\", DamdangPay AS \"DamdangPay\" FROM ("
        "SELECT q, Gdate, Gono, Name, Gjong, ClinicName, OutPay, DamdangPay FROM rows UNION ALL "
        "SELECT 9, NULL, NULL, NULL, NULL, :total, %2, %3 FROM rows) ORDER BY q, Gdate"_s.arg(
            parts.join(u" UNION ALL "_s), Z(u"SUM(OutPay)"_s), Z(u"SUM(DamdangPay)"_s));
    AnalysisStatement st;
    st.sql = v.Expand(sql, st.values);
    return st;
}

std::vector<AnalysisColumn> AnalysisSummarySql::IncentiveColumns()
{
    // Same order as the outer SELECT of Incentive; the total word appears in the ClinicName
    // column, and the columns before it are NULL on that row.
    return {{u"Gdate"_s, u"월일"_s, ColumnKind::Text},
            {u"Gono"_s, u"고객번호"_s, ColumnKind::Text},
            {u"Name"_s, u"고객성명"_s, ColumnKind::Text},
            {u"Gjong"_s, u"구분"_s, ColumnKind::Text},
            {u"ClinicName"_s, u"내 용"_s, ColumnKind::Text},
            {u"OutPay"_s, u"금액"_s, ColumnKind::Numeric},
            {u"DamdangPay"_s, u"인센티브"_s, ColumnKind::Numeric}};
}

}  // namespace velmira
