/*
 * Scrolls a long list by moving a small window model over it, while the table view itself only
 * ever sees the window's rows. Keys, wheel, bar and SelectRow() all end in ShowFrom(), which moves
 * the window, restores the current cell and brings the bar into line. The current row is kept in
 * m_current as a list row, because each move of the window resets the model and wipes the view's
 * own current index. m_marking tells such a restoring apart from a real change by the operator.
 */
#include "ui/customers/CustomerListView.h"

#include "ui/common/GridCellDelegate.h"
#include "ui/common/GridHeader.h"
#include "ui/customers/CustomerListWindow.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

namespace velmira {

CustomerListView::CustomerListView(QAbstractItemModel* list, QWidget* parent)
    : QTableView(parent),
      m_window(new CustomerListWindow(list, this)),
      m_bar(new QScrollBar(Qt::Vertical, parent ? parent : this))
{
    GridHeader::Install(this);
    setItemDelegate(new GridCellDelegate(this));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The window is never taller than the viewport: the list's bar does
    // the scrolling.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The window gets its size before the view sees it, so the first layout already deals with a
    // screenful.
    m_window->Show(0, WholeRows() + 1);
    setModel(m_window);
    // setModel() creates a new selection model, so this connection has to come after it.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) { OnWindowCurrentChanged(current); });
    connect(list, &QAbstractItemModel::modelReset, this, &CustomerListView::OnListReset);
    connect(m_bar, &QScrollBar::valueChanged, this, [this](int value) { ShowFrom(value); });
    UpdateBar();
}

QAbstractItemModel* CustomerListView::List() const
{
    return m_window->List();
}

int CustomerListView::FirstShownRow() const
{
    return m_window->First();
}

int CustomerListView::WholeRows() const
{
    // Both guards keep the result at 1 or more, even for a viewport lower than one row.
    return std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
}

void CustomerListView::ShowFrom(int first, bool force)
{
    const int count = List()->rowCount();
    const int whole = WholeRows();
    // With 1000 rows and 20 whole ones, first stops at 980, so the last page is full. A list
    // shorter than the viewport gives 0.
    first = std::clamp(first, 0, std::max(0, count - whole));
    const int size = whole + 1;  // the last one shown in part
    // Leaving early avoids a needless model reset, which would rebuild the view.
    if (!force && first == m_window->First() && size == m_window->Size())
        return;
    m_window->Show(first, size);
    // The row shown in part gives the view's hidden bar some range of its own; it is held at 0 so
    // that the window's first row stays at the top.
    verticalScrollBar()->setValue(0);
    MarkCurrent();
    UpdateBar();
}

void CustomerListView::EnsureShown(int row)
{
    const int first = m_window->First();
    const int whole = WholeRows();
    // With first 100 and 20 whole rows, row 125 moves the window to 106, making it the last whole
    // row. Row 90 becomes the first.
    if (row < first)
        ShowFrom(row);
    else if (row >= first + whole)
        ShowFrom(row - whole + 1);
}

void CustomerListView::MarkCurrent()
{
    // Setting or clearing the current index fires currentChanged; the flag stops
    // OnWindowCurrentChanged() from taking that for a new choice and overwriting m_current.
    const QScopedValueRollback marking(m_marking, true);
    const int row = m_current - m_window->First();
    if (m_current >= 0 && row >= 0 && row < m_window->rowCount())
        selectionModel()->setCurrentIndex(m_window->index(row, m_column),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        selectionModel()->clear();
}

void CustomerListView::UpdateBar()
{
    const int whole = WholeRows();
    const int last = std::max(0, List()->rowCount() - whole);
    // Changing range or value would otherwise call ShowFrom() again from inside ShowFrom().
    const QSignalBlocker blocker(m_bar);
    m_bar->setRange(0, last);
    m_bar->setPageStep(whole);
    m_bar->setSingleStep(1);
    m_bar->setValue(m_window->First());
    m_bar->setVisible(last > 0);
}

void CustomerListView::SelectRow(int row)
{
    if (row < 0 || row >= List()->rowCount() || m_window->columnCount() == 0)
        return;
    // The row must be in the window before an index for it can be made.
    EnsureShown(row);
    // The first column shown: the current cell never sits in a hidden one.
    int column = currentIndex().isValid() ? currentIndex().column() : m_column;
    if (isColumnHidden(column))
        column = horizontalHeader()->logicalIndex(0);
    // m_marking is not set here, so OnWindowCurrentChanged() records the row and emits the signal.
    selectionModel()->setCurrentIndex(m_window->index(row - m_window->First(), column),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CustomerListView::OnWindowCurrentChanged(const QModelIndex& current)
{
    if (m_marking)
        return;
    if (current.isValid())
        m_column = current.column();
    const int row = current.isValid() ? m_window->ListRow(current.row()) : -1;
    // A move to another column of the same row is remembered in m_column but not announced.
    if (row == m_current)
        return;
    // Stored before the signal, so a slot that asks CurrentRow() gets the new row.
    m_current = row;
    emit CurrentRowChanged(row);
}

void CustomerListView::OnListReset()
{
    // As a grid on the list itself: the rows are new, nothing is current.
    m_current = -1;
    // Forced, because first and size may be unchanged while the rows behind them are new.
    // CurrentRowChanged is not emitted for the lost row.
    ShowFrom(m_window->First(), true);
}

void CustomerListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    if (index.model() == List()) {
        EnsureShown(index.row());
        QTableView::scrollTo(m_window->index(index.row() - m_window->First(), index.column()), hint);
    } else if (!m_marking && index.row() >= WholeRows()) {
        // A click on the row shown in part: it is scrolled into view once
        // the click has made it current, as the list's row it was.
        const int row = m_window->ListRow(index.row());
        // Scrolling at once would reset the window and invalidate the index the click is still
        // using.
        QTimer::singleShot(0, this, [this, row] { EnsureShown(row); });
        QTableView::scrollTo(index, hint);
    } else {
        QTableView::scrollTo(index, hint);
    }
    // Only the columns scroll inside the window.
    verticalScrollBar()->setValue(0);
}

QModelIndex CustomerListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const int count = List()->rowCount();
    if (count == 0)
        return QTableView::moveCursor(action, modifiers);
    const int from = m_current >= 0 ? m_current : 0;
    int to = from;
    switch (action) {
        case MoveUp:
            to = from - 1;
            break;
        case MoveDown:
            // With nothing current, Down goes to the first row instead of the second.
            to = m_current >= 0 ? from + 1 : 0;
            break;
        case MovePageUp:
            to = from - WholeRows();
            break;
        case MovePageDown:
            to = from + WholeRows();
            break;
        case MoveHome:
        case MoveEnd:
            // Without Ctrl, Home and End move between columns, which the base class handles.
            if (!(modifiers & Qt::ControlModifier))
                return QTableView::moveCursor(action, modifiers);
            to = action == MoveHome ? 0 : count - 1;
            break;
        default:
            return QTableView::moveCursor(action, modifiers);
    }
    to = std::clamp(to, 0, count - 1);
    // Moves the window first; the returned index counts from its new first row.
    EnsureShown(to);
    return m_window->index(to - m_window->First(), m_column);
}

void CustomerListView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // A taller grid shows more rows; the current one stays in sight.
    ShowFrom(m_window->First());
    if (m_current >= 0)
        EnsureShown(m_current);
}

void CustomerListView::wheelEvent(QWheelEvent* event)
{
    // The wheel goes to the list's bar, whose valueChanged then moves the window.
    QCoreApplication::sendEvent(m_bar, event);
}

}  // namespace velmira
