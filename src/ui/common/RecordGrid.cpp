/*
 * Shows the rows of a SchemaTableModel and keeps one whole row current across reloads. A source is
 * read at once, or put aside while the grid is hidden and deferring is on; showEvent() and the
 * questions about rows then read it through LoadPending(). When Dm reports a change of the grid's
 * table, Refresh() reads the rows again and finds the current one by its key. After each load or
 * refresh the column choice is applied before a row is selected, because SelectRow() needs to know
 * which columns are hidden.
 */
#include "ui/common/RecordGrid.h"

#include "core/db/Dm.h"
#include "core/db/Schema.h"
#include "ui/common/GridCellDelegate.h"
#include "ui/common/GridColumns.h"
#include "ui/common/GridHeader.h"
#include "ui/common/SchemaTableModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>

namespace velmira {

RecordGrid::RecordGrid(Dm& dm, QWidget* parent) : QTableView(parent), m_dm(dm), m_model(new SchemaTableModel(dm, this))
{
    GridHeader::Install(this);
    setItemDelegate(new GridCellDelegate(this));
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    // setModel() gives the view a new selection model, so this connection has to come after it.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) { emit currentRowChanged(current.row()); });
    connect(&m_dm, &Dm::tableChanged, this, &RecordGrid::OnTableChanged);
}

void RecordGrid::SetSource(const RowSource& source)
{
    // Only the latest source is kept: of three set while the grid is hidden, the first two are
    // never read. Until then the model still holds the rows of the source before.
    if (m_deferWhileHidden && !isVisible()) {
        m_pendingSource = source;
        m_pending = true;
        return;
    }
    // A source loaded now replaces one still waiting, which would otherwise be loaded over it
    // later.
    m_pending = false;
    Load(source);
}

void RecordGrid::Load(const RowSource& source)
{
    m_model->SetSource(source);
    ApplyColumnWidths();
    if (m_model->rowCount() > 0)
        SelectRow(0);
}

void RecordGrid::LoadPending() const
{
    if (!m_pending)
        return;
    // Cleared before loading, because Load() reaches SelectRow(), which calls LoadPending() again;
    // with the flag still set this would recurse without end.
    m_pending = false;
    // Reading the rows is what a question about them needs; the grid
    // itself does not change from the caller's point of view.
    auto* self = const_cast<RecordGrid*>(this);
    self->Load(m_pendingSource);
}

void RecordGrid::showEvent(QShowEvent* event)
{
    LoadPending();
    QTableView::showEvent(event);
}

void RecordGrid::ShowColumns(const QStringList& fields)
{
    m_shown = fields;
    ApplyColumnWidths();
}

// Hides every column and then brings back the chosen ones from the left. With the columns A, B, C
// and the choice C, X, A, C moves to place 0, X is not in the source and is skipped without using
// up a place, and A goes to place 1; B stays hidden.
void RecordGrid::ApplyColumnWidths()
{
    QHeaderView* header = horizontalHeader();
    if (!m_shown.isEmpty()) {
        for (int column = 0; column < m_model->columnCount(); ++column)
            setColumnHidden(column, true);
        int visual = 0;
        for (const QString& field : std::as_const(m_shown)) {
            const int column = m_model->ColumnOf(field);
            if (column < 0)
                continue;
            setColumnHidden(column, false);
            header->moveSection(header->visualIndex(column), visual++);
        }
    }
    GridColumns::Fit(this);
}

void RecordGrid::Refresh()
{
    // The waiting source has not been read yet, so loading it already gives fresh rows.
    if (m_pending) {
        LoadPending();
        return;
    }
    // Key, row and scroll position must be taken before Reload(), since the model reset clears the
    // current index.
    const QVariant key = CurrentKey();
    const int row = CurrentRow();
    const int scroll = verticalScrollBar()->value();
    m_model->Reload();
    ApplyColumnWidths();
    verticalScrollBar()->setValue(scroll);
    if (SelectKey(key))
        return;
    // The current row is gone, so its old position is used. If row 7 was the last of eight and was
    // deleted, seven rows remain and row 6 is selected; after a deletion further up, the row that
    // moved into the place is. With no current row before, -1 becomes 0.
    if (m_model->rowCount() > 0)
        SelectRow(std::clamp(row, 0, m_model->rowCount() - 1));
}

void RecordGrid::OnTableChanged(const QString& table)
{
    // A pending source is read afresh when it is needed.
    if (m_pending)
        return;
    // Table() is null until a source has been set.
    if (m_model->Table() && table.compare(m_model->Table()->Name(), Qt::CaseInsensitive) == 0)
        Refresh();
}

bool RecordGrid::IsEmpty() const
{
    LoadPending();
    return m_model->rowCount() == 0;
}

// Counts the rows read so far, which can be fewer than the source has while the model can still
// fetch more.
int RecordGrid::RowCount() const
{
    LoadPending();
    return m_model->rowCount();
}

int RecordGrid::CurrentRow() const
{
    LoadPending();
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

// An invalid QVariant when no row is current, as CurrentRow() is then -1.
QVariant RecordGrid::CurrentKey() const
{
    return m_model->KeyAt(CurrentRow());
}

QVariant RecordGrid::CurrentValue(const QString& field) const
{
    return m_model->Value(CurrentRow(), field);
}

bool RecordGrid::SelectKey(const QVariant& key)
{
    LoadPending();
    // May read further pages to find the key; a key that is absent makes the model read to the
    // end.
    const int row = m_model->RowOfKey(key);
    if (row < 0)
        return false;
    SelectRow(row);
    return true;
}

void RecordGrid::SelectRow(int row)
{
    LoadPending();
    // A row that has not been read yet is out of range here and is ignored; SelectKey() reads up
    // to its row first.
    if (row < 0 || row >= m_model->rowCount() || m_model->columnCount() == 0)
        return;
    // The first column shown: the current cell never sits in a hidden one.
    int column = 0;
    // Goes by the places on screen, because ShowColumns() may have moved the sections: the
    // leftmost column need not be logical column 0.
    for (int visual = 0; visual < m_model->columnCount(); ++visual) {
        const int logical = horizontalHeader()->logicalIndex(visual);
        if (!isColumnHidden(logical)) {
            column = logical;
            break;
        }
    }
    const QModelIndex index = m_model->index(row, column);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

}  // namespace velmira
