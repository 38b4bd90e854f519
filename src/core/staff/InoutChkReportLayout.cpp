/*
 * Lays out the attendance reports and turns their query results into prepared reports. A report
 * passes one column list to Define and, when it has totals, the same list to AddSums; both walk it
 * with a running x, so heads, values and sums line up. The date helpers supply condition texts and
 * the values for their placeholders, and Finish consumes the executed query and joins its rows to
 * the definition.
 */
#include "core/staff/InoutChkReportLayout.h"

#include "core/common/AppError.h"
#include "core/db/Schema.h"
#include "core/db/SqlBuilder.h"
#include "core/db/SqlDialect.h"
#include "core/reports/ReportListRows.h"

#include <QSqlQuery>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

constexpr double kPageWidthMm = 190;  // A4 between 10 mm margins
constexpr double kLineMm = 6;

QString GdateColumn()
{
    return SqlDialect::NoCase(SqlBuilder::Column(Schema::Require(u"InoutChk"_s), u"Gdate"_s));
}

}  // namespace

// The column widths should add up to kPageWidthMm, as 25 + 40 + 35 + 35 + 55 = 190 does, so that
// the last column ends where the ruled lines end.
ReportDefinition InoutChkReportLayout::Define(const QString& title, const std::vector<Column>& columns, double titleMm)
{
    ReportDefinition d;
    d.title = title;
    d.titleBand.heightMm = titleMm;
    // The title must stay the first item of the band: the daily report moves it through
    // items.front().
    d.titleBand.items.push_back(
        ReportItem::Text(Mm(0, 0, kPageWidthMm, 10), title).Aligned(ReportAlign::Center).Styled(ReportStyle::Title));
    // Date and time hang from the bottom of the band: a height of 18 puts them at 12 mm, a height
    // of 32 at 26 mm.
    d.titleBand.items.push_back(ReportItem::PrintDate(Mm(0, titleMm - 6, 60, 5), u"출력일시 : %1"_s));
    d.titleBand.items.push_back(ReportItem::PrintTime(Mm(45, titleMm - 6, 30, 5)));

    d.columnHeader.heightMm = kLineMm + 1;
    d.detail.heightMm = kLineMm;
    double x = 0;
    for (const Column& c : columns) {
        d.columnHeader.items.push_back(ReportItem::Text(Mm(x + 1, 0.5, c.widthMm - 2, kLineMm - 1), c.caption)
                                           .Aligned(c.hours ? ReportAlign::Right : ReportAlign::Center)
                                           .Styled(ReportStyle::Bold));
        // A column without a field gets a head but no value, and x still advances past it.
        if (!c.field.isEmpty()) {
            ReportItem item = ReportItem::Field(Mm(x + 1, 0.5, c.widthMm - 2, kLineMm - 1), c.field,
                                                c.hours ? HoursFormat : QString());
            d.detail.items.push_back(
                item.Aligned(c.hours ? ReportAlign::Right : ReportAlign::Left).Fitted(ReportFit::Shrink));
        }
        x += c.widthMm;
    }
    d.columnHeader.items.push_back(ReportItem::Line(Mm(0, 0, kPageWidthMm, 0)));
    d.columnHeader.items.push_back(ReportItem::Line(Mm(0, kLineMm, kPageWidthMm, 0)));
    return d;
}

void InoutChkReportLayout::AddSums(ReportDefinition& d, const QString& caption, const std::vector<Column>& columns,
                                   const QStringList& summed)
{
    d.summary.heightMm = kLineMm + 2;
    d.summary.items.push_back(ReportItem::Line(Mm(0, 0, kPageWidthMm, 0)));
    d.summary.items.push_back(ReportItem::Text(Mm(1, 1.5, 30, kLineMm - 1), caption).Styled(ReportStyle::Bold));
    double x = 0;
    for (const Column& c : columns) {
        // Names are matched exactly, including case; a summed name that matches no column field
        // adds no sum and raises no error.
        if (summed.contains(c.field))
            d.summary.items.push_back(
                ReportItem::Sum(Mm(x + 1, 1.5, c.widthMm - 2, kLineMm - 1), c.field, ReportWide, HoursFormat)
                    .Aligned(ReportAlign::Right)
                    .Styled(ReportStyle::Bold));
        x += c.widthMm;
    }
}

QString InoutChkReportLayout::MonthFirst(const QDate& reference)
{
    return QDate(reference.year(), reference.month(), 1).toString(u"yyyy-MM-dd"_s);
}

// Leap years are covered by daysInMonth: 2024-02-10 gives "2024-02-29".
QString InoutChkReportLayout::MonthLast(const QDate& reference)
{
    return QDate(reference.year(), reference.month(), reference.daysInMonth()).toString(u"yyyy-MM-dd"_s);
}

QString InoutChkReportLayout::MonthDigits(const QDate& reference)
{
    return reference.toString(u"MM"_s);
}

// Both ends are included. The caller binds the first day, then the last, ahead of the values for
// conditions it appends.
QString InoutChkReportLayout::DateBetween()
{
    return GdateColumn() + u" BETWEEN ? AND ?"_s;
}

QString InoutChkReportLayout::DateEquals()
{
    return GdateColumn() + u" = ?"_s;
}

PreparedReport InoutChkReportLayout::Finish(ReportDefinition d, const QStringList& fields, QSqlQuery query)
{
    std::vector<QVariantList> rows;
    const int n = int(fields.size());
    // Values are taken by position, so fields must list the names in the order of the SELECT.
    while (query.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << query.value(i);
        rows.push_back(std::move(row));
    }
    query.finish();
    if (rows.empty())
        throw AppError(NoData);
    return {std::move(d), std::make_unique<ReportListRows>(fields, std::move(rows))};
}

}  // namespace velmira
