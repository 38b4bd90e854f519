/*
 * Fills a new database with a small shop and gives the analysis tests short ways to insert rows,
 * build a request and read a column back as text. SetUp opens the database first, because dm()
 * dereferences what that call returns, and then sends its rows through InsertRow. Visits, sales,
 * packages and reservations lie on both sides of the edges of March 2024, the period Request uses
 * by default. Tests compare against these exact rows, so changing a date or amount here can change
 * what they expect.
 */
#include "AnalysisFixture.h"

#include "core/db/Dm.h"
#include "core/db/SqlDialect.h"

using namespace Qt::StringLiterals;

namespace velmira::test {

// Table and field names are quoted into the statement because a placeholder can stand only for a
// value. The values are bound instead, which is how a name containing both kinds of quote reaches
// the table unchanged.
void InsertRow(Dm& dm, const QString& table, const QVariantMap& values)
{
    QStringList columns, marks;
    QVariantList bound;
    // One pass fills all three lists, so the nth column, mark and value belong together. A map
    // with Code and Name gives two quoted names, "?, ?" and two bound values, in key order.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << SqlDialect::Quote(it.key());
        marks << u"?"_s;
        bound << it.value();
    }
    dm.Run(
        u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(SqlDialect::Quote(table), columns.join(u", "_s), marks.join(u", "_s)),
        bound);
}

AnalysisRequest Request(int item, const QString& start, const QString& end)
{
    AnalysisRequest r;
    r.item = item;
    r.startDate = start;
    r.endDate = end;
    return r;
}

// The field must name a column of the rows, since its index picks both the value and the column
// that formats it. The texts keep the order in which the rows are walked.
QStringList ColumnTexts(const AnalysisRows& rows, const QString& field)
{
    const int i = rows.ColumnIndex(field);
    EXPECT_GE(i, 0) << field.toStdString();
    QStringList texts;
    rows.Walk([&](const QVariantList& row) {
        texts << rows.Columns()[size_t(i)].DisplayText(row.value(i));
        return true;
    });
    return texts;
}

void AnalysisFixture::SetUp()
{
    db = home.Open();
    Dm& d = dm();
    // The address fields are built from the number and name, so a value shows which customer and
    // which field it came from: 00003 gets Post1 "H-00003" and Post2 "W-00003".
    auto customer = [&](const QString& gono, const QString& name, const QString& juno, int nai, const QVariant& outpay,
                        const QString& dmyn, const QString& dmto) {
        InsertRow(d, u"Gomast"_s,
                  {{u"Gono"_s, gono},
                   {u"Name"_s, name},
                   {u"Juno"_s, juno},
                   {u"Nai"_s, nai},
                   {u"Outpay"_s, outpay},
                   {u"Dmyn"_s, dmyn},
                   {u"Dmto"_s, dmto},
                   {u"Post1"_s, u"H-"_s + gono},
                   {u"Juso11"_s, u"자택 "_s + name},
                   {u"Juso12"_s, u"자택2 "_s + gono},
                   {u"Post2"_s, u"W-"_s + gono},
                   {u"Juso21"_s, u"직장 "_s + name},
                   {u"Juso22"_s, u"직장2 "_s + gono},
                   {u"Memo"_s, u"비밀 메모"_s}});
    };
    // The four differ where results can go wrong: Juno with a hyphen, without one, too short and
    // null; a name with quotes; 00002 as the one who takes no mail; and 00004 with neither Outpay
    // nor Dmto.
    customer(u"00001"_s, u"김하나"_s, u"900101-2345678"_s, 37, 1000.0, u"발송함"_s, u"자택"_s);
    customer(u"00002"_s, u"O'Brien \"Q\""_s, u"9001012345678"_s, 37, 2000.0, u"발송안함"_s, u"자택"_s);
    customer(u"00003"_s, u"박셋"_s, u"12345"_s, 25, 3000.0, u"발송함"_s, u"직장"_s);
    customer(u"00004"_s, u"이넷"_s, QString(), 0, QVariant(), u"발송함"_s, QString());

    // GMonth is cut from the day, "2024-03-05" giving "2024-03", so the two cannot disagree.
    // OutPay and InPay get the same amount, so these rows cannot show which of them a query used.
    auto clinic = [&](const QString& gono, const QString& day, const QString& gjong, const QString& name, double pay,
                      const QString& payGubun) {
        InsertRow(d, u"Clinic"_s,
                  {{u"Gono"_s, gono},
                   {u"GDate"_s, day},
                   {u"GMonth"_s, day.left(7)},
                   {u"Gjong"_s, gjong},
                   {u"ClinicName"_s, name},
                   {u"OutPay"_s, pay},
                   {u"InPay"_s, pay},
                   {u"PayGubun"_s, payGubun},
                   {u"Damdang"_s, u"가영"_s}});
    };
    // Customer 00001 comes twice in March, which lets a test see whether customers are counted
    // once. The visit on 2024-03-31 falls on the last day of the default period and the one on
    // 2024-04-01 just after it.
    clinic(u"00001"_s, u"2024-03-05"_s, u"후불"_s, u"커트"_s, 10000, u"현금"_s);
    clinic(u"00001"_s, u"2024-03-20"_s, u"후불"_s, u"펌"_s, 50000, u"카드"_s);
    clinic(u"00003"_s, u"2024-03-10"_s, u"서비스"_s, u"드라이"_s, 0, u"서비스"_s);
    clinic(u"00004"_s, u"2024-03-31"_s, u"후불"_s, u"염색"_s, 70000, u"현금"_s);
    clinic(u"00002"_s, u"2024-04-01"_s, u"후불"_s, u"커트"_s, 10000, u"현금"_s);

    InsertRow(d, u"Sales"_s,
              {{u"Gono"_s, u"00003"_s},
               {u"GDate"_s, u"2024-03-11"_s},
               {u"Gjong"_s, u"판매"_s},
               {u"Code"_s, 1},
               {u"SangpumName"_s, u"샴푸"_s},
               {u"OutPay"_s, 15000.0},
               {u"Paygubun"_s, u"현금"_s}});
    InsertRow(d, u"Registry"_s,
              {{u"Gono"_s, u"00001"_s},
               {u"GDate"_s, u"2024-02-01"_s},
               {u"ClinicName"_s, u"10회권"_s},
               {u"PayGubun"_s, u"현금"_s}});
    // Used up in March (sold in January); used up in May (sold in March).
    InsertRow(d, u"UsedRegistry"_s,
              {{u"Gono"_s, u"00003"_s},
               {u"GDate"_s, u"2024-03-25"_s},
               {u"RDate"_s, u"2024-01-10"_s},
               {u"ClinicName"_s, u"5회권"_s}});
    InsertRow(d, u"UsedRegistry"_s,
              {{u"Gono"_s, u"00001"_s},
               {u"GDate"_s, u"2024-05-01"_s},
               {u"RDate"_s, u"2024-03-02"_s},
               {u"ClinicName"_s, u"8회권"_s}});

    auto product = [&](int code, const QString& name, double jaego, double jukjung) {
        InsertRow(
            d, u"Sangpum"_s,
            {{u"Code"_s, code}, {u"Name"_s, name}, {u"Jaego"_s, jaego}, {u"Jukjung"_s, jukjung}, {u"prnstatus"_s, 0}});
    };
    // Jaego is below, equal to and above Jukjung in turn: 5 against 10, 0 against 0, and 20
    // against 10.
    product(1, u"샴푸"_s, 5, 10);
    product(2, u"린스"_s, 0, 0);
    product(3, u"왁스"_s, 20, 10);
    InsertRow(d, u"Clinicstyle"_s, {{u"code"_s, 1}, {u"Name"_s, u"커트"_s}, {u"Pay"_s, 10000.0}});
    InsertRow(d, u"Clinicstyle"_s, {{u"code"_s, 2}, {u"Name"_s, u"펌"_s}, {u"Pay"_s, 50000.0}});
    InsertRow(d, u"Company"_s, {{u"Code"_s, 1}, {u"Sangho"_s, u"뷰티유통"_s}});
    InsertRow(d, u"Company"_s, {{u"Code"_s, 2}, {u"Sangho"_s, u"미용상사"_s}});
    InsertRow(d, u"SangpumIn"_s,
              {{u"GDate"_s, u"2024-03-03"_s},
               {u"Companycode"_s, 1},
               {u"CompanyName"_s, u"뷰티유통"_s},
               {u"SangpumName"_s, u"샴푸"_s},
               {u"Su"_s, 10}});
    // Both rows belong to product 3, one inside March and one in June, so a sum that ignores the
    // period gives 3 instead of 2.
    InsertRow(d, u"SangpumOut"_s, {{u"GDate"_s, u"2024-03-04"_s}, {u"Code"_s, 3}, {u"Su"_s, 2}});
    InsertRow(d, u"SangpumOut"_s, {{u"GDate"_s, u"2024-06-01"_s}, {u"Code"_s, 3}, {u"Su"_s, 1}});
    InsertRow(d, u"Yeyak"_s, {{u"Name"_s, u"김하나"_s}, {u"YDate"_s, u"2024-03-07"_s}});
    InsertRow(d, u"Yeyak"_s, {{u"Name"_s, u"박셋"_s}, {u"YDate"_s, u"2024-04-07"_s}});
}

}  // namespace velmira::test
