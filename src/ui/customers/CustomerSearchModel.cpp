/*
 * Serves search results to a grid from a fixed list of row identities, filling in the shown
 * columns from the database when a cell is first displayed. SetCustomers() starts a new result,
 * data() asks RowAt() for the record, and RowAt() reads the whole page around it. Pages stay in
 * memory until the next SetCustomers().
 */
#include "ui/customers/CustomerSearchModel.h"

#include <QStringList>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// The order must match the column cases in data(); the size is also the column count.
const QStringList kCaptions{u"고객번호"_s, u"성명"_s, u"자택전화"_s, u"이동전화"_s, u"직장전화"_s};

}  // namespace

CustomerSearchModel::CustomerSearchModel(Dm& dm, QObject* parent) : QAbstractTableModel(parent), m_dm(dm) {}

void CustomerSearchModel::SetCustomers(const QList<qint64>& nos)
{
    beginResetModel();
    m_nos = nos;
    // Both caches go together: a page still marked as read would never be fetched for the new
    // list.
    m_rows.clear();
    m_pagesRead.clear();
    endResetModel();
}

qint64 CustomerSearchModel::NoAt(int row) const
{
    return row >= 0 && row < m_nos.size() ? m_nos.at(row) : 0;
}

int CustomerSearchModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_nos.size());
}

int CustomerSearchModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(kCaptions.size());
}

const CustomerSearch::Row* CustomerSearchModel::RowAt(int row) const
{
    const qint64 no = NoAt(row);
    if (no == 0)
        return nullptr;
    const int page = row / PageSize;
    if (!m_pagesRead.contains(page)) {
        // Marked even if some customers turn out to be gone, so a missing one does not cause a new
        // query at each repaint. Row 300 is on page 1, read from position 256.
        m_pagesRead.insert(page);
        for (const CustomerSearch::Row& r : CustomerSearch::ReadRows(m_dm, m_nos, qsizetype(page) * PageSize, PageSize))
            m_rows.insert(r.no, r);
    }
    // Looked up by identity and not by position, so a gap in the rows read cannot shift the
    // others. The pointer holds until the hash next changes.
    const auto it = m_rows.constFind(no);
    return it == m_rows.constEnd() ? nullptr : &*it;  // null: deleted since the search
}

QVariant CustomerSearchModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Answered from the identity list alone, without reading a page.
    if (role == Qt::UserRole)
        return NoAt(index.row());
    if (role != Qt::DisplayRole)
        return {};
    const CustomerSearch::Row* r = RowAt(index.row());
    if (!r)
        return {};
    switch (index.column()) {
        case 0:
            return r->gono;
        case 1:
            return r->name;
        case 2:
            return r->tel1;
        case 3:
            return r->handphone;
        case 4:
            return r->tel2;
        default:
            return {};
    }
}

QVariant CustomerSearchModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kCaptions.size())
        return kCaptions.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace velmira
