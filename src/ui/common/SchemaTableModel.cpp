/*
 * Holds the rows read so far from a RowSource and presents them as a flat table. Each stored row
 * has the key at position 0, so the cell of column i is at i + 1. SetSource() and Reload() start
 * again with the first page; fetchMore(), called by the view while scrolling or by RowOfKey()
 * while searching, appends the next one. m_atEnd ends the paging, and data() turns stored values
 * into shown text.
 */
#include "ui/common/SchemaTableModel.h"

#include "core/common/AppError.h"
#include "core/common/DateText.h"
#include "core/common/NumberFormat.h"
#include "core/customers/ResidentNumber.h"
#include "core/db/Dm.h"
#include "core/db/Schema.h"

#include <algorithm>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// A text field as a grid shows it: an empty date as nothing, a resident
// number masked (the whole number is shown only in the register form).
QString ShownText(const FieldDef& field, const QString& text)
{
    // This test looks at the text alone, so it applies to whatever text field comes here, not just
    // to date fields.
    if (IsBlankDate(text))
        return QString();
    if (field.Name().compare(u"Juno"_s, Qt::CaseInsensitive) == 0)
        return MaskJuno(text);
    return text;
}

}  // namespace

SchemaTableModel::SchemaTableModel(Dm& dm, QObject* parent) : QAbstractTableModel(parent), m_dm(dm) {}

void SchemaTableModel::SetSource(const RowSource& source)
{
    m_source = source;
    // Field i of this list belongs to cell i + 1 of every row, so the two must come from the same
    // source.
    m_fields = source.Fields();
    Reload();
}

void SchemaTableModel::Reload()
{
    beginResetModel();
    // Must be empty before ReadPage(), which takes the number of rows held as the offset to read
    // from.
    m_rows.clear();
    // Without a source there is nothing to fetch, and canFetchMore() stays false. With one,
    // ReadPage() sets the flag anew.
    m_atEnd = m_source.IsNull();
    if (!m_source.IsNull())
        ReadPage(&m_rows);
    endResetModel();
}

int SchemaTableModel::ReadPage(std::vector<QVariantList>* rows)
{
    // Each page is as long as everything read before it: a page skips the
    // rows before it again, so equal pages would make reading a long
    // ledger to its end cost the square of its length.
    const int limit = std::max(PageSize, int(std::min<size_t>(m_rows.size(), 1 << 20)));
    // Offset and limit both come from the rows held before this page is appended, which lets
    // Reload() pass m_rows itself. The limits run 100, 100, 200, 400 and so on, up to 1048576 rows
    // a page.
    std::vector<QVariantList> page = m_source.Read(m_dm, qint64(m_rows.size()), limit);
    const int read = int(page.size());
    for (auto& row : page)
        rows->push_back(std::move(row));
    // A page shorter than asked for is the last one. When the rows end exactly on a page, as with
    // 100 rows, the flag stays false and the next read returns nothing and sets it.
    m_atEnd = read < limit;
    return read;
}

QVariant SchemaTableModel::KeyAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return m_rows[static_cast<size_t>(row)].at(0);
}

// Searches from the first row and fetches a page each time the rows held run out. The cost grows
// with the distance to the key, and a missing key reads the whole source.
int SchemaTableModel::RowOfKey(const QVariant& key)
{
    if (!key.isValid())
        return -1;
    for (int row = 0;; ++row) {
        if (row >= rowCount()) {
            if (!canFetchMore({}))
                return -1;
            fetchMore({});
            // The fetch brought no rows, because the previous page had ended exactly at the last
            // one.
            if (row >= rowCount())
                return -1;
        }
        if (m_rows[static_cast<size_t>(row)].at(0) == key)
            return row;
    }
}

// Gives the value as stored, not the text shown; an invalid QVariant for a row out of range or a
// field that is not among the columns.
QVariant SchemaTableModel::Value(int row, const QString& field) const
{
    if (row < 0 || row >= rowCount())
        return {};
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (field.compare(m_fields[i]->Name(), Qt::CaseInsensitive) == 0)
            return m_rows[static_cast<size_t>(row)].at(static_cast<qsizetype>(i) + 1);
    return {};
}

const FieldDef* SchemaTableModel::ColumnField(int column) const
{
    if (column < 0 || column >= columnCount())
        return nullptr;
    return m_fields[static_cast<size_t>(column)];
}

int SchemaTableModel::ColumnOf(const QString& field) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (field.compare(m_fields[i]->Name(), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

void SchemaTableModel::SetCaption(const QString& field, const QString& caption)
{
    // Stored even when the field is not shown at present, so a caption may be set before the
    // source and outlives a change of it.
    m_captions.insert(field.toLower(), caption);
    const int column = ColumnOf(field);
    if (column >= 0)
        emit headerDataChanged(Qt::Horizontal, column, column);
}

int SchemaTableModel::rowCount(const QModelIndex& parent) const
{
    // A cell has no children, so a valid parent has no rows; the same goes for columns.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int SchemaTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_fields.size());
}

QVariant SchemaTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const FieldDef* f = m_fields[static_cast<size_t>(index.column())];
    const QVariant& v = m_rows[static_cast<size_t>(index.row())].at(index.column() + 1);
    switch (role) {
        case Qt::DisplayRole:
            // Tested before the type, since a null number would convert to 0 and show as if 0 had
            // been stored.
            if (v.isNull())
                return QString();
            if (f->IsNumeric()) {
                if (!f->DisplayFormat().isEmpty())
                    return FormatByDisplayFormat(v.toDouble(), f->DisplayFormat());
                // A numeric field without a display format is shown as a whole number.
                return QString::number(v.toLongLong());
            }
            if (f->type == FieldType::Boolean)
                return v.toBool() ? u"예"_s : u"아니오"_s;
            return ShownText(*f, v.toString());
        case Qt::TextAlignmentRole:
            if (f->IsNumeric())
                return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        // The stored value, before any display format or ShownText().
        case Qt::EditRole:
            return v;
        default:
            return {};
    }
}

QVariant SchemaTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const FieldDef* f = m_fields[static_cast<size_t>(section)];
    // A caption set for this grid wins; then comes the schema's caption for a visible field, and
    // the bare name for others.
    if (auto it = m_captions.constFind(f->Name().toLower()); it != m_captions.cend())
        return it.value();
    return f->Visible() ? f->Caption() : f->Name();
}

bool SchemaTableModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_atEnd;
}

void SchemaTableModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || m_atEnd)
        return;
    // Read into a separate vector, because beginInsertRows() needs the exact row numbers before
    // m_rows changes. With 100 rows held and 100 read, rows 100 to 199 are announced.
    std::vector<QVariantList> page;
    const int n = ReadPage(&page);
    // An empty page would announce a range that ends before it starts.
    if (n == 0)
        return;
    const int first = rowCount();
    beginInsertRows({}, first, first + n - 1);
    for (auto& row : page)
        m_rows.push_back(std::move(row));
    endInsertRows();
}

}  // namespace velmira
