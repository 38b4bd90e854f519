#include "core/analysis/AnalysisDataSet.h"

#include "core/common/AppError.h"

namespace velmira {

using namespace Qt::StringLiterals;

const AnalysisField* AnalysisDataSet::FindField(const QString& field) const
{
    for (const AnalysisField& f : fields)
        if (f.field.compare(field, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const std::vector<AnalysisDataSet>& AnalysisDataSets::All()
{
    static const std::vector<AnalysisDataSet> all(Count);
    return all;
}

const AnalysisDataSet& AnalysisDataSets::At(int index)
{
    if (index < 0 || index >= Count)
        throw AppError(u"분석 항목 번호가 올바르지 않습니다: %1"_s.arg(index));
    return All()[size_t(index)];
}

int AnalysisDataSets::IndexOf(const QString& text)
{
    for (const AnalysisDataSet& s : All())
        if (s.text == text)
            return s.index;
    return -1;
}

QStringList AnalysisDataSets::Texts()
{
    QStringList texts;
    for (const AnalysisDataSet& s : All())
        texts << s.text;
    return texts;
}

}  // namespace velmira
