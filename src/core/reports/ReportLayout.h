#pragma once

#include "core/reports/LaidOutReport.h"
#include "core/reports/ReportDefinition.h"
#include "core/reports/ReportRows.h"

namespace velmira {

class ReportFonts;

// Lays a report's rows out on pages:
// - a detail band is never split: one that does not fit the rest of the
//   page starts the next page;
// - a group header never stands alone at a page foot: it moves to the next
//   page unless the headers that start there and the first detail fit;
// - the summary follows the last row, on a new page when it does not fit;
// - counters and sums of a group start at zero when its header prints and
//   grow with each detail row; report-wide ones start with the report.
// Throws AppError when an item names a field the rows do not have.
class ReportLayout {
public:
    static LaidOutReport Run(const ReportDefinition& definition, ReportRows& rows);
    static LaidOutReport Run(const ReportDefinition& definition, ReportRows& rows, const ReportFonts& fonts);
};

}  // namespace velmira
