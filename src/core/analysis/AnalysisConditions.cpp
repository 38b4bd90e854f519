#include "core/analysis/AnalysisConditions.h"

#include "core/analysis/AnalysisDataSet.h"

namespace velmira {

AnalysisCondition AnalysisConditions::Make(const AnalysisDataSet&, const QString& field, const QString&, const QString&)
{
    return AnalysisCondition{field, {}, {}, {}};
}

QVariant AnalysisConditions::NumericBound(const QString&)
{
    return {};
}

QString AnalysisConditions::Label(const QString& lower, const QString& upper)
{
    using namespace Qt::StringLiterals;
    return u"(\""_s + lower + u" <= 조건 <= "_s + upper + u"\")"_s;
}

}  // namespace velmira
