#pragma once

#include <QTableView>

class QScrollBar;

namespace velmira {

class CustomerListWindow;

// The workspace's customer grid. It shows the list through a window of a
// screenful of rows (CustomerListWindow) and scrolls with a bar of its own
// over the whole list, so opening it, reloading it and jumping anywhere cost
// the same at a thousand customers and at a million. Rows here are rows of
// the whole list; the arrow and page keys, Ctrl+Home/End, the wheel and the
// bar move through all of it.
class CustomerListView : public QTableView {
    Q_OBJECT

public:
    explicit CustomerListView(QAbstractItemModel* list, QWidget* parent = nullptr);

    QAbstractItemModel* List() const;
    CustomerListWindow* Window() const { return m_window; }
    // The bar over the whole list; the form lays it out beside the grid.
    QScrollBar* ListScrollBar() const { return m_bar; }

    // The current row of the list; -1 when there is none.
    int CurrentRow() const { return m_current; }
    // Makes the row current, scrolling only as far as it needs to be seen.
    void SelectRow(int row);
    // The first row of the list shown.
    int FirstShownRow() const;

    // Takes indexes of the list as well as of the window.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    // The current row of the list changed (-1: none).
    void CurrentRowChanged(int row);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Rows wholly inside the viewport.
    int WholeRows() const;
    // Shows rows from first on (kept within the list); force: even when
    // they are the rows shown already (the list itself changed).
    void ShowFrom(int first, bool force = false);
    // Scrolls as little as needed for the row to be seen.
    void EnsureShown(int row);
    void OnListReset();
    void OnWindowCurrentChanged(const QModelIndex& current);
    // The view's current cell follows the list's current row while it is shown.
    void MarkCurrent();
    void UpdateBar();

    CustomerListWindow* m_window;
    QScrollBar* m_bar;
    int m_current = -1;
    int m_column = 0;
    bool m_marking = false;
};

}  // namespace velmira
