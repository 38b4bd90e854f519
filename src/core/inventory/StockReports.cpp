/*
 * Builds two printable reports from the SangpumIn ledger, each as a page layout paired with the
 * query that feeds it. Period and BySupplier first fill the bands of a ReportDefinition, with
 * AddTitle and AddColumns doing the shared part, then run their SQL and return both together. The
 * layout refers to query columns by name, so a field used in a band must also be selected. Row
 * order matters too: BySupplier groups on the supplier code and therefore sorts by it first.
 */
#include "core/inventory/StockReports.h"

#include "core/db/Dm.h"
#include "core/db/SqlBuilder.h"
#include "core/db/SqlDialect.h"
#include "core/inventory/StockReportPeriod.h"
#include "core/reports/ReportQueryRows.h"
#include "core/reports/ReportRow.h"

#include <functional>
#include <vector>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// The column widths of a report must add up to this, or the columns end short of the rules or run
// past them. Period has 18 + 42 + 20 + 22 + 14 + 34 + 14 + 26 = 190.
constexpr double kWidthMm = 190;  // between the margins of an A4 page
constexpr double kLineMm = 6;
const QString kMoney = u",0;-,0"_s;
// Must stay equal to StockProcessing::PaymentName, the text payment rows are stored with. If the
// two differ, KindText shows a payment of a positive amount as a stock-in.
const QString kPaymentName = u"결제 처리"_s;

// One column of a report: its head, and the item that prints it in the
// detail band (placed at the column's left, as wide as the column).
struct Column {
    QString head;
    double widthMm;
    ReportAlign align;
    // A function rather than a finished item, because the box is known only once AddColumns has
    // added up the widths to its left.
    std::function<ReportItem(const QRectF&)> item;
};

ReportItem FieldItem(const QRectF& box, const QString& field, const QString& format = {})
{
    return ReportItem::Field(box, field, format);
}

// Column heads between two rules, and the detail items, left to right.
void AddColumns(ReportDefinition& d, const std::vector<Column>& columns)
{
    double x = 0;
    d.columnHeader.heightMm = kLineMm + 1;
    d.detail.heightMm = kLineMm;
    for (const Column& c : columns) {
        // Head and detail item share one box, which keeps them in line, with 1 mm free on either
        // side. For widths 18 and 42 the boxes start at 1 and 19 mm and are 16 and 40 mm wide.
        const QRectF box = Mm(x + 1, 0.5, c.widthMm - 2, kLineMm - 1);
        d.columnHeader.items.push_back(
            ReportItem::Text(box, c.head).Styled(ReportStyle::Bold).Aligned(ReportAlign::Center));
        // Alignment and shrinking are applied here, so the item functions need to supply only the
        // content. Shrinking keeps a long name inside its column.
        d.detail.items.push_back(c.item(box).Aligned(c.align).Fitted(ReportFit::Shrink));
        x += c.widthMm;
    }
    // The second rule lies at 6 mm in a band of 7 mm, which leaves 1 mm before the first detail
    // row.
    d.columnHeader.items.push_back(ReportItem::Line(Mm(0, 0, kWidthMm, 0)));
    d.columnHeader.items.push_back(ReportItem::Line(Mm(0, kLineMm, kWidthMm, 0)));
}

void AddTitle(ReportDefinition& d, const QString& title, const QString& subtitle = {})
{
    d.title = title;
    // The subtitle takes the space from 12 to 17 mm, so a band with one needs the greater height.
    d.titleBand.heightMm = subtitle.isEmpty() ? 14 : 20;
    d.titleBand.items.push_back(
        ReportItem::Text(Mm(0, 0, kWidthMm, 10), title).Aligned(ReportAlign::Center).Styled(ReportStyle::Title));
    if (!subtitle.isEmpty())
        d.titleBand.items.push_back(ReportItem::Text(Mm(0, 12, kWidthMm, 5), subtitle).Aligned(ReportAlign::Center));
}

QString DateText(const QDate& date)
{
    return date.toString(u"yyyy-MM-dd"_s);
}

}  // namespace

QString StockReports::PeriodTitle()
{
    return u"기간 거래내역 출력"_s;
}

QString StockReports::BySupplierTitle()
{
    return u"거래처별 거래 내역 출력"_s;
}

QString StockReports::KindText(int su, Won sumPay, const QString& sangpumName)
{
    // Tested before the return rule, because a payment row with a negative amount would otherwise
    // match that rule as well. A row with quantity 0, amount 0 and another name falls through to
    // the last case.
    if (su == 0 && sangpumName == kPaymentName)
        return u"결제"_s;
    if (su < 0 || (su == 0 && sumPay < Won(0)))
        return u"반품"_s;
    return u"입고"_s;
}

PreparedReport StockReports::Period(Dm& dm, const QDate& from, const QDate& to)
{
    // Runs first, so a refused period throws before the database is asked.
    StockReportPeriod::Check(from, to);
    ReportDefinition d;
    AddTitle(d, PeriodTitle(), u"기간 : %1 ~ %2"_s.arg(DateText(from), DateText(to)));

    // A payment row has no product; its code prints blank, not as 0.
    const auto code = [](const QRectF& box) {
        return ReportItem::Computed(box, [](const ReportRow& row) {
            // Payment rows are inserted without a product code, and a NULL converts to 0 here just
            // as a stored 0 does, so both print blank.
            const qint64 value = row.Value(u"SangpumCode"_s).toLongLong();
            return value == 0 ? QString() : QString::number(value);
        });
    };
    const auto kind = [](const QRectF& box) {
        // Worked out for each printed row from Su, SumPay and SangpumName, so the query must go on
        // selecting all three.
        return ReportItem::Computed(box, [](const ReportRow& row) {
            return KindText(row.Value(u"Su"_s).toInt(), Won::FromStored(row.Value(u"SumPay"_s)),
                            row.Text(u"SangpumName"_s));
        });
    };
    const auto field = [](const char16_t* name, const QString& format = {}) {
        // The returned function runs later, inside AddColumns, when format may refer to a
        // temporary that is gone. It therefore holds its own copies of name and format.
        return [name = QString::fromUtf16(name), format](const QRectF& box) { return FieldItem(box, name, format); };
    };
    AddColumns(d, {
                      {u"상품코드"_s, 18, ReportAlign::Right, code},
                      {u"상품명"_s, 42, ReportAlign::Left, field(u"SangpumName")},
                      {u"단   가"_s, 20, ReportAlign::Right, field(u"Danga", kMoney)},
                      {u"거래일"_s, 22, ReportAlign::Center, field(u"GDate")},
                      {u"구 분"_s, 14, ReportAlign::Center, kind},
                      {u"거래처"_s, 34, ReportAlign::Left, field(u"CompanyName")},
                      {u"수  량"_s, 14, ReportAlign::Right, field(u"Su", kMoney)},
                      {u"금  액"_s, 26, ReportAlign::Right, field(u"SumPay", kMoney)},
                  });

    d.summary.heightMm = kLineMm + 2;
    d.summary.items.push_back(ReportItem::Line(Mm(0, 0, kWidthMm, 0)));
    d.summary.items.push_back(ReportItem::Text(Mm(1, 1.5, 40, kLineMm - 1), u"합계"_s).Styled(ReportStyle::Bold));
    // Ends at 145 + 44 = 189 mm, the right edge of the amount boxes above, so the total lines up
    // with them. A purchase of 30,000, a return of -10,000 and a payment of 20,000 give 40,000, so
    // this figure is not the balance owed.
    d.summary.items.push_back(ReportItem::Sum(Mm(kWidthMm - 45, 1.5, 44, kLineMm - 1), u"SumPay"_s, ReportWide, kMoney)
                                  .Aligned(ReportAlign::Right)
                                  .Styled(ReportStyle::Bold));

    const TableDef& ledger = Schema::Require(u"SangpumIn"_s);
    const QString date = SqlBuilder::Column(ledger, u"GDate"_s);
    // GDate is compared as text. That works because the bounds use the same yyyy-MM-dd form as the
    // stored dates, where text order is calendar order. The values fill the placeholders in the
    // order from, to.
    QSqlQuery q = dm.Run(SqlBuilder::Select(ledger,
                                            {u"SangpumCode"_s, u"SangpumName"_s, u"Danga"_s, u"GDate"_s,
                                             u"CompanyName"_s, u"Su"_s, u"SumPay"_s},
                                            date + u" >= ? AND "_s + date + u" <= ?"_s,
                                            u"ORDER BY "_s + date + u", "_s + SqlBuilder::Column(ledger, u"No"_s)),
                         {DateText(from), DateText(to)});
    // The query moves into the row source, which the report needs for reading its rows after this
    // method has returned.
    return {std::move(d), std::make_unique<ReportQueryRows>(std::move(q))};
}

PreparedReport StockReports::BySupplier(Dm& dm)
{
    ReportDefinition d;
    d.pageHeader.heightMm = 8;
    d.pageHeader.items.push_back(ReportItem::PrintDate(Mm(0, 0, 80, 5), u"출력일: %1"_s));
    d.pageHeader.items.push_back(
        ReportItem::PageNumber(Mm(kWidthMm - 40, 0, 40, 5), u"Page %1"_s).Aligned(ReportAlign::Right));
    AddTitle(d, BySupplierTitle());

    const auto field = [](const char16_t* name, const QString& format = {}) {
        return [name = QString::fromUtf16(name), format](const QRectF& box) { return FieldItem(box, name, format); };
    };
    AddColumns(d, {
                      {u"거래일"_s, 30, ReportAlign::Center, field(u"GDate")},
                      {u"상품명"_s, 70, ReportAlign::Left, field(u"SangpumName")},
                      {u"단가"_s, 28, ReportAlign::Right, field(u"Danga", kMoney)},
                      {u"수량"_s, 22, ReportAlign::Right, field(u"Su", kMoney)},
                      {u"금액"_s, 40, ReportAlign::Right, field(u"SumPay", kMoney)},
                  });

    ReportGroup supplier;
    // A group covers neighbouring rows with the same code, which is why the SQL orders by Code
    // before the date. Another leading sort column could split a supplier into several groups.
    supplier.keyField = u"Code"_s;
    supplier.header.heightMm = kLineMm + 3;
    supplier.header.items = {
        ReportItem::Text(Mm(1, 2, 14, kLineMm - 1), u"거래처"_s).Styled(ReportStyle::Bold),
        ReportItem::Field(Mm(16, 2, 14, kLineMm - 1), u"Code"_s).Styled(ReportStyle::Bold),
        ReportItem::Field(Mm(31, 2, 64, kLineMm - 1), u"Sangho"_s).Styled(ReportStyle::Bold).Fitted(ReportFit::Shrink),
        ReportItem::Field(Mm(96, 2, 46, kLineMm - 1), u"Tel"_s, {}),
        ReportItem::Field(Mm(143, 2, 46, kLineMm - 1), u"Fax"_s, {}),
    };
    // Indexes 3 and 4 are the Tel and Fax fields of the list above. Adding or moving an item
    // before them means changing these numbers too.
    supplier.header.items[3].text = u"TEL: %1"_s;
    supplier.header.items[4].text = u"FAX: %1"_s;
    supplier.footer.heightMm = kLineMm + 2;
    supplier.footer.items = {
        ReportItem::Line(Mm(0, 0.5, kWidthMm, 0)).Pen(0.1),
        ReportItem::Counter(Mm(kWidthMm - 60, 1.5, 59, kLineMm - 1), 0, u"총 %1 건 입니다."_s)
            .Aligned(ReportAlign::Right),
    };
    d.groups.push_back(std::move(supplier));

    const TableDef& company = Schema::Require(u"Company"_s);
    const TableDef& ledger = Schema::Require(u"SangpumIn"_s);
    // Company and SangpumIn both have a No column, so names need the table alias to stay
    // unambiguous in the join.
    const auto c = [&](const QString& f) { return u"C."_s + SqlBuilder::Column(company, f); };
    const auto s = [&](const QString& f) { return u"S."_s + SqlBuilder::Column(ledger, f); };
    const QStringList columns{c(u"Code"_s),        c(u"Sangho"_s), c(u"Tel"_s), c(u"Fax"_s),   s(u"GDate"_s),
                              s(u"SangpumName"_s), s(u"Danga"_s),  s(u"Su"_s),  s(u"SumPay"_s)};
    // An inner join: a supplier without ledger rows gets no group, and ledger rows whose supplier
    // code is no longer in Company are left out. Period reads the ledger alone and still lists
    // those rows.
    const QString sql = u"SELECT "_s + columns.join(u", "_s) + u" FROM "_s + SqlDialect::Quote(company.Name()) +
                        u" C JOIN "_s + SqlDialect::Quote(ledger.Name()) + u" S ON "_s + c(u"Code"_s) + u" = "_s +
                        s(u"Companycode"_s) + u" ORDER BY "_s + c(u"Code"_s) + u", "_s + s(u"GDate"_s) + u", "_s +
                        s(u"No"_s);
    return {std::move(d), std::make_unique<ReportQueryRows>(dm.Run(sql))};
}

}  // namespace velmira
