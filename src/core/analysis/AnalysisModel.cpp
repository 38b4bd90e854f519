/*
 * Feeds the analysis grid from an AnalysisRows without loading the whole result. Run and Clear
 * swap the rows, the page cache and the count together inside a model reset, so views never see
 * them mixed. After that data() asks Row for a row, and Row fetches its page on first use and
 * keeps it in m_pages, which is mutable for that reason.
 */
#include "core/analysis/AnalysisModel.h"

#include <cstdlib>

namespace velmira {

namespace {
// With 200 rows to a page, at most 6400 rows stay in memory.
constexpr size_t kMaxPages = 32;  // pages kept in memory
}

AnalysisModel::AnalysisModel(Dm& dm, QObject* parent) : QAbstractTableModel(parent), m_dm(dm) {}

void AnalysisModel::Run(const AnalysisRequest& request)
{
    // Refused requests throw here, before the grid changes.
    auto rows = std::make_unique<AnalysisRows>(m_dm, request);
    const qint64 count = rows->Count();
    beginResetModel();
    m_rows = std::move(rows);
    m_pages.clear();
    m_count = count;
    endResetModel();
}

void AnalysisModel::Clear()
{
    beginResetModel();
    m_rows.reset();
    m_pages.clear();
    m_count = 0;
    endResetModel();
}

// The pointer belongs to the current rows and is not to be kept across Run or Clear.
const AnalysisColumn* AnalysisModel::Column(int section) const
{
    if (!m_rows || section < 0 || size_t(section) >= m_rows->Columns().size())
        return nullptr;
    return &m_rows->Columns()[size_t(section)];
}

int AnalysisModel::rowCount(const QModelIndex& parent) const
{
    // A grid counts rows in int; past that the rows are still counted and
    // exported in full, the grid shows the first two thousand million.
    return parent.isValid() ? 0 : int(std::min<qint64>(m_count, INT_MAX));
}

int AnalysisModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_rows ? 0 : int(m_rows->Columns().size());
}

const QVariantList* AnalysisModel::Row(int row) const
{
    if (!m_rows || row < 0 || row >= m_count)
        return nullptr;
    // Row 450 lies on page 2, which starts at row 400, at offset 50.
    const qint64 page = row / PageSize;
    auto it = m_pages.find(page);
    if (it == m_pages.end()) {
        // The map is sorted by page number, so the farthest page is the first or the last. With
        // pages 0 to 31 held and page 40 wanted, page 0 is 40 away and page 31 only 9, so page 0
        // goes.
        if (m_pages.size() >= kMaxPages) {
            // Forget the page farthest from where the operator is looking.
            auto farthest = std::abs(m_pages.begin()->first - page) > std::abs(m_pages.rbegin()->first - page)
                                ? m_pages.begin()
                                : std::prev(m_pages.end());
            m_pages.erase(farthest);
        }
        it = m_pages.emplace(page, m_rows->Page(page * PageSize, PageSize)).first;
    }
    const size_t offset = size_t(row % PageSize);
    // The page can hold fewer rows than the count promised, which shows as empty cells. The
    // pointer is good only until a later call drops its page.
    return offset < it->second.size() ? &it->second[offset] : nullptr;
}

QVariant AnalysisModel::data(const QModelIndex& index, int role) const
{
    const AnalysisColumn* column = Column(index.column());
    if (!index.isValid() || !column)
        return {};
    // Answered before Row is called, so asking for the alignment never reads a page.
    if (role == Qt::TextAlignmentRole)
        return column->IsNumeric() ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                                   : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QVariantList* row = Row(index.row());
    if (!row || index.column() >= row->size())
        return {};
    const QVariant& value = row->at(index.column());
    return role == Qt::EditRole ? value : QVariant(column->DisplayText(value));
}

QVariant AnalysisModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and the other roles keep Qt's defaults.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const AnalysisColumn* column = Column(section);
    return column ? QVariant(column->Title()) : QVariant();
}

}  // namespace velmira
