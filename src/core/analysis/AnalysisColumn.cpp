#include "core/analysis/AnalysisColumn.h"

namespace velmira {

QString AnalysisColumn::DisplayText(const QVariant& value) const
{
    return value.toString();
}

QString MaskResidentNumber(const QString& number)
{
    return number;
}

}  // namespace velmira
