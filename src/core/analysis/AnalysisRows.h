#pragma once

#include "core/analysis/AnalysisColumn.h"
#include "core/analysis/AnalysisRequest.h"
#include "core/analysis/AnalysisSql.h"

#include <QVariantList>

#include <functional>
#include <vector>

namespace velmira {

class Dm;

// Called while rows stream: rows done so far and the total. Returning false
// cancels.
using AnalysisProgress = std::function<bool(qint64 done, qint64 total)>;

// Sum and average of one column, computed in the database over the whole
// data set (empty values count as 0; average 0 when there are no rows).
struct AnalysisSum {
    double sum = 0;
    double average = 0;
};

// The rows of one run of a data set, read from the database when asked and
// never all kept: a page for the grid, a count and sums computed by the
// database, a forward walk for prints and exports. Resident numbers come
// out masked. The request is checked when this is made (AppError).
class AnalysisRows {
public:
    AnalysisRows(Dm& dm, const AnalysisRequest& request);

    const AnalysisRequest& Request() const { return m_request; }
    const std::vector<AnalysisColumn>& Columns() const { return m_columns; }
    int ColumnIndex(const QString& field) const;  // ignoring case; -1 when none

    qint64 Count() const;
    // Up to limit rows from offset, every column in query order. The
    // statement is finished before this returns.
    std::vector<QVariantList> Page(qint64 offset, int limit) const;
    // Throws AppError when the column is not numeric.
    AnalysisSum Sum(const QString& field) const;
    // Every row from the first, in query order; stops when visit returns false.
    // Returns false when stopped.
    bool Walk(const std::function<bool(const QVariantList& row)>& visit) const;

private:
    QVariantList Masked(QVariantList row) const;

    Dm& m_dm;
    AnalysisRequest m_request;
    AnalysisStatement m_statement;
    AnalysisStatement m_unsorted;  // for counts and sums
    std::vector<AnalysisColumn> m_columns;
};

}  // namespace velmira
