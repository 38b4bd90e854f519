/*
 * Runs the customer search form as a user would: choose a kind of search, type, press Enter, and
 * read the result grid or the message. The first test goes through small searches and checks where
 * the focus ends up. The second fills the table with more than two pages of customers, to show
 * that the grid presents one continuous result and that choosing a row yields the right customer.
 */
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"

#include "core/customers/CustomerStore.h"
#include "ui/common/ScriptedPrompter.h"
#include "ui/customers/CustomerSearchModel.h"
#include "ui/customers/TFrmGoFind.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// A click on the button's circle (a radio button stretched by its layout
// answers clicks on its circle and caption only).
void ClickKind(TFrmGoFind& find, CustomerSearch::Kind kind)
{
    // The enum value serves as the index, so the buttons must be created in the order of
    // CustomerSearch::Kind. The assertion below catches a mismatch.
    QRadioButton* button = find.findChildren<QRadioButton*>().at(int(kind));
    // Six pixels from the left edge at half height lies on the circle, however wide the layout
    // makes the button.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    ASSERT_EQ(find.Kind(), kind);
}

}  // namespace

TEST(CustomerSearchForm, TypedSearchesFindOrSayNothingWasFound)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    // The two mobile numbers use different separators, and 55794501 can match 010-5579-4501 only
    // when separators are ignored.
    CustomerStore::Insert(
        dm, {.gono = u"00001"_s, .name = u"John Smith"_s, .tel1 = u"02-555-0001"_s, .handphone = u"010-5579-4501"_s});
    CustomerStore::Insert(dm, {.gono = u"00002"_s, .name = u"김하나"_s, .handphone = u"010.2222.4501"_s});

    ScriptedPrompter prompter;
    const QString nothing = u"찾는 고객이 없습니다."_s;
    // 4501 is in both mobile numbers but in no home number, so the kind decides between two hits
    // and none. Dashes alone hold no digit and must find nobody rather than everybody; john finds
    // John whatever the case.
    struct Case {
        CustomerSearch::Kind kind;
        QString typed;
        QStringList gonos;  // empty: the message
    } cases[] = {
        {CustomerSearch::MobilePhone, u"55794501"_s, {u"00001"_s}},
        {CustomerSearch::MobilePhone, u"4501"_s, {u"00001"_s, u"00002"_s}},
        {CustomerSearch::Name, u"john"_s, {u"00001"_s}},
        {CustomerSearch::Name, u"jane"_s, {}},
        {CustomerSearch::HomePhone, u"4501"_s, {}},
        {CustomerSearch::HomePhone, u"---"_s, {}},
    };
    for (const Case& c : cases) {
        // One prompter serves the whole loop, so a message from the case before would spoil the
        // comparison.
        prompter.Clear();
        TFrmGoFind find(dm);
        find.show();
        QApplication::setActiveWindow(&find);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&find));
        ClickKind(find, c.kind);
        // The keys go to whatever has the focus, so this also checks that choosing a kind leaves
        // the focus where text can be typed.
        QTest::keyClicks(QApplication::focusWidget(), c.typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        QStringList shown;
        const QAbstractItemModel* model = find.ResultGrid()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            shown << model->index(r, 0).data().toString();
        EXPECT_EQ(shown, c.gonos) << c.typed.toStdString();
        EXPECT_EQ(prompter.Texts(), c.gonos.isEmpty() ? QStringList{nothing} : QStringList{}) << c.typed.toStdString();
        EXPECT_TRUE(find.isVisible());
        // After a hit the focus is in the grid, ready for a choice; after a miss it stays in the
        // text field, ready for a correction.
        EXPECT_EQ(QApplication::focusWidget(),
                  c.gonos.isEmpty() ? static_cast<QWidget*>(find.TextEdit()) : find.ResultGrid());
    }

    // The number search keeps its own message.
    TFrmGoFind byNumber(dm);
    byNumber.show();
    QApplication::setActiveWindow(&byNumber);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&byNumber));
    ClickKind(byNumber, CustomerSearch::Number);
    prompter.Clear();
    QTest::keyClicks(byNumber.TextEdit(), u"9"_s);
    QTest::keyClick(byNumber.TextEdit(), Qt::Key_Return);
    EXPECT_EQ(prompter.Texts(), QStringList{u"행당고객번호가 없습니다."_s});
}

TEST(CustomerSearchForm, ManyFoundCustomersAreShownAndChosenAcrossPages)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    // Two full pages and a last one of 88 rows, so that results cross page borders and end in the
    // middle of a page.
    const int count = 2 * CustomerSearchModel::PageSize + 88;
    {
        Dm::Transaction tx(dm);
        for (int i = count; i >= 1; --i)  // the order shown is not the order written
            dm.Run(u"INSERT INTO \"Gomast\" (Gono, Name, Tel2) VALUES (?, '고객', ?)"_s,
                   {u"%1"_s.arg(i, 5, 10, QLatin1Char('0')), u"02-%1"_s.arg(i)});
        tx.Commit();
    }
    ScriptedPrompter prompter;
    TFrmGoFind find(dm);
    find.show();
    QApplication::setActiveWindow(&find);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&find));
    ClickKind(find, CustomerSearch::Name);
    find.TextEdit()->setText(u"고객"_s);
    QTest::keyClick(find.TextEdit(), Qt::Key_Return);

    const QAbstractItemModel* model = find.ResultGrid()->model();
    // The row count must be that of the full result, not of the pages read so far.
    ASSERT_EQ(model->rowCount(), count);
    // Both ends of the result and the two rows on either side of the first page border, where an
    // offset wrong by one would show.
    for (const int row : {0, CustomerSearchModel::PageSize - 1, CustomerSearchModel::PageSize, count - 1}) {
        const QString gono = u"%1"_s.arg(row + 1, 5, 10, QLatin1Char('0'));
        EXPECT_EQ(model->index(row, 0).data().toString(), gono) << row;
        EXPECT_EQ(model->index(row, 4).data().toString(), u"02-%1"_s.arg(row + 1)) << row;
        // The row carries the customer's key beside the visible number, and it must belong to the
        // same customer.
        EXPECT_EQ(model->index(row, 0).data(Qt::UserRole).toLongLong(), CustomerStore::FindByGono(dm, gono)) << row;
    }

    // Row 300 counts from zero and so holds number 00301. The current cell is in column 1, so the
    // choice must go by row and not by the cell's text.
    find.ResultGrid()->setCurrentIndex(model->index(300, 1));
    QTest::keyClick(find.ResultGrid(), Qt::Key_Return);
    EXPECT_EQ(find.SelectedCustomer(), CustomerStore::FindByGono(dm, u"00301"_s));
    EXPECT_TRUE(prompter.Texts().isEmpty());
}
