#include "core/analysis/AnalysisRows.h"

#include "core/db/Dm.h"

namespace velmira {

AnalysisRows::AnalysisRows(Dm& dm, const AnalysisRequest& request) : m_dm(dm), m_request(request) {}

int AnalysisRows::ColumnIndex(const QString&) const
{
    return -1;
}

qint64 AnalysisRows::Count() const
{
    return 0;
}

std::vector<QVariantList> AnalysisRows::Page(qint64, int) const
{
    return {};
}

AnalysisSum AnalysisRows::Sum(const QString&) const
{
    return {};
}

bool AnalysisRows::Walk(const std::function<bool(const QVariantList&)>&) const
{
    return true;
}

QVariantList AnalysisRows::Masked(QVariantList row) const
{
    return row;
}

}  // namespace velmira
