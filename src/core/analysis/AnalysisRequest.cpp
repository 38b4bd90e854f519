#include "core/analysis/AnalysisRequest.h"

#include <algorithm>

namespace velmira {

void AnalysisRequest::SetCondition(const AnalysisCondition& condition)
{
    // One condition per column: a second replaces the first and goes last,
    // as the condition list shows them.
    std::erase_if(conditions, [&](const AnalysisCondition& c) {
        return c.field.compare(condition.field, Qt::CaseInsensitive) == 0;
    });
    conditions.push_back(condition);
}

}  // namespace velmira
