#pragma once

#include <QAbstractTableModel>

namespace velmira {

// The rows of a long list that a grid shows at once: rows first ..
// first + size - 1 of the list, as rows 0 .. size - 1 of this model. A grid
// on a million rows keeps one section per row in its header and lays all of
// them out whenever the list is reset; on a window it keeps a screenful.
// The vertical header numbers the rows as the whole list does.
class CustomerListWindow : public QAbstractTableModel {
    Q_OBJECT

public:
    CustomerListWindow(QAbstractItemModel* list, QObject* parent = nullptr);

    QAbstractItemModel* List() const { return m_list; }
    int First() const { return m_first; }
    int Size() const { return m_size; }
    // Shows size rows from first on (fewer at the end of the list). A reset
    // of this model: the grid keeps its column widths, and forgets its
    // current row without a signal.
    void Show(int first, int size);
    // The list row of a row of this model.
    int ListRow(int row) const { return m_first + row; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QAbstractItemModel* m_list;
    int m_first = 0;
    int m_size = 0;
};

}  // namespace velmira
