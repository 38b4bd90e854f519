/*
 * Feeds the grid from a small cache of pages read out of the current order's CustomerListSource.
 * Cells, keys and named values all get their data through Row(), which reads a missing page on
 * demand. Reload() empties the cache, refreshes the source and counts again, and SetOrder() ends
 * in it because cached pages belong to one order. An idle timer meanwhile extends the source's
 * samples.
 */
#include "core/customers/CustomerListModel.h"

#include "core/common/AppError.h"
#include "core/common/DateText.h"
#include "core/common/NumberFormat.h"
#include "core/customers/ResidentNumber.h"
#include "core/db/Dm.h"
#include "core/db/Schema.h"

#include <QElapsedTimer>

#include <cstdlib>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {
constexpr size_t kMaxPages = 64;  // pages kept in memory
}

CustomerListModel::CustomerListModel(Dm& dm, QObject* parent) : QAbstractTableModel(parent), m_dm(dm)
{
    QStringList columns;
    // Filled together, so field i of m_fields is value i + 1 of a row, after No. The pointers
    // refer to the schema's own definitions, which must outlive the model.
    for (const FieldDef& f : Schema::Require(u"Gomast"_s).fields)
        if (f.Visible()) {
            m_fields.push_back(&f);
            columns << f.Name();
        }
    // The enum value is the index into m_sources, so a further order needs a larger array.
    for (Order o : {Order::Entry, Order::Name, Order::Gono})
        m_sources[size_t(o)] = std::make_unique<CustomerListSource>(dm, o, columns);
    connect(&m_idle, &QTimer::timeout, this, &CustomerListModel::FindSamplesWhileIdle);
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
    // Cache and count change between begin and end of the reset, so a view never pairs old indexes
    // with the new count.
    beginResetModel();
    m_pages.clear();
    Source().Refresh();
    m_count = int(Source().Count());
    endResetModel();
    // A list within one sample's stride needs no more than its first.
    if (m_count > CustomerListSource::SampleStride && !Source().SamplesComplete())
        m_idle.start(IdleDelayMs);
    else
        m_idle.stop();
}

void CustomerListModel::FindSamplesWhileIdle()
{
    // The first call comes after IdleDelayMs; from then on the zero interval fires whenever the
    // event loop has nothing else to do. Each call tries at least one sample, and Reload()
    // restores the delay.
    m_idle.setInterval(0);
    QElapsedTimer slice;
    slice.start();
    try {
        while (!Source().FindMoreSamples(1)) {
            if (slice.elapsed() >= IdleSliceMs)
                return;
        }
    } catch (const AppError&) {
        // A database that cannot be read now is reported by what the
        // operator does next; the positions are found then, when needed.
    }
    m_idle.stop();
}

// The pointer leads into the page cache and lasts only until that page is dropped, so use it
// before asking for another row.
const QVariantList* CustomerListModel::Row(int row) const
{
    if (row < 0 || row >= m_count)
        return nullptr;
    // Row 130 is on page 2 (rows 128 to 191) at offset 2.
    const int page = row / PageSize;
    auto it = m_pages.find(page);
    if (it == m_pages.end()) {
        // The map is sorted by page number, so the farthest page is at one of its two ends; on a
        // tie the last one goes.
        if (m_pages.size() >= kMaxPages) {
            // Forget the page farthest from where the operator is looking.
            auto farthest = std::abs(m_pages.begin()->first - page) > std::abs(m_pages.rbegin()->first - page)
                                ? m_pages.begin()
                                : std::prev(m_pages.end());
            m_pages.erase(farthest);
        }
        it = m_pages.emplace(page, Source().Page(qint64(page) * PageSize, PageSize)).first;
    }
    // A page can come back shorter than the count promised, when rows went away since Reload();
    // such a row reads as missing.
    const size_t offset = size_t(row % PageSize);
    return offset < it->second.size() ? &it->second[offset] : nullptr;
}

qint64 CustomerListModel::KeyAt(int row) const
{
    const QVariantList* r = Row(row);
    return r ? r->at(0).toLongLong() : 0;
}

int CustomerListModel::RowOfKey(qint64 no) const
{
    const qint64 row = Source().PositionOf(no);
    if (row < 0 || row >= m_count)
        return -1;
    // The position is checked against the row really there, since the count and cached pages may
    // be older than the position.
    return KeyAt(int(row)) == no ? int(row) : -1;
}

QVariant CustomerListModel::Value(int row, const QString& field) const
{
    const QVariantList* r = Row(row);
    if (!r)
        return {};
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
    // Answered before Row(), so asking for alignment reads no page.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment((f->IsNumeric() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    const QVariantList* r = Row(index.row());
    if (!r)
        return {};
    const QVariant& v = r->at(index.column() + 1);
    if (v.isNull())
        return QString();
    if (f->IsNumeric())
        return f->DisplayFormat().isEmpty() ? QString::number(v.toLongLong())
                                            : FormatByDisplayFormat(v.toDouble(), f->DisplayFormat());
    if (IsBlankDate(v.toString()))
        return QString();
    // Only the displayed text is masked; Value() returns Juno as stored.
    return f->Name() == u"Juno"_s ? MaskJuno(v.toString()) : v.toString();
}

QVariant CustomerListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < int(m_fields.size()))
        return m_fields[size_t(section)]->Caption();
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace velmira
