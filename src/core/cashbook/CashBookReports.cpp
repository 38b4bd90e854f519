/*
 * Builds the three printed reports of the cash book for a period: the book itself, totals by
 * account, and a ledger grouped by account. Each builder first checks the period, then lays out a
 * ReportDefinition in millimetres, reads its lines into plain value rows, and returns both as a
 * PreparedReport. Layout and data meet through field names alone: a name used in a report item has
 * to appear in the field list given to ReportListRows, and that list has to follow the order of
 * the values in each row.
 */
#include "core/cashbook/CashBookReports.h"

#include "core/cashbook/CashBook.h"
#include "core/cashbook/CashBookView.h"
#include "core/common/AppError.h"
#include "core/db/Dm.h"
#include "core/db/Schema.h"
#include "core/db/SqlBuilder.h"
#include "core/db/SqlDialect.h"
#include "core/reports/ReportListRows.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace velmira {

namespace {

// Format for detail amounts and report-wide sums; kSubtotal is used for the group sums of the
// ledger.
const QString kMoney = u",0;-,0"_s;
const QString kSubtotal = u"###,###"_s;
// The column widths of each report add up to this, for example 22+16+26+48+26+26+26 = 190 in
// CashBookList. Widening one column means narrowing another, or the list runs past the rules drawn
// at this width.
constexpr double kWidthMm = 190;
constexpr double kLineMm = 6;

// One column of a report's list. A null field gives a head with no detail item below it. The width
// includes a 1 mm margin on each side, and money selects right alignment and the kMoney format.
struct Column {
    const char16_t* head;
    const char* field;
    double widthMm;
    bool money;
};

// Called before any layout or query, so a malformed day or a reversed period ends in PeriodMessage
// without touching the database.
void RequirePeriod(const QString& first, const QString& last)
{
    if (!CashBook::IsPeriod(first, last))
        throw AppError(CashBook::PeriodMessage);
}

// Column heads between two rules, and the detail fields under them.
template <size_t N>
void AddColumns(ReportDefinition& d, const Column (&columns)[N], double startMm = 0)
{
    // Running left edge of the columns. In CashBookList the first column is 22 wide, so its box
    // starts at 1 and is 20 wide, and the second column starts at 22.
    double x = startMm;
    // One millimetre more than a line, which leaves a gap between the lower rule at 6 mm and the
    // first detail line.
    d.columnHeader.heightMm = kLineMm + 1;
    d.detail.heightMm = kLineMm;
    for (const Column& c : columns) {
        // Head and detail field share this box, so the two stay aligned when a width changes.
        const QRectF box = Mm(x + 1, 0.5, c.widthMm - 2, kLineMm - 1);
        const ReportAlign align = c.money ? ReportAlign::Right : ReportAlign::Left;
        d.columnHeader.items.push_back(ReportItem::Text(box, QString::fromUtf16(c.head))
                                           .Aligned(c.money ? ReportAlign::Right : ReportAlign::Center)
                                           .Styled(ReportStyle::Bold));
        if (c.field)
            d.detail.items.push_back(ReportItem::Field(box, QString::fromLatin1(c.field), c.money ? kMoney : QString())
                                         .Aligned(align)
                                         .Fitted(ReportFit::Shrink));
        x += c.widthMm;
    }
    d.columnHeader.items.push_back(ReportItem::Line(Mm(0, 0, kWidthMm, 0)));
    d.columnHeader.items.push_back(ReportItem::Line(Mm(0, kLineMm, kWidthMm, 0)));
}

// A title with the day it is printed under it.
void AddTitle(ReportBand& band, const QString& title, double widthMm)
{
    band.items.push_back(
        ReportItem::Text(Mm(0, 2, widthMm, 10), title).Aligned(ReportAlign::Center).Styled(ReportStyle::Title));
    band.items.push_back(ReportItem::PrintDate(Mm(0, 13, widthMm, 5), u"출력일 : %1"_s).Aligned(ReportAlign::Center));
}

// The four boxes the people who check the book sign in.
void AddSignOffBoxes(ReportBand& band)
{
    const QString heads[] = {u"담당"_s, u"과장"_s, u"부장"_s, u"사장"_s};
    constexpr double boxMm = 18, headMm = 6, heightMm = 20;
    // The boxes are set against the right edge: 190 - 4 * 18 = 118. CashBookList gives its title
    // 190 - 76 = 114 mm, which leaves 4 mm between title and boxes; changing the box width or
    // number means changing that 76 too.
    double x = kWidthMm - 4 * boxMm;
    for (const QString& head : heads) {
        band.items.push_back(ReportItem::Frame(Mm(x, 0, boxMm, heightMm)));
        band.items.push_back(ReportItem::Line(Mm(x, headMm, boxMm, 0)));
        band.items.push_back(ReportItem::Text(Mm(x, 0.5, boxMm, headMm - 1), head).Aligned(ReportAlign::Center));
        x += boxMm;
    }
}

// The name has to come back without a table prefix, since InPeriod and AccountLedger put an alias
// in front of it. Going through Schema ties the SQL to the declared tables instead of to names
// written out by hand.
QString TableColumn(const char* table, const char* field)
{
    return SqlBuilder::Column(Schema::Require(QString::fromLatin1(table)), QString::fromLatin1(field));
}

// The alias includes its dot, as in "a.", and is empty for a query on the table alone. The two
// placeholders take first and last in that order, and both days belong to the period. Days are
// text in the form YYYY-MM-DD, so text order is day order.
QString InPeriod(const QString& alias)
{
    return SqlDialect::NoCase(alias + TableColumn("Account", "GDate")) + u" BETWEEN ? AND ?"_s;
}

}  // namespace

PreparedReport CashBookReports::Build(Dm& dm, Kind kind, const QString& first, const QString& last)
{
    // The ledger is returned after the switch, so the function ends in a return whatever value
    // kind holds.
    switch (kind) {
        case Kind::CashBook:
            return CashBookList(dm, first, last);
        case Kind::AccountTotals:
            return AccountTotals(dm, first, last);
        case Kind::AccountLedger:
            break;
    }
    return AccountLedger(dm, first, last);
}

PreparedReport CashBookReports::CashBookList(Dm& dm, const QString& first, const QString& last)
{
    RequirePeriod(first, last);
    static constexpr Column kColumns[] = {
        {u"년월일", "GDate", 22, false},       {u"계정코드", "GaejungCode", 16, false},
        {u"계정명", "GaejungName", 26, false}, {u"내용", "InOutText", 48, false},
        {u"수입", "Inpay", 26, true},          {u"지출", "Outpay", 26, true},
        {u"잔금", "Janpay", 26, true},
    };
    ReportDefinition d;
    d.title = u"현금출납부"_s;
    d.titleBand.heightMm = 24;
    AddTitle(d.titleBand, u"현 금   출 납 부"_s, kWidthMm - 76);
    AddSignOffBoxes(d.titleBand);
    AddColumns(d, kColumns);

    std::vector<QVariantList> rows;
    // Added up from the same lines that are printed, so the totals cannot differ from the list
    // above them.
    Won income, expense;
    for (const CashLine& l : CashBookView::List(dm, first, last)) {
        rows.push_back({l.gDate, l.gaejungCode, l.gaejungName, l.inOutText, double(l.inpay.Value()),
                        double(l.outpay.Value()), double(l.janpay.Value())});
        income += l.inpay;
        expense += l.outpay;
    }

    d.summary.heightMm = kLineMm + 3;
    d.summary.items.push_back(ReportItem::Line(Mm(0, 0, kWidthMm, 0)));
    d.summary.items.push_back(
        ReportItem::Counter(Mm(1, 1.5, 30, kLineMm - 1), ReportWide, u"총 %1 건"_s).Styled(ReportStyle::Bold));
    // The third sum is the period's income less its expense, not the running balance. With 1000 in
    // the book before the period, 500 in and 200 out, it shows 300 while the last line's Janpay is
    // 1300.
    const struct {
        QString label;
        Won amount;
    } sums[] = {{u"수입합계:"_s, income}, {u"지출합계:"_s, expense}, {u"잔금합계:"_s, income - expense}};
    // Each label and amount pair takes 48 mm of a 52 mm step, so the pairs start at 34, 86 and 138
    // and the last one ends at 186, inside the 190 mm line.
    double x = 34;
    for (const auto& s : sums) {
        d.summary.items.push_back(ReportItem::Text(Mm(x, 1.5, 20, kLineMm - 1), s.label).Styled(ReportStyle::Bold));
        d.summary.items.push_back(ReportItem::Text(Mm(x + 20, 1.5, 28, kLineMm - 1), s.amount.Text())
                                      .Aligned(ReportAlign::Right)
                                      .Styled(ReportStyle::Bold));
        x += 52;
    }
    // Same order as the values pushed into each row above.
    const QStringList fields{u"GDate"_s, u"GaejungCode"_s, u"GaejungName"_s, u"InOutText"_s,
                             u"Inpay"_s, u"Outpay"_s,      u"Janpay"_s};
    return {std::move(d), std::make_unique<ReportListRows>(fields, std::move(rows))};
}

PreparedReport CashBookReports::AccountTotals(Dm& dm, const QString& first, const QString& last)
{
    RequirePeriod(first, last);
    static constexpr Column kColumns[] = {
        {u"계정코드", "GaejungCode", 24, false}, {u"계정명", "GaejungName", 52, false},
        {u"수입금액", "Inpay", 38, true},        {u"지출금액", "Outpay", 38, true},
        {u"잔여금액", "Rest", 38, true},
    };
    ReportDefinition d;
    d.title = u"계정별 합계"_s;
    d.titleBand.heightMm = 22;
    AddTitle(d.titleBand, d.title, kWidthMm);
    AddColumns(d, kColumns);

    const QString code = TableColumn("Account", "GaejungCode"), name = TableColumn("Account", "GaejungName");
    const QString sums = u"%1, %2, sum(%3), sum(%4)"_s.arg(code, name, TableColumn("Account", "Inpay"),
                                                           TableColumn("Account", "Outpay"));
    // Grouped by code and name together, because a line holds its own copy of the name: a code
    // booked under two names gives two rows, and the count in the summary counts both. Summary
    // lines left by deleted periods are included here, unlike in AccountLedger.
    QSqlQuery q = dm.Run(SqlBuilder::SelectValue(Schema::Require(u"Account"_s), sums, InPeriod({}),
                                                 u"GROUP BY %1, %2 ORDER BY %1, %2"_s.arg(code, name)),
                         {first, last});
    std::vector<QVariantList> rows;
    while (q.next()) {
        // Column positions follow the select list: code, name, income, expense. The rest is worked
        // out here rather than in SQL.
        const Won in = Won::FromStored(q.value(2)), out = Won::FromStored(q.value(3));
        rows.push_back({q.value(0).toString(), q.value(1).toString(), double(in.Value()), double(out.Value()),
                        double((in - out).Value())});
    }
    q.finish();

    d.summary.heightMm = kLineMm + 3;
    d.summary.items.push_back(ReportItem::Line(Mm(0, 0, kWidthMm, 0)));
    d.summary.items.push_back(
        ReportItem::Counter(Mm(1, 1.5, 74, kLineMm - 1), ReportWide, u"총 %1 건입니다."_s).Styled(ReportStyle::Bold));
    // The first two columns take 24 + 52 = 76 mm, so each sum lands under its own 38 mm money
    // column, with the same 1 mm margin as the detail box.
    double x = 76;
    for (const char* field : {"Inpay", "Outpay", "Rest"}) {
        d.summary.items.push_back(
            ReportItem::Sum(Mm(x + 1, 1.5, 36, kLineMm - 1), QString::fromLatin1(field), ReportWide, kMoney)
                .Aligned(ReportAlign::Right)
                .Styled(ReportStyle::Bold));
        x += 38;
    }
    const QStringList fields{u"GaejungCode"_s, u"GaejungName"_s, u"Inpay"_s, u"Outpay"_s, u"Rest"_s};
    return {std::move(d), std::make_unique<ReportListRows>(fields, std::move(rows))};
}

PreparedReport CashBookReports::AccountLedger(Dm& dm, const QString& first, const QString& last)
{
    RequirePeriod(first, last);
    static constexpr Column kColumns[] = {
        {u"번호", nullptr, 14, false}, {u"년월일", "GDate", 26, false}, {u"내용", "InOutText", 70, false},
        {u"수입", "Inpay", 40, true},  {u"지출", "Outpay", 40, true},
    };
    ReportDefinition d;
    d.title = u"계정별 원장"_s;
    // The title goes into the page header here, while the other two reports put it in the title
    // band.
    d.pageHeader.heightMm = 22;
    AddTitle(d.pageHeader, d.title, kWidthMm);
    AddColumns(d, kColumns);
    // Fills the number column, which has a null field and so got no detail item from AddColumns.
    // It uses scope 0, like the count and sums in the group footer, whereas the summary uses
    // ReportWide.
    d.detail.items.insert(d.detail.items.begin(),
                          ReportItem::Counter(Mm(1, 0.5, 12, kLineMm - 1), 0).Aligned(ReportAlign::Right));

    ReportGroup group;
    // A new group starts when this field changes from one row to the next, so the query has to
    // deliver the lines of one code together; its ORDER BY starts with the code for that reason.
    group.keyField = u"GaejungCode"_s;
    group.header.heightMm = kLineMm + 2;
    group.header.items = {
        ReportItem::Text(Mm(1, 1.5, 20, kLineMm - 1), u"계정코드:"_s).Styled(ReportStyle::Bold),
        ReportItem::Field(Mm(21, 1.5, 20, kLineMm - 1), u"GaejungCode"_s).Styled(ReportStyle::Bold),
        ReportItem::Text(Mm(45, 1.5, 18, kLineMm - 1), u"계정명:"_s).Styled(ReportStyle::Bold),
        ReportItem::Field(Mm(63, 1.5, 80, kLineMm - 1), u"GaejungName"_s).Styled(ReportStyle::Bold),
    };
    group.footer.heightMm = kLineMm + 3;
    // The text boxes and sums sit at the same horizontal positions as in the summary below, so
    // subtotals and grand totals line up down the page.
    group.footer.items = {
        ReportItem::Line(Mm(0, 0.5, kWidthMm, 0)),
        ReportItem::Text(Mm(1, 1.5, 14, kLineMm - 1), u"소계"_s).Styled(ReportStyle::Bold),
        ReportItem::Counter(Mm(15, 1.5, 40, kLineMm - 1), 0, u" 총 %1 건 입니다."_s),
        ReportItem::Text(Mm(70, 1.5, 20, kLineMm - 1), u"수입소계"_s),
        ReportItem::Sum(Mm(90, 1.5, 30, kLineMm - 1), u"Inpay"_s, 0, kSubtotal).Aligned(ReportAlign::Right),
        ReportItem::Text(Mm(130, 1.5, 20, kLineMm - 1), u"지출소계"_s),
        ReportItem::Sum(Mm(150, 1.5, 39, kLineMm - 1), u"Outpay"_s, 0, kSubtotal).Aligned(ReportAlign::Right),
    };
    d.groups.push_back(group);

    d.summary.heightMm = kLineMm + 4;
    d.summary.items = {
        ReportItem::Line(Mm(0, 0.5, kWidthMm, 0)),
        ReportItem::Line(Mm(0, 1.2, kWidthMm, 0)),
        ReportItem::Text(Mm(1, 2.5, 14, kLineMm - 1), u"총계"_s).Styled(ReportStyle::Bold),
        ReportItem::Counter(Mm(15, 2.5, 40, kLineMm - 1), ReportWide, u"총 %1 건 입니다."_s).Styled(ReportStyle::Bold),
        ReportItem::Text(Mm(70, 2.5, 20, kLineMm - 1), u"수입합계"_s).Styled(ReportStyle::Bold),
        ReportItem::Sum(Mm(90, 2.5, 30, kLineMm - 1), u"Inpay"_s, ReportWide, kMoney)
            .Aligned(ReportAlign::Right)
            .Styled(ReportStyle::Bold),
        ReportItem::Text(Mm(130, 2.5, 20, kLineMm - 1), u"지출합계"_s).Styled(ReportStyle::Bold),
        ReportItem::Sum(Mm(150, 2.5, 39, kLineMm - 1), u"Outpay"_s, ReportWide, kMoney)
            .Aligned(ReportAlign::Right)
            .Styled(ReportStyle::Bold),
    };

    // Lines whose code is no longer an account code (the summary lines of
    // deleted periods among them) stay out; the name is the code's own.
    const QString gCode = u"g."_s + TableColumn("GAEJUNG", "GaejungCode");
    const QString aCode = u"a."_s + TableColumn("Account", "GaejungCode");
    const QString gaejung = SqlDialect::Quote(u"GAEJUNG"_s);
    // The first arg call fills %1 to %9 and the second %10 to %15, so a new placeholder shifts
    // which value lands where. The inner SELECT takes the name from the row with the lowest No
    // when a code occurs twice, and EXISTS, unlike a join, keeps such a duplicate from printing a
    // line twice. Within a code, lines follow book order: day, No2, No.
    const QString sql =
        u"SELECT %1, (SELECT g.%2 FROM %3 g WHERE %4 = %1 ORDER BY g.%5 %6), a.%7, a.%8, a.%9, a.%10 "
        "FROM %11 a WHERE %12 AND EXISTS (SELECT 1 FROM %3 g WHERE %4 = %1) "
        "ORDER BY %1, %13, a.%14, a.%15"_s
            .arg(aCode, TableColumn("GAEJUNG", "GaejungName"), gaejung, gCode, TableColumn("GAEJUNG", "No"),
                 SqlDialect::LimitOne(), TableColumn("Account", "GDate"), TableColumn("Account", "InOutText"),
                 TableColumn("Account", "Inpay"))
            .arg(TableColumn("Account", "Outpay"), SqlDialect::Quote(u"Account"_s), InPeriod(u"a."_s),
                 SqlDialect::OrderNoCase(u"a."_s + TableColumn("Account", "GDate")), TableColumn("Account", "No2"),
                 TableColumn("Account", "No"));
    // The statement holds two placeholders, both from InPeriod, so the period is bound once.
    QSqlQuery q = dm.Run(sql, {first, last});
    std::vector<QVariantList> rows;
    while (q.next())
        rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                        double(Won::FromStored(q.value(4)).Value()), double(Won::FromStored(q.value(5)).Value())});
    q.finish();
    // Code and name are repeated in every row because the group header reads them as fields.
    const QStringList fields{u"GaejungCode"_s, u"GaejungName"_s, u"GDate"_s, u"InOutText"_s, u"Inpay"_s, u"Outpay"_s};
    return {std::move(d), std::make_unique<ReportListRows>(fields, std::move(rows))};
}

}  // namespace velmira
