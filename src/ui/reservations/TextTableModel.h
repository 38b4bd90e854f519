#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace velmira {

// Rows of texts under fixed column heads, for the small read-only grids of
// the reservation picker.
class TextTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TextTableModel(const QStringList& heads, QObject* parent = nullptr);

    void SetRows(std::vector<QStringList> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_heads;
    std::vector<QStringList> m_rows;
};

}  // namespace velmira
