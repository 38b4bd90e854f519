#pragma once

#include "core/customers/CustomerSearch.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSet>

namespace velmira {

class Dm;

// The customers a search found, for the "고객찾기" grid. It holds only their
// row identities in order and reads the shown columns a page at a time as
// the grid asks for them, so a search that finds tens of thousands of
// customers shows its first rows at once.
class CustomerSearchModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int PageSize = 256;

    explicit CustomerSearchModel(Dm& dm, QObject* parent = nullptr);

    void SetCustomers(const QList<qint64>& nos);
    // The row identity (`No`) of a row, 0 outside the list.
    qint64 NoAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const CustomerSearch::Row* RowAt(int row) const;

    Dm& m_dm;
    QList<qint64> m_nos;
    // Read lazily from data(), hence mutable.
    mutable QHash<qint64, CustomerSearch::Row> m_rows;
    mutable QSet<int> m_pagesRead;
};

}  // namespace velmira
