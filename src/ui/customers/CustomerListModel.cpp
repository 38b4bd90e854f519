/*
 * Presents the Gomast table as a grid model that holds a row count and a bounded cache of pages
 * instead of the rows themselves. Views ask data() for a cell, and Row() finds or reads the page
 * it lies on. KeyAt(), Value() and RowOfKey() go through the same cache. The count, the pages and
 * the sort order belong together, so a change of order passes through Reload(), which replaces
 * count and pages inside one model reset.
 */
#include "ui/customers/CustomerListModel.h"

#include "core/common/DateText.h"
#include "core/common/NumberFormat.h"
#include "core/customers/ResidentNumber.h"
#include "core/db/Dm.h"
#include "core/db/Schema.h"

#include <QSqlQuery>

#include <cstdlib>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {
// With 200 rows to a page, at most 12,800 rows are held at once.
constexpr size_t kMaxPages = 64;  // pages kept in memory
}

CustomerListModel::CustomerListModel(Dm& dm, QObject* parent) : QAbstractTableModel(parent), m_dm(dm)
{
    // Column i of the model is m_fields[i] from here on. The pointers lead into the schema's own
    // field list, which has to outlive the model.
    for (const FieldDef& f : Schema::Require(u"Gomast"_s).fields)
        if (f.Visible())
            m_fields.push_back(&f);
    Reload();
}

void CustomerListModel::SetOrder(Order order)
{
    if (order == m_order)
        return;
    m_order = order;
    Reload();
}

void CustomerListModel::Reload()
{
    beginResetModel();
    m_pages.clear();
    m_count = int(m_dm.Scalar(u"SELECT count(*) FROM \"Gomast\""_s).toLongLong());
    endResetModel();
}

// No is the last sort key in each order, so customers with equal names still have one fixed
// sequence. Without it, LIMIT/OFFSET could repeat or skip rows between pages, and the position
// counted in RowOfKey() would not match.
QString CustomerListModel::OrderBy() const
{
    switch (m_order) {
        case Order::Name:
            return u"ORDER BY Name COLLATE NOCASE, No"_s;
        case Order::Gono:
            return u"ORDER BY Gono COLLATE NOCASE, No"_s;
        case Order::Entry:
            break;
    }
    return u"ORDER BY No"_s;
}

// The pointer leads into the page cache. It holds until a later call drops that page or Reload()
// clears them all, so use it at once and don't store it.
const QVariantList* CustomerListModel::Row(int row) const
{
    if (row < 0 || row >= m_count)
        return nullptr;
    // Row 450 is on page 2, which is read with OFFSET 400, and sits at offset 50 in it.
    const int page = row / PageSize;
    auto it = m_pages.find(page);
    if (it == m_pages.end()) {
        // The map is sorted by page number, so the farthest page is either its first or its last
        // entry.
        if (m_pages.size() >= kMaxPages) {
            // Forget the page farthest from where the operator is looking.
            auto farthest = std::abs(m_pages.begin()->first - page) > std::abs(m_pages.rbegin()->first - page)
                                ? m_pages.begin()
                                : std::prev(m_pages.end());
            m_pages.erase(farthest);
        }
        QStringList select{u"No"_s};
        for (const FieldDef* f : m_fields)
            select << Schema::Quote(f->Name());
        QSqlQuery q = m_dm.Run(u"SELECT %1 FROM \"Gomast\" %2 LIMIT ? OFFSET ?"_s.arg(select.join(u", "_s), OrderBy()),
                               {PageSize, qlonglong(page) * PageSize});
        std::vector<QVariantList> rows;
        rows.reserve(PageSize);
        while (q.next()) {
            QVariantList values;
            values.reserve(qsizetype(m_fields.size()) + 1);
            // One value more than there are fields, since No stands in front of them.
            for (int i = 0; i <= int(m_fields.size()); ++i)
                values << q.value(i);
            rows.push_back(std::move(values));
        }
        q.finish();
        it = m_pages.emplace(page, std::move(rows)).first;
    }
    const size_t offset = size_t(row % PageSize);
    // A page can be shorter than m_count promises when rows were deleted after the count was
    // taken; such a row gives null.
    return offset < it->second.size() ? &it->second[offset] : nullptr;
}

qint64 CustomerListModel::KeyAt(int row) const
{
    const QVariantList* r = Row(row);
    return r ? r->at(0).toLongLong() : 0;
}

// The position of a customer is the number of rows sorted before it, so the conditions below must
// mirror OrderBy() exactly.
int CustomerListModel::RowOfKey(qint64 no) const
{
    QSqlQuery q = m_dm.Run(u"SELECT Name, Gono FROM \"Gomast\" WHERE No = ?"_s, {no});
    if (!q.next())
        return -1;
    const QVariant name = q.value(0), gono = q.value(1);
    q.finish();
    QVariant before;
    switch (m_order) {
        case Order::Entry:
            before = m_dm.Scalar(u"SELECT count(*) FROM \"Gomast\" WHERE No < ?"_s, {no});
            break;
        case Order::Name:
            // Counts smaller names, then equal names with a smaller No. A comparison with NULL is
            // never true in SQL, so the last two terms place customers without a name: before all
            // named ones, and by No among themselves.
            before = m_dm.Scalar(
                u"SELECT count(*) FROM \"Gomast\" WHERE Name < ? COLLATE NOCASE "
                "OR (Name = ? COLLATE NOCASE AND No < ?) OR (Name IS NULL AND ? IS NOT NULL) "
                "OR (Name IS NULL AND ? IS NULL AND No < ?)"_s,
                {name, name, no, name, name, no});
            break;
        case Order::Gono:
            before = m_dm.Scalar(
                u"SELECT count(*) FROM \"Gomast\" WHERE Gono < ? COLLATE NOCASE "
                "OR (Gono = ? COLLATE NOCASE AND No < ?) OR (Gono IS NULL AND ? IS NOT NULL) "
                "OR (Gono IS NULL AND ? IS NULL AND No < ?)"_s,
                {gono, gono, no, gono, gono, no});
            break;
    }
    const int row = int(before.toLongLong());
    // The count sees the table as it is now, while the cached pages may be older. Reading the key
    // back confirms that the row really holds this customer.
    return KeyAt(row) == no ? row : -1;
}

QVariant CustomerListModel::Value(int row, const QString& field) const
{
    const QVariantList* r = Row(row);
    if (!r)
        return {};
    // Field names match in any case; an unknown name gives an invalid value, just as a missing row
    // does.
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (field.compare(m_fields[i]->Name(), Qt::CaseInsensitive) == 0)
            return r->at(qsizetype(i) + 1);
    return {};
}

int CustomerListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_count;
}

int CustomerListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant CustomerListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::TextAlignmentRole))
        return {};
    const FieldDef* f = m_fields[size_t(index.column())];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment((f->IsNumeric() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    const QVariantList* r = Row(index.row());
    if (!r)
        return {};
    // Values are shifted by one against the columns because of the leading No.
    const QVariant& v = r->at(index.column() + 1);
    if (v.isNull())
        return QString();
    if (f->IsNumeric())
        return f->DisplayFormat().isEmpty() ? QString::number(v.toLongLong())
                                            : FormatByDisplayFormat(v.toDouble(), f->DisplayFormat());
    if (IsBlankDate(v.toString()))
        return QString();
    // Masking applies to the displayed text alone; Value() returns what was read.
    return f->Name() == u"Juno"_s ? MaskJuno(v.toString()) : v.toString();
}

QVariant CustomerListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < int(m_fields.size()))
        return m_fields[size_t(section)]->Caption();
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace velmira
