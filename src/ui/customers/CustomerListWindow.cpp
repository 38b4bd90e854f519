/*
 * Maps a short run of a longer list onto rows starting at 0 by adding m_first on the way to the
 * list and subtracting it on the way back. It stores no cells: data and headers are fetched from
 * the list at each call. Changes of cells and of column headers are passed on, but a reset of the
 * list is not, so the owner has to call Show() after one.
 */
#include "ui/customers/CustomerListWindow.h"

#include "ui/common/GridHeader.h"

#include <algorithm>

namespace velmira {

CustomerListWindow::CustomerListWindow(QAbstractItemModel* list, QObject* parent)
    : QAbstractTableModel(parent), m_list(list)
{
    // A change of the list's columns or of their captions is the window's too.
    connect(m_list, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o, int first, int last) {
        if (o == Qt::Horizontal)
            emit headerDataChanged(o, first, last);
    });
    connect(m_list, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                const int rows = rowCount();
                // With m_first 100 and 21 rows, a change of list rows 95 to 105 becomes rows 0 to
                // 5. A change wholly outside leaves top above bottom and is dropped.
                const int top = std::max(topLeft.row() - m_first, 0);
                const int bottom = std::min(bottomRight.row() - m_first, rows - 1);
                if (top <= bottom)
                    emit dataChanged(index(top, topLeft.column()), index(bottom, bottomRight.column()), roles);
            });
}

void CustomerListWindow::Show(int first, int size)
{
    beginResetModel();
    m_first = std::max(0, first);
    m_size = std::max(0, size);
    endResetModel();
}

int CustomerListWindow::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // List of 1000, first 990, size 21: 10 rows. If the list has shrunk below first, the
    // difference is negative and gives 0.
    return std::clamp(m_list->rowCount() - m_first, 0, m_size);
}

int CustomerListWindow::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_list->columnCount();
}

QVariant CustomerListWindow::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    return m_list->index(m_first + index.row(), index.column()).data(role);
}

QVariant CustomerListWindow::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // The header is as wide as the list's last number wherever it is.
        if (role == GridHeader::WidestLabelRole)
            return m_list->headerData(std::max(0, m_list->rowCount() - 1), orientation, Qt::DisplayRole);
        // Vertical sections are shifted like rows; columns are the same in both models.
        return m_list->headerData(m_first + section, orientation, role);
    }
    return m_list->headerData(section, orientation, role);
}

}  // namespace velmira
