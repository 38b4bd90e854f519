#pragma once

#include "core/analysis/AnalysisColumn.h"
#include "core/analysis/AnalysisSql.h"

#include <QString>

#include <vector>

namespace velmira {

// The summaries of the analysis, each one read-only statement: one grouped
// pass per table, the passes added up by day, month, product or source.
// Nothing is written, so a summary never holds up the counter.
class AnalysisSummarySql {
public:
    // Sales by day (monthly: by month) over the period: a day gets a row
    // only when a row of one of the payment kinds counted falls on it.
    static AnalysisStatement Sales(const QString& start, const QString& end, bool monthly);
    static std::vector<AnalysisColumn> SalesColumns(bool monthly);

    // Sold count and amount (rounded half to even) and net quantity issued
    // per product, in product code order.
    static AnalysisStatement ProductMovement(const QString& start, const QString& end);
    static std::vector<AnalysisColumn> ProductMovementColumns();

    // The incentive rows of one staff member: deposits, packages running,
    // packages used up, treatments, each by date, then "합계".
    static AnalysisStatement Incentive(const QString& start, const QString& end, const QString& staff);
    static std::vector<AnalysisColumn> IncentiveColumns();

    // expression rounded to a whole number, halves to the even neighbour.
    static QString RoundHalfEven(const QString& expression);
};

}  // namespace velmira
