/*
 * Builds the fixed catalogue of analysis data sets: their columns, the fields a condition may
 * name, the base SQL and, for sets with recipients, the query for customers who take mail. Build
 * runs once behind All, and At, IndexOf and Texts read its result. At uses an index as a position,
 * so entries must be pushed in index order without gaps. Single-table sets draw their columns from
 * the schema, while joined sets name theirs in JoinColumn lists. Period ends and the mail flag
 * stay named parameters in the SQL, to be bound when a query runs.
 */
#include "core/analysis/AnalysisDataSet.h"

#include "core/analysis/AnalysisSummarySql.h"
#include "core/common/AppError.h"
#include "core/db/Schema.h"
#include "core/db/SqlDialect.h"

#include <map>
#include <set>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

const QString kSeparator = u"- - - - - - - - - - - -"_s;

ColumnKind KindOf(const FieldDef& f)
{
    switch (f.type) {
        case FieldType::Float:
        case FieldType::Integer:
        case FieldType::AutoInc:
            return ColumnKind::Numeric;
        case FieldType::Boolean:
            return ColumnKind::Boolean;
        default:
            // A field type without a case of its own counts as Text, so a new numeric type has to
            // be added above or its values are treated as texts.
            return ColumnKind::Text;
    }
}

// A period test on a text date column, in the collation of the date indexes
// so that they can serve it.
QString Period(const QString& column)
{
    // Both end days are included. The comparison is between texts, so it follows the calendar only
    // while the column and both parameters share one fixed-width form with the year first. The
    // outer parentheses let callers join the test to others with AND.
    return u"(%1 >= :sDate AND %1 <= :eDate)"_s.arg(SqlDialect::NoCase(column));
}

// Sets what the entries have in common; columns, fields, SQL and whereFirst are left to the
// caller. The three flags are plain booleans in the order conditions, recipients, period, and the
// compiler will not notice two of them swapped.
AnalysisDataSet Item(int index, const QString& text, AnalysisKind kind, bool conditions, bool recipients, bool period)
{
    AnalysisDataSet s;
    s.index = index;
    s.text = text;
    s.kind = kind;
    s.takesConditions = conditions;
    s.hasRecipients = recipients;
    s.usesPeriod = period;
    return s;
}

// A separator takes up an index like any other entry, because it holds a place in the list that At
// counts through. It refuses conditions, so Make throws for it.
AnalysisDataSet Separator(int index, const QString& text = kSeparator)
{
    return Item(index, text, AnalysisKind::Separator, false, false, false);
}

// Every field of one table in its layout order, with the data set's own
// captions; fields without one show their name.
void AddTableColumns(AnalysisDataSet& s, const QString& table, const std::map<QString, QString>& captions,
                     const std::set<QString>& hidden)
{
    const TableDef& t = Schema::Require(table);
    QStringList select;
    for (const FieldDef& f : t.fields) {
        // Skipped for the SELECT as well as for columns and fields, so that all three keep the
        // same order.
        if (f.type == FieldType::Blob)
            continue;
        const QString column = Schema::Quote(f.Name());
        auto caption = captions.find(f.Name().toLower());
        // Captions and Hidden store their names in lower case, hence the lowered lookups. The
        // masked flag is different: it goes to the field the schema spells exactly "Juno".
        AnalysisColumn c{f.Name(), caption == captions.end() ? QString() : caption->second, KindOf(f),
                         hidden.count(f.Name().toLower()) > 0, f.Name() == u"Juno"_s};
        s.columns.push_back(c);
        // Pairs the field name with the SQL text that stands for it: the quoted column here, the
        // column with its table alias in AddJoinColumns.
        s.fields.push_back(AnalysisField{f.Name(), column, c.kind});
        select << column;
    }
    // The statement ends after the table name. Entries that leave it like that set whereFirst; the
    // others append a WHERE of their own.
    s.baseSql = u"SELECT %1 FROM %2"_s.arg(select.join(u", "_s), Schema::Quote(t.Name()));
}

// A name that matches no field of the table raises no error. The misspelt entry is ignored and the
// column appears under its field name, since Title falls back to that when the caption is empty.
// If a name is listed twice, the later caption replaces the earlier one.
std::map<QString, QString> Captions(std::initializer_list<std::pair<const char*, const char*>> list)
{
    std::map<QString, QString> m;
    for (const auto& [field, caption] : list)
        m[QString::fromLatin1(field).toLower()] = QString::fromUtf8(caption);
    return m;
}

// As with the captions, a name without a matching field is ignored, and the column meant by it
// stays visible.
std::set<QString> Hidden(std::initializer_list<const char*> list)
{
    std::set<QString> s;
    for (const char* f : list)
        s.insert(QString::fromLatin1(f).toLower());
    return s;
}

// A column of a joined data set: the table alias, the field and its caption.
struct JoinColumn {
    // Must be a key of the tables map passed to AddJoinColumns, and the FROM text which the caller
    // appends must use the same alias.
    const char* alias;
    const char* field;
    const char* caption;
};

// Takes just the listed columns, in list order, and looks each one up in the schema for its
// spelling and kind. An unknown field throws while the catalogue is being built, so one wrong list
// makes every data set unavailable, not only its own. Field names must not repeat within a list,
// even under different aliases, because FindField returns the first match.
void AddJoinColumns(AnalysisDataSet& s, const std::map<QString, QString>& tables, const std::vector<JoinColumn>& list)
{
    QStringList select;
    for (const JoinColumn& j : list) {
        const QString alias = QString::fromLatin1(j.alias);
        const FieldDef* f = Schema::Require(tables.at(alias)).Field(QString::fromLatin1(j.field));
        if (!f)
            throw AppError(u"분석 항목의 열을 찾을 수 없습니다: %1"_s.arg(QString::fromLatin1(j.field)));
        // The alias is needed because both tables can have the field: "Gono" is in "Clinic" and in
        // "Gomast". The result column drops it again, so C."Gono" is returned as "Gono".
        const QString column = alias + u'.' + Schema::Quote(f->Name());
        s.columns.push_back(AnalysisColumn{f->Name(), QString::fromUtf8(j.caption), KindOf(*f), false, false});
        s.fields.push_back(AnalysisField{f->Name(), column, KindOf(*f)});
        select << column + u" AS "_s + Schema::Quote(f->Name());
    }
    // Left open after FROM: the caller has to append the tables with their aliases and the WHERE
    // that joins them.
    s.baseSql = u"SELECT %1 FROM "_s.arg(select.join(u", "_s));
}

// These rely on "Gomast" being joined under the alias G, as the four data sets that use
// WithCustomer do.
const std::vector<JoinColumn> kCustomerColumns{
    {"G", "Name", "성명"},        {"G", "Post1", "자택우편"}, {"G", "Juso11", "자택주소1"},
    {"G", "Juso12", "자택주소2"}, {"G", "Post2", "직장우편"}, {"G", "Juso21", "직장주소1"},
    {"G", "Juso22", "직장주소2"}, {"G", "Tel1", "전화번호"},  {"G", "Handphone", "이동전화"},
    {"G", "Email", "이메일"},     {"G", "Dmto", "발송처"},
};

// Works on its own copy of the list and puts the customer columns after the data set's own.
std::vector<JoinColumn> WithCustomer(std::vector<JoinColumn> list)
{
    list.insert(list.end(), kCustomerColumns.begin(), kCustomerColumns.end());
    return list;
}

// The recipients of a joined data set: its customers who take mail.
QString JoinRecipients(const QString& from, const QString& where)
{
    // A customer has one joined row per treatment, sale or package, so three treatments in a
    // period would give three equal rows; DISTINCT leaves one. The where text comes without the
    // word WHERE and is the one the base query uses, so that both start from the same rows.
    QStringList columns;
    for (const QString& c : {u"Gono"_s, u"Name"_s, u"Post1"_s, u"Juso11"_s, u"Juso12"_s, u"Post2"_s, u"Juso21"_s,
                             u"Juso22"_s, u"Tel1"_s, u"Handphone"_s, u"Email"_s, u"Dmto"_s})
        columns << u"G."_s + Schema::Quote(c);
    return u"SELECT DISTINCT %1 FROM %2 WHERE %3 AND (G.\"Dmyn\" = :mail)"_s.arg(columns.join(u", "_s), from, where);
}

// The placeholder takes the alias of the other table: with C it becomes (C."Gono" = G."Gono"
// COLLATE NOCASE). Customer numbers that differ only in the case of their letters therefore still
// join.
const QString kJoinGono = u"(%1.\"Gono\" = G.\"Gono\" COLLATE NOCASE)"_s;

std::vector<AnalysisDataSet> Build()
{
    std::vector<AnalysisDataSet> all;

    {  // 0 customers
        AnalysisDataSet s = Item(0, u"회원 등록 현황"_s, AnalysisKind::Query, true, true, false);
        s.whereFirst = true;
        AddTableColumns(s, u"Gomast"_s,
                        Captions({{"Gono", "고객번호"},
                                  {"Name", "성명"},
                                  {"NameEng", "영이름"},
                                  {"Juno", "주민등록번호"},
                                  {"BirthDay", "생일"},
                                  {"bEm", "양음(생)"},
                                  {"ybirthDay", "금년생일"},
                                  {"Sex", "성별"},
                                  {"Nai", "나이"},
                                  {"Post1", "자택우편"},
                                  {"Juso11", "자택주소1"},
                                  {"Juso12", "자택주소2"},
                                  {"Tel1", "자택전화"},
                                  {"Handphone", "휴대폰"},
                                  {"Post2", "직장우편"},
                                  {"Juso21", "직장주소1"},
                                  {"Juso22", "직장주소2"},
                                  {"Jikup", "직업"},
                                  {"Company", "직장명"},
                                  {"Jikwi", "직위"},
                                  {"Buseo", "부서"},
                                  {"Tel2", "직장전화"},
                                  {"Fax", "직장팩스"},
                                  {"VisitMotive", "방문동기"},
                                  {"Chuimi", "취미"},
                                  {"Incount", "방문횟수"},
                                  {"Outpay", "매출금액"},
                                  {"MiPay", "미수금액"},
                                  {"BonusJanPay", "적립금액"},
                                  {"FirstDate", "등록일"},
                                  {"LastDate", "최종방문일"},
                                  {"Dmyn", "발송여부"},
                                  {"Dmto", "발송처"},
                                  {"MarryDay", "기념일"},
                                  {"mEm", "양음(기)"},
                                  {"yMarryday", "금년기념"},
                                  {"Damdang", "담당자"},
                                  {"Email", "이메일"}}),
                        Hidden({"No", "Memo", "Imgpath"}));
        // Selects the same twelve columns in the same order as JoinRecipients, so recipient rows
        // have one layout whatever the data set. DISTINCT is not needed, as no join multiplies the
        // customers.
        s.recipientSql =
            u"SELECT \"Gono\", \"Name\", \"Post1\", \"Juso11\", \"Juso12\", \"Post2\", \"Juso21\", \"Juso22\", "
            "\"Tel1\", \"Handphone\", \"Email\", \"Dmto\" FROM \"Gomast\" WHERE (\"Dmyn\" = :mail)"_s;
        // The order is kept apart from the SQL, which ends inside its WHERE, so further tests can
        // still be added with AND before the sorting.
        s.recipientOrder = u"\"Gono\""_s;
        all.push_back(s);
    }
    {  // 1 treatment catalogue
        AnalysisDataSet s = Item(1, u"크리닉 프로그램"_s, AnalysisKind::Query, true, false, false);
        s.whereFirst = true;
        AddTableColumns(s, u"Clinicstyle"_s,
                        Captions({{"code", "코드"},
                                  {"Name", "크리닉명"},
                                  {"Pay", "금액"},
                                  {"Su", "횟수"},
                                  {"SetPay", "금액/회"},
                                  {"Damdang", "인센티브"}}),
                        Hidden({"No"}));
        all.push_back(s);
    }
    // Shared by entries 2 and 17, which show the same columns of "Sangpum" and differ in the rows
    // they pick.
    const auto productCaptions = Captions({{"Code", "코드"},
                                           {"BarCode", "바코드"},
                                           {"Name", "상품명"},
                                           {"OutPay", "판매가"},
                                           {"LastInPay", "입고가"},
                                           {"Jaego", "재고"},
                                           {"Jukjung", "적정재고"}});
    {  // 2 products
        AnalysisDataSet s = Item(2, u"상품 등록 현황"_s, AnalysisKind::Query, true, false, false);
        s.whereFirst = true;
        AddTableColumns(s, u"Sangpum"_s, productCaptions, Hidden({"prnstatus"}));
        all.push_back(s);
    }
    {  // 3 suppliers
        AnalysisDataSet s = Item(3, u"거래처 등록 현황"_s, AnalysisKind::Query, true, false, false);
        s.whereFirst = true;
        AddTableColumns(s, u"Company"_s,
                        Captions({{"Code", "코드"},
                                  {"Sangho", "상호"},
                                  {"SaNo", "사업자등록번호"},
                                  {"Name", "대표성명"},
                                  {"Tel", "전화번호"},
                                  {"Fax", "팩스번호"},
                                  {"Damdang", "담당자"},
                                  {"HandPhone", "이동전화"},
                                  {"JanPay", "결제잔액"}}),
                        Hidden({"No"}));
        all.push_back(s);
    }
    all.push_back(Separator(4));
    {  // 5 treatments in the period
        AnalysisDataSet s = Item(5, u"기간 크리닉 현황"_s, AnalysisKind::Query, true, true, true);
        AddJoinColumns(s, {{u"C"_s, u"Clinic"_s}, {u"G"_s, u"Gomast"_s}},
                       WithCustomer({{"C", "Gono", "번호"},
                                     {"C", "GDate", "시술일"},
                                     {"C", "Gjong", "구분"},
                                     {"C", "ClinicName", "크리닉명"},
                                     {"C", "OutPay", "금액"},
                                     {"C", "InPay", "입금액"},
                                     {"C", "MiPay", "미수금액"},
                                     {"C", "BonusPoint", "적립금액"},
                                     {"C", "PayGubun", "결제"},
                                     {"C", "Damdang", "담당자"},
                                     {"C", "DamdangPay", "인센티브"},
                                     {"C", "Bigo", "비고"}}));
        // One text serves the list and its recipients, so a change to it reaches both. Without the
        // join test every treatment would be paired with every customer.
        const QString where = Period(u"C.\"GDate\""_s) + u" AND "_s + kJoinGono.arg(u"C"_s);
        s.baseSql += u"\"Clinic\" C, \"Gomast\" G WHERE "_s + where;
        s.recipientSql = JoinRecipients(u"\"Clinic\" C, \"Gomast\" G"_s, where);
        s.recipientOrder = u"G.\"Gono\""_s;
        all.push_back(s);
    }
    {  // 6 product sales in the period
        AnalysisDataSet s = Item(6, u"기간 상품 판매 현황"_s, AnalysisKind::Query, true, true, true);
        AddJoinColumns(s, {{u"S"_s, u"Sales"_s}, {u"G"_s, u"Gomast"_s}},
                       WithCustomer({{"S", "Gono", "고객번호"},
                                     {"S", "GDate", "판매일"},
                                     {"S", "Gjong", "구분"},
                                     {"S", "SangpumName", "상품명"},
                                     {"S", "OutPay", "판매금액"},
                                     {"S", "InPay", "입금액"},
                                     {"S", "MiPay", "미수금액"},
                                     {"S", "BonusPoint", "적립금액"},
                                     {"S", "Paygubun", "입금구분"},
                                     {"S", "Damdang", "담당자"},
                                     {"S", "Damdangpay", "인센티브"}}));
        const QString where = Period(u"S.\"GDate\""_s) + u" AND "_s + kJoinGono.arg(u"S"_s);
        s.baseSql += u"\"Sales\" S, \"Gomast\" G WHERE "_s + where;
        // A customer with two sales in the period fills two rows of the list but appears once
        // here.
        s.recipientSql = JoinRecipients(u"\"Sales\" S, \"Gomast\" G"_s, where);
        s.recipientOrder = u"G.\"Gono\""_s;
        all.push_back(s);
    }
    {  // 7 supplier ledger in the period
        AnalysisDataSet s = Item(7, u"기간 상품 입고 현황"_s, AnalysisKind::Query, true, false, true);
        AddTableColumns(s, u"SangpumIn"_s,
                        Captions({{"GDate", "입고일"},
                                  {"CompanyName", "거개처"},
                                  {"SangpumCode", "상품코드"},
                                  {"BarCode", "바코드"},
                                  {"SangpumName", "상품명"},
                                  {"Su", "수량"},
                                  {"Danga", "단가"},
                                  {"SumPay", "합계"}}),
                        Hidden({"No", "GMonth", "Companycode"}));
        // The statement now has its WHERE, so whereFirst is not set here and a condition has to be
        // joined on with AND.
        s.baseSql += u" WHERE "_s + Period(u"\"GDate\""_s);
        all.push_back(s);
    }
    {  // 8 store issues in the period
        AnalysisDataSet s = Item(8, u"기간 상품 출고 현황"_s, AnalysisKind::Query, true, false, true);
        AddTableColumns(s, u"SangpumOut"_s,
                        Captions({{"GDate", "출고일"},
                                  {"Code", "상품코드"},
                                  {"BarCode", "바코드"},
                                  {"SangpumName", "상품명"},
                                  {"Su", "수량"}}),
                        Hidden({"No", "GMonth"}));
        s.baseSql += u" WHERE "_s + Period(u"\"GDate\""_s);
        all.push_back(s);
    }
    {  // 9 product movement
        AnalysisDataSet s = Item(9, u"기간 상품별 출고/판매 현황"_s, AnalysisKind::ProductMovement, false, false, true);
        // Only the columns are filled in: fields and baseSql stay empty. That fits the conditions
        // flag being off, since Make then throws before it looks for a field.
        s.columns = AnalysisSummarySql::ProductMovementColumns();
        all.push_back(s);
    }
    all.push_back(Separator(10));
    // Common to entries 11 and 12. The customer number and the dates are left out because the two
    // entries caption their dates differently.
    const std::vector<JoinColumn> packageColumns{
        {"R", "ClinicName", "크리닉명"}, {"R", "OutCnt", "등록횟수"}, {"R", "JanCnt", "잔여횟수"},
        {"R", "OutPay", "등록금액"},     {"R", "InPay", "입금액"},    {"R", "MiPay", "미수금액"},
        {"R", "PayGubun", "입금구분"},   {"R", "Damdang", "담당자"},  {"R", "Damdangpay", "인센티브"}};
    {  // 11 running packages
        AnalysisDataSet s = Item(11, u"등록 크리닉 잔여 현황"_s, AnalysisKind::Query, true, true, false);
        std::vector<JoinColumn> list{{"R", "Gono", "번호"}, {"R", "GDate", "등록일"}};
        list.insert(list.end(), packageColumns.begin(), packageColumns.end());
        AddJoinColumns(s, {{u"R"_s, u"Registry"_s}, {u"G"_s, u"Gomast"_s}}, WithCustomer(list));
        // Without a period the join is the whole test, so each package in "Registry" that has a
        // matching customer is listed.
        const QString where = kJoinGono.arg(u"R"_s);
        s.baseSql += u"\"Registry\" R, \"Gomast\" G WHERE "_s + where;
        s.recipientSql = JoinRecipients(u"\"Registry\" R, \"Gomast\" G"_s, where);
        s.recipientOrder = u"G.\"Gono\""_s;
        all.push_back(s);
    }
    {  // 12 packages used up in the period (by the day they were used up)
        AnalysisDataSet s = Item(12, u"등록 크리닉 만료 현황"_s, AnalysisKind::Query, true, true, true);
        // "GDate" changes its meaning between the two tables: entry 11 shows it as the
        // registration day, here it is the day of expiry and "RDate" holds the registration. The
        // period test below therefore selects by expiry.
        std::vector<JoinColumn> list{{"R", "Gono", "번호"}, {"R", "GDate", "만료일"}, {"R", "RDate", "등록일"}};
        list.insert(list.end(), packageColumns.begin(), packageColumns.end());
        AddJoinColumns(s, {{u"R"_s, u"UsedRegistry"_s}, {u"G"_s, u"Gomast"_s}}, WithCustomer(list));
        const QString where = Period(u"R.\"GDate\""_s) + u" AND "_s + kJoinGono.arg(u"R"_s);
        s.baseSql += u"\"UsedRegistry\" R, \"Gomast\" G WHERE "_s + where;
        s.recipientSql = JoinRecipients(u"\"UsedRegistry\" R, \"Gomast\" G"_s, where);
        s.recipientOrder = u"G.\"Gono\""_s;
        all.push_back(s);
    }
    // The added space makes this text differ from the other separators. IndexOf compares exactly,
    // so without the space it would answer 4 for this entry.
    all.push_back(Separator(13, kSeparator + u' '));
    {  // 14 customers per age
        AnalysisDataSet s = Item(14, u"연령별 고객수"_s, AnalysisKind::Query, false, false, false);
        // Written by hand, because the names are aliases made in the SELECT and no schema field
        // stands behind them. Names and order have to match the statement below.
        s.columns = {AnalysisColumn{u"나이"_s, {}, ColumnKind::Numeric},
                     AnalysisColumn{u"고객수"_s, {}, ColumnKind::Numeric}};
        // A null age fails the comparison with :zero, so customers without an age are in no group.
        // After that, count("Nai") equals the number of customers in the group.
        s.baseSql =
            u"SELECT \"Nai\" AS \"나이\", count(\"Nai\") AS \"고객수\" FROM \"Gomast\" WHERE (\"Nai\" >= :zero) "
            "GROUP BY \"Nai\" ORDER BY \"Nai\""_s;
        all.push_back(s);
    }
    {  // 15 incentives of one staff member
        // The two spaces are part of the text, and a caller of IndexOf has to pass both.
        AnalysisDataSet s = Item(15, u"담당자 인센티브  합계"_s, AnalysisKind::StaffIncentive, false, false, true);
        s.columns = AnalysisSummarySql::IncentiveColumns();
        all.push_back(s);
    }
    {  // 16 reservations in the period
        AnalysisDataSet s = Item(16, u"고객 예약 현황"_s, AnalysisKind::Query, true, false, true);
        AddTableColumns(s, u"Yeyak"_s,
                        Captions({{"Name", "성명"},
                                  {"Tel", "전화번호"},
                                  {"Handphone", "이동전화"},
                                  {"GDate", "접수일"},
                                  {"ClinicName", "크리닉명"},
                                  {"Damdang", "담당자"},
                                  {"yDate", "예약일"},
                                  {"yTime", "예약시간"},
                                  {"yWeek", "요일"},
                                  {"bigo", "비고"}}),
                        Hidden({"No"}));
        // The period runs over the day of the appointment, not over "GDate", the day the booking
        // was taken: one taken in March for April belongs to April.
        s.baseSql += u" WHERE "_s + Period(u"\"YDate\""_s);
        all.push_back(s);
    }
    {  // 17 products below their minimum stock
        AnalysisDataSet s = Item(17, u"적정재고 미달상품"_s, AnalysisKind::Query, true, false, false);
        AddTableColumns(s, u"Sangpum"_s, productCaptions, Hidden({"prnstatus"}));
        // The test is strict: a stock of 5 with a minimum of 5 is not listed, a stock of 4 is. A
        // null in either column also leaves the product out.
        s.baseSql += u" WHERE (\"Jaego\" < \"Jukjung\")"_s;
        all.push_back(s);
    }
    all.push_back(Separator(18));
    {  // 19, 20 sales by day and by month
        AnalysisDataSet s = Item(19, u"일별 매출 합계"_s, AnalysisKind::DailySales, false, false, true);
        s.columns = AnalysisSummarySql::SalesColumns(false);
        all.push_back(s);
        AnalysisDataSet m = Item(20, u"월별 매출 합계"_s, AnalysisKind::MonthlySales, false, false, true);
        m.columns = AnalysisSummarySql::SalesColumns(true);
        all.push_back(m);
    }
    return all;
}

}  // namespace

// Ignores case and returns null for an unknown name. The pointer leads into this set's own vector,
// so it lasts only while the set is neither changed nor destroyed.
const AnalysisField* AnalysisDataSet::FindField(const QString& field) const
{
    for (const AnalysisField& f : fields)
        if (f.field.compare(field, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const std::vector<AnalysisDataSet>& AnalysisDataSets::All()
{
    // Initialised once, on the first call; if Build throws, the next call tries again. Build reads
    // constants at namespace scope in this file, so the first call must not come from the static
    // initialisation of another file.
    static const std::vector<AnalysisDataSet> all = Build();
    return all;
}

const AnalysisDataSet& AnalysisDataSets::At(int index)
{
    // The range is checked against Count alone, so Count must agree with what Build pushes:
    // indexes 0 to 20, which makes 21 entries.
    if (index < 0 || index >= Count)
        throw AppError(u"분석 항목 번호가 올바르지 않습니다: %1"_s.arg(index));
    return All()[size_t(index)];
}

int AnalysisDataSets::IndexOf(const QString& text)
{
    // Returns the first match. Separators 4, 10 and 18 share one text, so looking it up gives 4;
    // an unknown text gives -1, which At rejects.
    for (const AnalysisDataSet& s : All())
        if (s.text == text)
            return s.index;
    return -1;
}

QStringList AnalysisDataSets::Texts()
{
    // Separators are included, so the position of a text in this list is also the index At
    // expects.
    QStringList texts;
    for (const AnalysisDataSet& s : All())
        texts << s.text;
    return texts;
}

}  // namespace velmira
