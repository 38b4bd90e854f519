/*
 * Runs the staff register and its entry dialog mostly by keyboard and compares the resulting
 * Damdang rows as text. The entry dialog is modal, so a test first hands WhenModal the steps to
 * perform inside it and only then presses the key that opens it. That key press returns once the
 * dialog has closed, which is why the database can be checked on the next line. Focus decides
 * where keys go, so the list window has to be active before any key is sent.
 */
#include "ui/common/RecordGrid.h"
#include "ui/staff/TFrmDamdang.h"
#include "ui/staff/TFrmDamdangInput.h"

#include "AttendanceFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// A field by its name, a button by its caption.
QString FocusName()
{
    // Null when no widget has the focus; qobject_cast passes the null on, and the result is
    // "(none)".
    QWidget* w = QApplication::focusWidget();
    if (auto* button = qobject_cast<QPushButton*>(w))
        return button->text();
    return w ? w->objectName() : u"(none)"_s;
}

class StaffRegisterForm : public AttendanceTest {
protected:
    void SetUp() override
    {
        AttendanceTest::SetUp();
        list = std::make_unique<TFrmDamdang>(dm());
        list->show();
        QApplication::setActiveWindow(list.get());
        // Without an active window focusWidget() may be null, and the keyboard tests would have
        // nothing to type into.
        ASSERT_TRUE(QTest::qWaitForWindowActive(list.get()));
    }
    void TearDown() override
    {
        list.reset();
        AttendanceTest::TearDown();
    }
    void KeyInGrid(int key)
    {
        // A dialog that has just closed may have taken the activation with it, so window and grid
        // are claimed again before the key.
        QApplication::setActiveWindow(list.get());
        list->Grid()->setFocus();
        QTest::keyClick(list->Grid(), Qt::Key(key));
    }
    QString Member(int code)
    {
        // Gives one line per member: seven text columns, then the status as a word. NULL and empty
        // text look the same, so a member with only a name reads "이두리|||||||out".
        auto q = dm().Run(
            u"SELECT Name, InDate, OutDate, Tel, HandPhone, Juso1, Juso2, Status FROM Damdang WHERE code = ?"_s,
            {code});
        if (!q.next())
            return u"(none)"_s;
        QStringList fields;
        for (int i = 0; i < 7; ++i)
            fields << q.value(i).toString();
        fields << (q.value(7).toBool() ? u"clocked in"_s : u"out"_s);
        return fields.join(u'|');
    }

    std::unique_ptr<TFrmDamdang> list;
};

}  // namespace

TEST_F(StaffRegisterForm, AMemberIsEnteredByKeyboardAlone)
{
    // Numbers 1, 2 and 5 are taken: the next is 6, whatever the gaps.
    AddStaff(5, u"박세나"_s);
    QString shownCode;
    QStringList path;
    // The lambda fills shownCode and path by reference while KeyInGrid is still running below, so
    // both are complete when they are compared.
    WhenModal([&](QDialog* d) {
        auto* input = qobject_cast<TFrmDamdangInput*>(d);
        ASSERT_TRUE(input);
        QApplication::setActiveWindow(input);
        shownCode = input->CodeEdit()->text();
        EXPECT_TRUE(input->CodeEdit()->isReadOnly());
        EXPECT_EQ(input->CodeEdit()->focusPolicy(), Qt::NoFocus);
        // In the order in which the fields take the focus. The empty third text leaves OutDate
        // blank and passes it with Enter alone.
        const QStringList typed = {u"최미소"_s,        u"2026-03-02"_s,    u""_s,          u"02-555-1234"_s,
                                   u"010-1234-5678"_s, u"서울시 강남구"_s, u"역삼동 1-2"_s};
        for (const QString& text : typed) {
            // Kept in a variable so that the text and the Enter go to the same field, before Enter
            // moves the focus on.
            QWidget* field = QApplication::focusWidget();
            path << FocusName();
            TypeText(field, text);
            QTest::keyClick(field, Qt::Key_Return);
        }
        // Up and Down step back and forth; Enter on the last field reaches "적용".
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        path << FocusName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        path << FocusName();
        auto* apply = qobject_cast<QPushButton*>(QApplication::focusWidget());
        ASSERT_TRUE(apply);
        EXPECT_EQ(apply->text(), u"적용"_s);
        QTest::keyClick(apply, Qt::Key_Return);
    });
    KeyInGrid(Qt::Key_Insert);

    EXPECT_EQ(shownCode, u"6"_s);
    // Juso2 appears twice: once when it is filled, and once when Up returns to it from the button.
    EXPECT_EQ(path, (QStringList{u"Name"_s, u"InDate"_s, u"OutDate"_s, u"Tel"_s, u"HandPhone"_s, u"Juso1"_s, u"Juso2"_s,
                                 u"Juso2"_s, u"적용"_s}));
    EXPECT_EQ(Member(6), u"최미소|2026-03-02||02-555-1234|010-1234-5678|서울시 강남구|역삼동 1-2|out"_s);
    EXPECT_EQ(list->Grid()->CurrentValue(u"Name"_s).toString(), u"최미소"_s) << "the new member is current";
}

TEST_F(StaffRegisterForm, EnterEditsTheCurrentMemberAndCancelWritesNothing)
{
    // Rows count from zero, so row 1 is the member with code 2.
    list->Grid()->SelectRow(1);
    // Cancel comes first, while the phone number is still empty; after an apply, a cancel that
    // wrote the same number would go unnoticed.
    for (bool apply : {false, true}) {
        WhenModal([apply](QDialog* d) {
            auto* input = qobject_cast<TFrmDamdangInput*>(d);
            ASSERT_TRUE(input);
            EXPECT_EQ(input->CodeEdit()->text(), u"2"_s);
            EXPECT_EQ(input->Fields().first()->text(), u"이두리"_s);
            // Index 4 is HandPhone, after Name, InDate, OutDate and Tel.
            input->Fields().at(4)->setText(u"010-9999-0000"_s);
            ButtonOf(input, apply ? u"적용"_s : u"취소"_s)->click();
        });
        KeyInGrid(Qt::Key_Return);
        EXPECT_EQ(Member(2), apply ? u"이두리||||010-9999-0000|||out"_s : u"이두리|||||||out"_s);
    }
    EXPECT_EQ(Member(1), u"김하나|||||||out"_s);
}

TEST_F(StaffRegisterForm, DeleteAsksAndTakesTheMembersAttendanceWithIt)
{
    // Both members get 30 days, so member 2 shows whether the deletion reaches too far. The day is
    // padded to two digits: 5 becomes 2026-11-05.
    for (int day = 1; day <= 30; ++day)
        for (int code : {1, 2})
            dm().Run(u"INSERT INTO InoutChk (Code, Name, Gdate) VALUES (?, ?, ?)"_s,
                     {code, code == 1 ? u"김하나"_s : u"이두리"_s, u"2026-11-%1"_s.arg(day, 2, 10, QChar(u'0'))});
    const QString query = u"SELECT COUNT(*) FROM InoutChk WHERE Code = ?"_s;

    list->Grid()->SelectRow(0);
    prompter.AnswerNo();
    KeyInGrid(Qt::Key_Delete);
    EXPECT_EQ(prompter.LastText(), u"선택한 담당자를 삭제하시겠습니까?"_s);
    EXPECT_EQ(prompter.Questions().back().answer, Prompter::Default::No) << "Enter must not delete";
    EXPECT_EQ(dm().Scalar(query, {1}).toInt(), 30);

    prompter.AnswerYes();
    // The refusal went through the Delete key; the accepted deletion goes through the button, so
    // both routes are covered.
    ButtonOf(list.get(), u"삭제"_s)->click();
    EXPECT_EQ(Member(1), u"(none)"_s);
    EXPECT_EQ(dm().Scalar(query, {1}).toInt(), 0);
    EXPECT_EQ(dm().Scalar(query, {2}).toInt(), 30);
    EXPECT_EQ(list->Grid()->RowCount(), 1);
}

TEST_F(StaffRegisterForm, OnAnEmptyRegisterEditAndDeleteDoNothingAndEscCloses)
{
    dm().Run(u"DELETE FROM Damdang"_s);
    // The rows were deleted by SQL without the grid taking part, so it has to read the table
    // again.
    list->Grid()->Refresh();
    ASSERT_TRUE(list->Grid()->IsEmpty());
    EXPECT_EQ(ModalsDuring([&] {
                  KeyInGrid(Qt::Key_Return);
                  ButtonOf(list.get(), u"수정"_s)->click();
                  KeyInGrid(Qt::Key_Delete);
              }),
              0);
    // Not even the delete question may appear when there is no row to delete.
    EXPECT_TRUE(prompter.All().empty());
    KeyInGrid(Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
}
