/*
 * Tests the small dialogs of the analysis screen: the condition range, the sum and average, and
 * the staff choice. Each test builds a dialog directly, shows it without exec() where input is
 * needed, sends keys or clicks, and reads back the result code and texts. The staff tests also
 * need a database, which their fixture fills.
 */
#include "support/core/TempHome.h"

#include "ui/analysis/TFrmDspSum.h"
#include "ui/analysis/TFrmFillter.h"
#include "ui/analysis/TFrmSelectDamdang.h"
#include "ui/common/ScriptedPrompter.h"

#include "support/ui/ModalDriver.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Key events go to the focused widget, and focus is only settled once the window is active, so
// this comes before the first Key call.
void Activate(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// Sends the key to whichever widget has focus, so a sequence of calls also proves that focus moved
// as expected.
void Key(int key)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
}

}  // namespace

TEST(AnalysisDialogs, TheConditionDialogWalksItsFieldsByKeyboard)
{
    TFrmFillter dialog(u"매출금액"_s, u"1,000"_s);
    Activate(&dialog);
    EXPECT_EQ(dialog.windowTitle(), u"조건지정 [ 매출금액 ]"_s);
    EXPECT_EQ(dialog.LowText(), u"1,000"_s);
    ASSERT_EQ(QApplication::focusWidget(), dialog.LowEdit());

    // Typing replaces the pre-filled cell text.
    QTest::keyClicks(dialog.LowEdit(), u"2,000"_s);
    // Return steps from the low field to the high one, then to the apply button, where it accepts.
    // Up and Down move between the two fields.
    Key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog.HighEdit());
    Key(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), dialog.LowEdit());
    Key(Qt::Key_Down);
    QTest::keyClicks(dialog.HighEdit(), u"5,000"_s);
    Key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog.ApplyButton());
    Key(Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.LowText(), u"2,000"_s);
    EXPECT_EQ(dialog.HighText(), u"5,000"_s);
}

TEST(AnalysisDialogs, TheConditionDialogIsCancelledByEscOrItsButton)
{
    // A fresh dialog for each way of cancelling, so the second round does not see the first one's
    // result.
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Esc" : "취소");
        TFrmFillter dialog(u"성명"_s, u"김"_s);
        Activate(&dialog);
        if (byKey)
            Key(Qt::Key_Escape);
        else
            dialog.CancelButton()->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
}

TEST(AnalysisDialogs, TheSumDialogShowsWholeNumbersWithSeparators)
{
    struct Case {
        double sum, average;
        const char16_t* sumText;
        const char16_t* averageText;
    };
    // Values are rounded to whole numbers: -6666.666 gives -6,667. The half in 411522.5 goes up to
    // 411,523, where rounding to the even neighbour would give 411,522.
    const Case cases[] = {
        {6000, 2000, u"6,000", u"2,000"},
        {0, 0, u"0", u"0"},
        {-20000, -6666.666, u"-20,000", u"-6,667"},
        {1234567.5, 411522.5, u"1,234,568", u"411,523"},
    };
    for (const Case& c : cases) {
        TFrmDspSum dialog(u"매출금액"_s, c.sum, c.average);
        EXPECT_EQ(dialog.windowTitle(), u"필드명[매출금액]"_s);
        EXPECT_EQ(dialog.SumText(), QString::fromUtf16(c.sumText));
        EXPECT_EQ(dialog.AverageText(), QString::fromUtf16(c.averageText));
    }
}

TEST(AnalysisDialogs, TheSumDialogClosesWithEnter)
{
    TFrmDspSum dialog(u"금액"_s, 1, 1);
    Activate(&dialog);
    Key(Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
}

class StaffChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = home.Open();
        // Code 2 goes in before code 1, and the names are not alphabetical either, so the expected
        // order can only come from the order of insertion.
        db.dm->Run(u"INSERT INTO \"Damdang\" (code, Name) VALUES (2, '최원장'), (1, '박실장')"_s);
    }
    TempHome home;
    OpenedDatabase db;
    ScriptedPrompter prompter;
};

TEST_F(StaffChoice, ListsTheRegisterWhenShownAndTakesAChosenOrTypedName)
{
    TFrmSelectDamdang dialog(*db.dm);
    EXPECT_EQ(dialog.windowTitle(), u"담당자 선택"_s);
    // Filled when it shows, so staff added meanwhile are offered.
    db.dm->Run(u"INSERT INTO \"Damdang\" (code, Name) VALUES (3, '이인턴')"_s);
    Activate(&dialog);
    QStringList names;
    for (int i = 0; i < dialog.StaffBox()->count(); ++i)
        names << dialog.StaffBox()->itemText(i);
    // In the order they were registered.
    EXPECT_EQ(names, (QStringList{u"최원장"_s, u"박실장"_s, u"이인턴"_s}));
    EXPECT_TRUE(dialog.StaffName().isEmpty());

    // Nothing is chosen at first; one Down takes the first entry, not the second.
    Key(Qt::Key_Down);
    EXPECT_EQ(dialog.StaffName(), u"최원장"_s);
    ButtonOf(&dialog, u"적용"_s)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    TFrmSelectDamdang typed(*db.dm);
    Activate(&typed);
    // The name is not in the register and has spaces around it: it is accepted as typed, but
    // trimmed.
    typed.StaffBox()->setEditText(u"  퇴사자 "_s);
    ButtonOf(&typed, u"적용"_s)->click();
    EXPECT_EQ(typed.result(), QDialog::Accepted);
    EXPECT_EQ(typed.StaffName(), u"퇴사자"_s);
}

TEST_F(StaffChoice, AnEmptyNameOrCancelIsNoChoice)
{
    // Two spaces trim to nothing, so even the apply button ends in Rejected, just like cancel.
    for (const char16_t* button : {u"적용", u"취소"}) {
        SCOPED_TRACE(QString::fromUtf16(button).toStdString());
        TFrmSelectDamdang dialog(*db.dm);
        Activate(&dialog);
        dialog.StaffBox()->setEditText(u"  "_s);
        ButtonOf(&dialog, QString::fromUtf16(button))->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
}
