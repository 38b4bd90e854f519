#pragma once

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace velmira {

// A range condition on one column: lower <= column <= upper, both bounds
// bound as values of the column's kind. An invalid bound leaves that side
// open.
struct AnalysisCondition {
    QString field;  // field name of the data set's whitelist
    QVariant lower;
    QVariant upper;
    QString label;  // ("lower <= 조건 <= upper")
};

struct AnalysisSort {
    QString field;
    bool descending = false;
};

// Everything one run of a data set takes: which item, the period texts
// "YYYY-MM-DD", the conditions and sort, and the staff member of the
// incentive list.
struct AnalysisRequest {
    int item = -1;
    QString startDate;
    QString endDate;
    std::vector<AnalysisCondition> conditions;
    std::optional<AnalysisSort> sort;
    QString staff;

    // Adds the condition at the end, replacing one on the same field.
    void SetCondition(const AnalysisCondition& condition);
    void ClearConditions() { conditions.clear(); }
};

}  // namespace velmira
