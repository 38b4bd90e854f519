/*
 * Drives a customer grid that shows a long list through a small window, and checks that keys, the
 * scroll bar, the wheel and a reload keep the two in step. The fixture stores 250 customers, loads
 * them into a list model and puts the view and its bar on a shown page. Rows are counted in two
 * ways: CurrentRow and FirstShownRow are positions in the list, while rows of view->model() start
 * at the first row shown. The tests translate between them with FirstShownRow and the measured
 * number of whole rows, then compare the names found on both sides.
 */
#include "support/core/TempHome.h"

#include "core/customers/CustomerListModel.h"
#include "core/customers/CustomerStore.h"
#include "core/db/Dm.h"
#include "ui/common/GridHeader.h"
#include "ui/customers/CustomerListView.h"
#include "ui/customers/CustomerListWindow.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int kCustomers = 250;

// A list of customers in a grid about ten rows tall, as in the workspace:
// the grid and its bar side by side.
class CustomerListViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = home.Open();
        Dm::Transaction t(*db.dm);
        // Zero padding gives the numbers the same order as text that they have as integers: 9
        // becomes 00009 and sorts before 00010.
        for (int i = 1; i <= kCustomers; ++i)
            CustomerStore::Insert(*db.dm,
                                  {.gono = u"%1"_s.arg(i, 5, 10, QLatin1Char('0')), .name = u"고객%1"_s.arg(i)});
        t.Commit();
        list = new CustomerListModel(*db.dm, &page);
        view = new CustomerListView(list, &page);
        auto* layout = new QHBoxLayout(&page);
        layout->addWidget(view);
        layout->addWidget(view->ListScrollBar());
        page.resize(500, 10 * view->verticalHeader()->defaultSectionSize() + 60);
        page.show();
        // The layout must have run before the viewport is measured below, otherwise its height is
        // not yet the one the tests work with.
        QApplication::processEvents();
        nameColumn = -1;
        // The column is found by its caption, so the tests do not depend on the column order.
        // Without such a column it stays -1, and the assertion below ends the set-up before a test
        // body runs.
        for (int c = 0; c < list->columnCount(); ++c)
            if (list->headerData(c, Qt::Horizontal).toString() == u"성명"_s)
                nameColumn = c;
        ASSERT_GE(nameColumn, 0);
        // Integer division drops a row that is cut off at the bottom: a viewport of 315 with rows
        // of 30 gives 10. The tests need at least 5, for instance so that row 3 is in sight when
        // the bar stands at 2.
        whole = view->viewport()->height() / view->verticalHeader()->defaultSectionSize();
        ASSERT_GE(whole, 5);
    }

    // Reads the list model, not the view's window, and so gives the expected name for a list row.
    QString ListName(int row) const { return list->index(row, nameColumn).data().toString(); }
    // The name the grid shows in its current row, empty when none is marked.
    QString MarkedName() const
    {
        const QModelIndex current = view->currentIndex();
        return current.isValid() ? view->model()->index(current.row(), nameColumn).data().toString() : QString();
    }
    // The row is in the rows the grid shows whole.
    bool Shown(int row) const { return row >= view->FirstShownRow() && row < view->FirstShownRow() + whole; }

    // Members are destroyed in reverse order: the page goes first with the view its layout gave
    // it, then the database, then the home it was opened from.
    TempHome home;
    OpenedDatabase db;
    QWidget page;
    CustomerListModel* list = nullptr;
    CustomerListView* view = nullptr;
    int nameColumn = -1;
    int whole = 0;
};

}  // namespace

TEST_F(CustomerListViewTest, KeysMoveThroughTheWholeList)
{
    struct Case {
        const char* what;
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int to;  // -1: the last row; -2: the row after the last one shown whole
    };
    // Targets that depend on the measured height cannot be constants. The two page cases therefore
    // hold a placeholder that the loop replaces.
    const Case cases[] = {
        {"down", 0, Qt::Key_Down, Qt::NoModifier, 1},
        {"up at the top", 0, Qt::Key_Up, Qt::NoModifier, 0},
        {"down past the rows shown", 0, Qt::Key_Down, Qt::NoModifier, -2},
        {"page down", 5, Qt::Key_PageDown, Qt::NoModifier, 5 + 0},
        {"page up", 120, Qt::Key_PageUp, Qt::NoModifier, 120 + 0},
        {"ctrl+end", 0, Qt::Key_End, Qt::ControlModifier, -1},
        {"ctrl+home", kCustomers - 1, Qt::Key_Home, Qt::ControlModifier, 0},
        {"down at the end", kCustomers - 1, Qt::Key_Down, Qt::NoModifier, kCustomers - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int from = c.from;
        int to = c.to == -1 ? kCustomers - 1 : c.to;
        // With 10 whole rows this goes from 9 to 10, page down from 5 to 15 and page up from 120
        // to 110. The case before this one leaves the view at the top, so row whole - 1 is the
        // last one in sight and the key has to scroll.
        if (c.to == -2) {
            from = whole - 1;
            to = whole;
        } else if (c.key == Qt::Key_PageDown) {
            to = from + whole;
        } else if (c.key == Qt::Key_PageUp) {
            to = from - whole;
        }
        view->SelectRow(from);
        ASSERT_EQ(view->CurrentRow(), from);
        // Created after SelectRow, so the spy counts what the key causes and not the preparation.
        QSignalSpy changed(view, &CustomerListView::CurrentRowChanged);
        QTest::keyClick(view, c.key, c.modifiers);
        EXPECT_EQ(view->CurrentRow(), to);
        // A key that cannot move, up on row 0 or down on row 249, must not announce a change.
        EXPECT_EQ(changed.size(), from == to ? 0 : 1);
        EXPECT_TRUE(Shown(to)) << view->FirstShownRow();
        EXPECT_EQ(MarkedName(), ListName(to));
        EXPECT_EQ(view->ListScrollBar()->value(), view->FirstShownRow());
    }
}

TEST_F(CustomerListViewTest, TheBarScrollsOverTheWholeListAndTheCurrentRowStays)
{
    QScrollBar* bar = view->ListScrollBar();
    EXPECT_TRUE(bar->isVisible());
    // The bar counts in list rows: with 10 whole rows it ends at 240, where rows 240 to 249 fill
    // the window.
    EXPECT_EQ(bar->maximum(), kCustomers - whole);
    EXPECT_EQ(bar->pageStep(), whole);
    const int headerWidth = view->verticalHeader()->width();

    view->SelectRow(3);
    QSignalSpy changed(view, &CustomerListView::CurrentRowChanged);
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    EXPECT_EQ(view->FirstShownRow(), kCustomers - whole);
    // The window's own rows start again at 0 after scrolling; with 10 whole rows its row 9 is now
    // list row 249.
    for (int row : {0, whole - 1})
        EXPECT_EQ(view->model()->index(row, nameColumn).data().toString(), ListName(kCustomers - whole + row));
    // Header numbers count from one, so first shown row 240 is labelled 241.
    EXPECT_EQ(view->model()->headerData(0, Qt::Vertical).toInt(), kCustomers - whole + 1) << "the list's numbers";
    EXPECT_EQ(view->verticalHeader()->width(), headerWidth) << "as wide as the last number wherever it is";
    EXPECT_EQ(view->CurrentRow(), 3) << "scrolling does not choose another customer";
    EXPECT_EQ(MarkedName(), QString()) << "the current row is out of sight";

    bar->setValue(2);
    EXPECT_EQ(MarkedName(), ListName(3)) << "and marked again when it comes back";
    EXPECT_EQ(changed.size(), 0);

    // The wheel moves the bar.
    QWheelEvent wheel(QPointF(20, 40), view->mapToGlobal(QPointF(20, 40)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // The event goes to the viewport, where a scroll area takes its wheel input. An angle of -120
    // is one notch down; the checks below ask for the direction and for agreement with the bar,
    // not for a certain step.
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_GT(view->FirstShownRow(), 2);
    EXPECT_EQ(view->FirstShownRow(), bar->value());

    // A jump far away shows the row at the edge it comes in from.
    view->SelectRow(200);
    // Coming from above, row 200 becomes the last whole row: with 10 rows the window starts at
    // 191. The jump back up to 100 puts that row first instead.
    EXPECT_EQ(view->FirstShownRow(), 200 - whole + 1);
    view->SelectRow(100);
    EXPECT_EQ(view->FirstShownRow(), 100);
    EXPECT_EQ(MarkedName(), ListName(100));
}

TEST_F(CustomerListViewTest, AReloadedListIsShownAfreshWithNothingCurrent)
{
    // Start from the far end, so that the reload has both a current row and a scroll position to
    // deal with.
    view->SelectRow(kCustomers - 1);
    CustomerStore::Insert(*db.dm, {.gono = u"99999"_s, .name = u"새고객"_s});
    QSignalSpy changed(view, &CustomerListView::CurrentRowChanged);
    list->Reload();
    EXPECT_EQ(view->CurrentRow(), -1);
    EXPECT_EQ(changed.size(), 0) << "as a grid on the list itself: the reset says nothing";
    EXPECT_EQ(view->ListScrollBar()->maximum(), kCustomers + 1 - whole);
    // Wherever the window starts after the reload, its last whole row must match the list, which
    // shows that the window's contents were renewed too.
    EXPECT_EQ(view->model()->index(whole - 1, nameColumn).data().toString(),
              ListName(view->FirstShownRow() + whole - 1));

    // Rows count from zero, so kCustomers is the added row; number 99999 sorts behind 00250.
    view->SelectRow(kCustomers);
    EXPECT_EQ(MarkedName(), u"새고객"_s);
    EXPECT_EQ(changed.size(), 1);

    // A list that fits needs no bar.
    db.dm->Run(u"DELETE FROM Gomast WHERE No > 3"_s);
    // The rows were deleted by plain SQL behind the model's back, so the list has to be reloaded.
    // Three rows are fewer than the five that SetUp guarantees room for, and the window shrinks to
    // the list's length.
    list->Reload();
    EXPECT_FALSE(view->ListScrollBar()->isVisible());
    EXPECT_EQ(view->model()->rowCount(), 3);
}
