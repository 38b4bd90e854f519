#pragma once

#include "core/analysis/AnalysisColumn.h"

#include <QString>
#include <QVariantList>

#include <vector>

namespace velmira {

struct AnalysisRequest;

// A statement of the analysis with its bound values, in "?" order.
struct AnalysisStatement {
    QString sql;
    QVariantList values;
};

// Builds the statements of a request. Conditions and sort are checked
// against the data set's whitelist first; anything else throws AppError
// (Korean) before any SQL runs. Data sets that take no conditions ignore
// them.
class AnalysisSql {
public:
    static AnalysisStatement Rows(const AnalysisRequest& request);
    // The recipients of the data set, narrowed like its rows: customers
    // whose mail flag is "발송함", distinct, ordered by customer number.
    // Throws AppError when the data set has no recipients.
    static AnalysisStatement Recipients(const AnalysisRequest& request);
    // The columns the rows statement returns (the incentive list and the
    // summaries included).
    static std::vector<AnalysisColumn> Columns(const AnalysisRequest& request);
};

}  // namespace velmira
