#pragma once

#include <QAbstractTableModel>
#include <QVariantList>

#include <map>
#include <vector>

namespace velmira {

class Dm;
struct FieldDef;

// Every customer for the workspace grid, in one of the orders the
// workspace uses. Rows are read a page at a time on demand and any row can
// be reached directly: the position of a customer is counted in the
// database, so jumping to the last of 100,000 customers reads one page.
// Each page's statement is finished before the page is shown.
class CustomerListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum class Order { Entry, Name, Gono };
    static constexpr int PageSize = 200;

    explicit CustomerListModel(Dm& dm, QObject* parent = nullptr);

    void SetOrder(Order order);
    Order CurrentOrder() const { return m_order; }
    // Counts and forgets the rows read so far.
    void Reload();

    qint64 KeyAt(int row) const;    // the customer's row identity (No)
    int RowOfKey(qint64 no) const;  // -1 when there is none
    QVariant Value(int row, const QString& field) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const QVariantList* Row(int row) const;
    QString OrderBy() const;

    Dm& m_dm;
    Order m_order = Order::Entry;
    std::vector<const FieldDef*> m_fields;
    int m_count = 0;
    mutable std::map<int, std::vector<QVariantList>> m_pages;  // key (No) first, then the fields
};

}  // namespace velmira
