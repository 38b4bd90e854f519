/*
 * Prepares the rows of a data set as a printable list report. Build chooses the columns, walks all
 * rows into display texts held in memory, and hands them to ListReport with a title made from the
 * request. The texts are matched to the report columns by generated names, so names, columns and
 * cells must keep the same order.
 */
#include "core/analysis/AnalysisPrint.h"

#include "core/analysis/AnalysisDataSet.h"
#include "core/common/AppError.h"
#include "core/reports/ListReport.h"
#include "core/reports/ReportListRows.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {
constexpr qint64 kProgressEvery = 500;
// More columns than this print across the long side of the paper.
constexpr size_t kPortraitColumns = 8;
}  // namespace

QString AnalysisPrint::Title(const AnalysisRequest& request)
{
    const AnalysisDataSet& set = AnalysisDataSets::At(request.item);
    // Holds only the closing bracket, as each title below adds the opening one: dates A and B give
    // "A~B]", and the title ends in "[A~B]".
    const QString period = request.startDate + u'~' + request.endDate + u']';
    if (set.kind == AnalysisKind::StaffIncentive)
        return request.staff + u"의 인센티브 합계 ["_s + period;
    if (!set.usesPeriod)
        return set.text;
    return set.text + u'[' + period;
}

PreparedReport AnalysisPrint::Build(const AnalysisRows& rows, const QStringList& fields,
                                    const AnalysisProgress& progress)
{
    std::vector<int> indexes;
    if (fields.isEmpty()) {
        for (size_t i = 0; i < rows.Columns().size(); ++i)
            if (!rows.Columns()[i].hidden)
                indexes.push_back(int(i));
    }
    // Named fields print in the order given, hidden ones included; only the default choice above
    // leaves hidden columns out.
    for (const QString& field : fields) {
        const int i = rows.ColumnIndex(field);
        if (i < 0)
            throw AppError(u"출력할 열을 찾을 수 없습니다: %1"_s.arg(field));
        indexes.push_back(i);
    }
    std::vector<ListColumn> columns;
    QStringList names;
    for (size_t c = 0; c < indexes.size(); ++c) {
        const AnalysisColumn& column = rows.Columns()[size_t(indexes[c])];
        // Names come from the position, c0, c1 and so on, so they stay distinct even when a field
        // is given twice.
        names << u"c%1"_s.arg(c);
        columns.push_back(ListColumn{column.Title(), names.last(), QString(),
                                     column.IsNumeric() ? ReportAlign::Right : ReportAlign::Left});
    }

    // The cells as the grid shows them.
    const qint64 total = progress ? rows.Count() : 0;
    std::vector<QVariantList> texts;
    qint64 done = 0;
    const bool complete = rows.Walk([&](const QVariantList& row) {
        QVariantList cells;
        cells.reserve(qsizetype(indexes.size()));
        for (int i : indexes)
            cells << rows.Columns()[size_t(i)].DisplayText(row.value(i));
        texts.push_back(std::move(cells));
        ++done;
        // False stops the walk. With 1200 rows the callback is asked at 500 and 1000, and the call
        // after the walk reports 1200.
        return !(progress && done % kProgressEvery == 0 && !progress(done, total));
    });
    // A cancel leaves as an AppError, so no partial report is returned.
    if (!complete)
        throw AppError(u"취소되었습니다."_s);
    if (progress)
        progress(done, total);

    ReportPageSetup page;
    // Eight columns still print upright, nine turn the page.
    page.orientation = columns.size() > kPortraitColumns ? QPageLayout::Landscape : QPageLayout::Portrait;
    ReportListRows list(names, std::move(texts));
    PreparedReport report = ListReport::Build(Title(rows.Request()), columns, list, page);
    report.definition.title = Title(rows.Request());
    return report;
}

}  // namespace velmira
