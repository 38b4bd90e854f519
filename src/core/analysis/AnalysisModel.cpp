#include "core/analysis/AnalysisModel.h"

namespace velmira {

AnalysisModel::AnalysisModel(Dm& dm, QObject* parent) : QAbstractTableModel(parent), m_dm(dm) {}

void AnalysisModel::Run(const AnalysisRequest& request)
{
    auto rows = std::make_unique<AnalysisRows>(m_dm, request);
    beginResetModel();
    m_rows = std::move(rows);
    m_pages.clear();
    m_count = m_rows->Count();
    endResetModel();
}

void AnalysisModel::Clear()
{
    beginResetModel();
    m_rows.reset();
    m_pages.clear();
    m_count = 0;
    endResetModel();
}

const AnalysisColumn* AnalysisModel::Column(int section) const
{
    if (!m_rows || section < 0 || size_t(section) >= m_rows->Columns().size())
        return nullptr;
    return &m_rows->Columns()[size_t(section)];
}

int AnalysisModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_count);
}

int AnalysisModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_rows ? 0 : int(m_rows->Columns().size());
}

QVariant AnalysisModel::data(const QModelIndex&, int) const
{
    return {};
}

QVariant AnalysisModel::headerData(int, Qt::Orientation, int) const
{
    return {};
}

const QVariantList* AnalysisModel::Row(int) const
{
    return nullptr;
}

}  // namespace velmira
