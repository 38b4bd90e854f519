#include "core/analysis/AnalysisSql.h"

#include "core/analysis/AnalysisRequest.h"

namespace velmira {

AnalysisStatement AnalysisSql::Rows(const AnalysisRequest&)
{
    return {};
}

AnalysisStatement AnalysisSql::Recipients(const AnalysisRequest&)
{
    return {};
}

std::vector<AnalysisColumn> AnalysisSql::Columns(const AnalysisRequest&)
{
    return {};
}

}  // namespace velmira
