#pragma once

#include "core/customers/CustomerListSource.h"

#include <QAbstractTableModel>
#include <QTimer>
#include <QVariantList>

#include <map>
#include <memory>
#include <vector>

namespace velmira {

class Dm;
struct FieldDef;

// Every customer for the workspace grid, in one of the orders the
// workspace uses. The count is the one the database keeps; rows are read a
// page at a time only when the grid shows them, and any row can be reached
// directly through the order's sparse position index (CustomerListSource),
// so jumping to the last of a million customers reads one page. Each
// page's statement is finished before the page is shown. While the program
// is idle the list finds the rest of its order's position index a few
// milliseconds at a time, so even the first jump far down reads one page.
class CustomerListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using Order = CustomerListSource::Order;
    // About two screens, and as many rows as the grid measures its columns
    // on: opening or jumping reads little more than it shows.
    static constexpr int PageSize = 64;

    explicit CustomerListModel(Dm& dm, QObject* parent = nullptr);

    void SetOrder(Order order);
    Order CurrentOrder() const { return m_order; }
    // Reads the count again and forgets the rows read so far (and the
    // positions, when the customers changed since).
    void Reload();

    qint64 KeyAt(int row) const;    // the customer's row identity (No)
    int RowOfKey(qint64 no) const;  // -1 when there is none
    QVariant Value(int row, const QString& field) const;
    CustomerListSource& Source() const { return *m_sources[size_t(m_order)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Finding positions starts once the list has been shown and left alone
    // this long, and then takes this long at a time between events.
    static constexpr int IdleDelayMs = 150;
    static constexpr int IdleSliceMs = 2;

private:
    const QVariantList* Row(int row) const;
    void FindSamplesWhileIdle();

    Dm& m_dm;
    Order m_order = Order::Entry;
    std::vector<const FieldDef*> m_fields;
    std::unique_ptr<CustomerListSource> m_sources[3];  // one per order, each with its own positions
    int m_count = 0;
    mutable std::map<int, std::vector<QVariantList>> m_pages;  // key (No) first, then the fields
    QTimer m_idle;                                             // finds the current order's samples between events
};

}  // namespace velmira
