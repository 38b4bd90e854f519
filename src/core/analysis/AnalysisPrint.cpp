#include "core/analysis/AnalysisPrint.h"

namespace velmira {

QString AnalysisPrint::Title(const AnalysisRequest&)
{
    return {};
}

PreparedReport AnalysisPrint::Build(const AnalysisRows&, const QStringList&, const AnalysisProgress&)
{
    return {};
}

}  // namespace velmira
