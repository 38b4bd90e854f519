/*
 * Exercises the list of clinic treatments and its entry dialog, from the keys and buttons down to
 * the Clinicstyle rows. Add() is the common way in: it arms a handler for the modal dialog,
 * triggers the add action and returns after the dialog has closed. Tests either accept its default
 * of a name and "적용", or pass their own steps, which then have to close the dialog themselves.
 * Deleting and editing start from the list, and the grid must hold the focus for them.
 */
#include "support/ui/ShellFixture.h"

#include "ui/common/NumberEdit.h"
#include "ui/common/RecordGrid.h"
#include "ui/visits/TFrmClinicStyle.h"
#include "ui/visits/TFrmClinicStyleInput.h"

#include "support/ui/ModalDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

class ClinicStyleForms : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        list = std::make_unique<TFrmClinicStyle>(dm());
        list->show();
        QApplication::setActiveWindow(list.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(list.get()));
    }
    void TearDown() override
    {
        // The list works on dm(), so it is destroyed before the base fixture takes its resources
        // down.
        list.reset();
        ShellTest::TearDown();
    }
    // "등록" with the entry dialog filled by fill; returns the code it showed.
    QString Add(const QString& name, const std::function<void(TFrmClinicStyleInput*)>& fill = {})
    {
        QString shownCode;
        // Armed before btnAddClick(), which does not return while the dialog is open. The captured
        // locals therefore outlive the lambda's run.
        WhenModal([&](QDialog* d) {
            auto* input = qobject_cast<TFrmClinicStyleInput*>(d);
            ASSERT_TRUE(input);
            shownCode = input->CodeEdit()->text();
            input->NameEdit()->setText(name);
            // A caller's fill replaces the click on "적용"; one that leaves the dialog open would
            // keep Add() from returning.
            if (fill)
                fill(input);
            else
                ButtonOf(input, u"적용"_s)->click();
        });
        list->btnAddClick();
        return shownCode;
    }
    // Back on the list after a dialog, with the grid holding the focus.
    void FocusGrid()
    {
        QApplication::setActiveWindow(list.get());
        list->Grid()->setFocus();
        // An ASSERT in a helper only leaves the helper; the calling test goes on with its failure
        // recorded.
        ASSERT_TRUE(list->Grid()->hasFocus());
    }
    QList<int> Codes()
    {
        QList<int> codes;
        auto q = dm().Run(u"SELECT code FROM Clinicstyle ORDER BY code"_s);
        while (q.next())
            codes << q.value(0).toInt();
        return codes;
    }

    std::unique_ptr<TFrmClinicStyle> list;
};

}  // namespace

TEST_F(ClinicStyleForms, NewRowsTakeTheNextCodeAndReuseADeletedLargest)
{
    QStringList amounts;
    Add(u"두피 케어"_s, [&](TFrmClinicStyleInput* input) {
        // The texts are read before anything is typed, to show that a new entry starts with "0" in
        // all four amounts.
        for (NumberEdit* e : {input->PayEdit(), input->SuEdit(), input->SetPayEdit(), input->DamdangEdit()})
            amounts << e->text();
        // One amount is entered with a thousands separator and another without; both forms must be
        // accepted.
        input->PayEdit()->setText(u"300,000"_s);
        input->SuEdit()->setText(u"10"_s);
        input->SetPayEdit()->setText(u"35000"_s);
        input->DamdangEdit()->setText(u"2.5"_s);
        ButtonOf(input, u"적용"_s)->click();
    });
    EXPECT_EQ(amounts, (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(Add(u"염색"_s), u"2"_s);
    EXPECT_EQ(Add(u"펌"_s), u"3"_s);
    EXPECT_EQ(Codes(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(list->Grid()->CurrentValue(u"Name"_s).toString(), u"펌"_s) << "the new row is current";
    // Row 0 is the first treatment, and its amount is shown with the separator in column 2.
    EXPECT_EQ(list->Grid()->model()->index(0, 2).data().toString(), u"300,000"_s);
    EXPECT_EQ(dm().Scalar(u"SELECT Damdang FROM Clinicstyle WHERE code = 1"_s).toDouble(), 2.5);

    FocusGrid();
    prompter.AnswerYes();
    // The row added last is current, so Delete takes code 3.
    QTest::keyClick(list->Grid(), Qt::Key_Delete);
    EXPECT_EQ(prompter.LastText(), u"클리닉 종류을 삭제 하시겠습니까?"_s);
    EXPECT_EQ(Codes(), (QList<int>{1, 2}));
    // The largest remaining code is 2, so the next one is 3 again.
    EXPECT_EQ(Add(u"매직"_s), u"3"_s);
}

TEST_F(ClinicStyleForms, TheEntryIsFilledWithEnterAndPostedWithEnterOnApply)
{
    QStringList path;
    Add(u"두피 케어"_s, [&](TFrmClinicStyleInput* input) {
        QApplication::setActiveWindow(input);
        input->NameEdit()->setFocus();
        for (NumberEdit* e : {input->PayEdit(), input->SuEdit(), input->SetPayEdit(), input->DamdangEdit()}) {
            // The first Enter leaves the name; the later ones leave the amount typed in the
            // previous round. A wrong stop is recorded as "?", so the comparison of path shows
            // where the order broke.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            path << (e->hasFocus() ? e->Caption() : u"?"_s);
            QTest::keyClicks(e, u"1,200"_s);
        }
        // From the last amount Up goes back to the one before it, Down returns, and Enter then
        // reaches the button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        path << (input->SetPayEdit()->hasFocus() ? u"up"_s : u"?"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        auto* apply = qobject_cast<QPushButton*>(QApplication::focusWidget());
        ASSERT_TRUE(apply);
        EXPECT_EQ(apply->text(), u"적용"_s);
        QTest::keyClick(apply, Qt::Key_Return);
    });
    EXPECT_EQ(path, (QStringList{u"금액"_s, u"횟수"_s, u"금액/1회"_s, u"인센티브"_s, u"up"_s}));
    EXPECT_EQ(Codes(), QList<int>{1});
    // The typed "1,200" must arrive as the number 1200, in the integer count as well as in the
    // amount.
    EXPECT_EQ(dm().Scalar(u"SELECT Su FROM Clinicstyle"_s).toInt(), 1200);
    EXPECT_EQ(dm().Scalar(u"SELECT Pay FROM Clinicstyle"_s).toDouble(), 1200);
}

TEST_F(ClinicStyleForms, DeleteNeedsTheGridToHaveTheFocus)
{
    Add(u"두피 케어"_s);
    QApplication::setActiveWindow(list.get());
    // A second focusable widget inside the same window takes the focus from the grid while the
    // window stays active.
    QWidget elsewhere(list.get());
    elsewhere.setFocusPolicy(Qt::StrongFocus);
    elsewhere.show();
    elsewhere.setFocus();
    ASSERT_FALSE(list->Grid()->hasFocus());
    // click() does not move the focus by itself, so the handler still finds it on the other widget
    // and must not even ask.
    ButtonOf(list.get(), u"삭제"_s)->click();
    EXPECT_TRUE(prompter.All().empty());
    EXPECT_EQ(Codes(), QList<int>{1});

    FocusGrid();
    prompter.AnswerNo();
    ButtonOf(list.get(), u"삭제"_s)->click();  // the button leaves the focus on the grid
    // Exactly one question: the earlier click without focus added none, and "no" leaves the row in
    // place.
    EXPECT_EQ(prompter.All().size(), 1u);
    EXPECT_EQ(Codes(), QList<int>{1});
}

TEST_F(ClinicStyleForms, TextInAnAmountIsRefusedAndNothingIsPosted)
{
    bool stayed = false;
    Add(u"두피 케어"_s, [&](TFrmClinicStyleInput* input) {
        input->SuEdit()->setText(u"열번"_s);
        ButtonOf(input, u"적용"_s)->click();
        // Read inside the handler, because the dialog is closed before Add() returns.
        stayed = input->isVisible();
        // The form puts the focus back; focusWidget() holds it even while the window
        // is not the active one (which depends on the machine's load offscreen).
        EXPECT_EQ(input->focusWidget(), input->SuEdit());
        // The refused entry is still open, and Add() cannot return until something closes it.
        ButtonOf(input, u"취소"_s)->click();
    });
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(prompter.LastText().startsWith(u"\"횟수\" 항목에는 숫자(정수)만 입력할 수 있습니다."_s));
    EXPECT_TRUE(Codes().isEmpty());
}

TEST_F(ClinicStyleForms, EditChangesTheRowAndCancelLeavesIt)
{
    Add(u"두피 케어"_s);
    // Cancel runs first and must leave SetPay at its initial 0; the second round then writes
    // 45000.
    for (bool apply : {false, true}) {
        WhenModal([apply](QDialog* d) {
            auto* input = qobject_cast<TFrmClinicStyleInput*>(d);
            ASSERT_TRUE(input);
            EXPECT_EQ(input->CodeEdit()->text(), u"1"_s);
            EXPECT_TRUE(input->CodeEdit()->isReadOnly());
            input->SetPayEdit()->setText(u"45000"_s);
            ButtonOf(input, apply ? u"적용"_s : u"취소"_s)->click();
        });
        FocusGrid();
        QTest::keyClick(list->Grid(), Qt::Key_Return);
        EXPECT_EQ(dm().Scalar(u"SELECT SetPay FROM Clinicstyle"_s).toDouble(), apply ? 45000 : 0);
    }
}
