/*
 * Serves a vector of text rows to Qt's table views, replacing the whole content at once.
 */
#include "ui/reservations/TextTableModel.h"

namespace velmira {

TextTableModel::TextTableModel(const QStringList& heads, QObject* parent) : QAbstractTableModel(parent), m_heads(heads)
{
}

// The reset makes attached views forget their current row and selection without signalling a row
// change, so callers select a row again afterwards.
void TextTableModel::SetRows(std::vector<QStringList> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int TextTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_heads.size());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const
{
    // A row with fewer texts than heads shows empty cells, since value() returns an empty string
    // beyond the end.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return m_rows[size_t(index.row())].value(index.column());
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
        return m_heads.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace velmira
