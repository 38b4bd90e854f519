/*
 * Sends key presses to a small entry form and to a grid, and checks what the two key handlers make
 * of them. On the form, Enter and the arrows move the focus between fields unless the control has
 * an Enter action of its own or is a button. On the grid, keys run the list actions that were
 * registered. Focus, counters and a list of the actions run serve as evidence.
 */
#include "ui/common/FormKeys.h"
#include "ui/common/ListKeys.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// A form with one control of each kind that matters to the key handling: a field that takes no
// focus, plain fields, a combo box that has its own use for the arrow keys, and a button. The
// children are created in the order in which the tests expect the focus to walk.
struct EntryForm {
    QDialog dialog;
    QLineEdit* code = new QLineEdit(&dialog);
    QLineEdit* name = new QLineEdit(&dialog);
    QComboBox* level = new QComboBox(&dialog);
    QLineEdit* pay = new QLineEdit(&dialog);
    QPushButton* ok = new QPushButton(u"적용"_s, &dialog);
    int okClicks = 0;

    EntryForm()
    {
        auto* layout = new QVBoxLayout(&dialog);
        // The casts give the braced list a single element type, which the loop needs because the
        // controls are of different classes.
        for (QWidget* w : {static_cast<QWidget*>(code), static_cast<QWidget*>(name), static_cast<QWidget*>(level),
                           static_cast<QWidget*>(pay), static_cast<QWidget*>(ok)})
            layout->addWidget(w);
        code->setReadOnly(true);
        code->setFocusPolicy(Qt::NoFocus);  // shown, never entered
        level->addItems({u"제한없음"_s, u"기능제한"_s});
        QObject::connect(ok, &QPushButton::clicked, &dialog, [this] { ++okClicks; });
        dialog.show();
        // The tests compare hasFocus(), which holds only in the active window.
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
};

}  // namespace

TEST(FormKeys, EnterAndArrowsWalkTheFieldsSkippingUnfocusable)
{
    EntryForm f;
    new FormKeys(&f.dialog);
    f.name->setFocus();

    QTest::keyClick(f.name, Qt::Key_Return);
    EXPECT_TRUE(f.level->hasFocus());
    EXPECT_EQ(f.level->currentIndex(), 0) << "Down/Enter must not change the box's choice";
    QTest::keyClick(f.level, Qt::Key_Down);
    EXPECT_TRUE(f.pay->hasFocus());
    EXPECT_EQ(f.level->currentIndex(), 0);
    // Upwards the walk is the reverse: pay, level, name. The combo box must give up this arrow
    // too.
    QTest::keyClick(f.pay, Qt::Key_Up);
    EXPECT_TRUE(f.level->hasFocus());
    QTest::keyClick(f.level, Qt::Key_Up);
    EXPECT_TRUE(f.name->hasFocus()) << "the read-only code field is skipped";

    // Enter on a button presses it instead of moving on.
    f.ok->setFocus();
    QTest::keyClick(f.ok, Qt::Key_Return);
    EXPECT_EQ(f.okClicks, 1);
    EXPECT_TRUE(f.ok->hasFocus());
}

TEST(FormKeys, FormKeysAndPerControlEnterRunTheirActions)
{
    EntryForm f;
    // F9 is bound for the whole form and runs from the name field. The Enter action belongs to the
    // pay field alone and replaces the move to the next control, so the focus stays there.
    int saves = 0, logins = 0;
    (new FormKeys(&f.dialog))->Bind(Qt::Key_F9, [&] { ++saves; }).OnEnter(f.pay, [&] { ++logins; });
    f.name->setFocus();
    QTest::keyClick(f.name, Qt::Key_F9);
    EXPECT_EQ(saves, 1);
    f.pay->setFocus();
    QTest::keyClick(f.pay, Qt::Key_Return);
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(f.pay->hasFocus());
    // Modified keys are left alone.
    QTest::keyClick(f.name, Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_EQ(saves, 1);
}

TEST(ListKeys, ListScreenKeysRunTheirActions)
{
    // The grid is never shown; the keys are sent straight to it.
    QTableWidget grid(3, 2);
    QStringList ran;
    ListKeys* keys = new ListKeys(&grid);
    keys->OnInsert([&] { ran << u"add"_s; })
        .OnEdit([&] { ran << u"edit"_s; })
        .OnDelete([&] { ran << u"delete"_s; })
        .OnFind([&] { ran << u"find"_s; })
        .OnClose([&] { ran << u"close"_s; });
    // Six keys for five actions: Return and F1 both edit. Comparing the whole list also catches an
    // action that runs twice or out of turn.
    for (int key : {Qt::Key_Insert, Qt::Key_Return, Qt::Key_F1, Qt::Key_Delete, Qt::Key_Space, Qt::Key_Escape})
        QTest::keyClick(&grid, static_cast<Qt::Key>(key));
    EXPECT_EQ(ran, (QStringList{u"add"_s, u"edit"_s, u"edit"_s, u"delete"_s, u"find"_s, u"close"_s}));
}
