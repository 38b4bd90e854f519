/*
 * Runs the attendance screen from button press to database row. The fixture opens the screen on a
 * fixed clock with two members, and the tests press the clock-in and clock-out buttons, work the
 * greeting box or the time dialog that follows, and compare the stored rows and the grid. Two
 * clocks are in play: the application clock set with SetNow decides the recorded times, while
 * greetingMs drives only the greeting's countdown. Handlers and scripted answers must be in place
 * before a press, because the press runs the whole dialog before it returns.
 */
#include "core/common/TimeSync.h"
#include "ui/common/DateEdit.h"
#include "ui/common/RecordGrid.h"
#include "ui/common/SchemaTableModel.h"
#include "ui/staff/TFrmInoutChk.h"
#include "ui/staff/TFrmInoutChkMessage.h"
#include "ui/staff/TFrmTimeSelect.h"

#include "AttendanceFixture.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QTest>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// What a greeting box showed while the test stepped its clock.
struct Greeting {
    QStringList lines;
    QStringList countdown;  // at 0, 1, 2 seconds
    bool closedAfterThree = false;
};

// Opens a screen for every test, after the base fixture has filled the database. OpenScreen waits
// for the window to become active so that focus checks and typed keys work.
class AttendanceScreen : public AttendanceTest {
protected:
    void SetUp() override
    {
        AttendanceTest::SetUp();
        OpenScreen();
    }
    void TearDown() override
    {
        // The screen is destroyed before the base class releases the fixed clock, so it never runs
        // on real time.
        screen.reset();
        AttendanceTest::TearDown();
    }
    void OpenScreen()
    {
        screen = std::make_unique<TFrmInoutChk>(dm());
        // The lambda reads the member on each call, so changing greetingMs moves the box's time
        // without any waiting.
        screen->SetGreetingClock([this] { return greetingMs; });
        screen->show();
        QApplication::setActiveWindow(screen.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    }
    QPushButton* Button(const QString& caption) { return ButtonOf(screen.get(), caption); }
    // Presses a button and reads the greeting box it shows, stepping the
    // box's clock a second at a time.
    Greeting PressAndGreet(const QString& caption)
    {
        Greeting g;
        // Runs inside the click at the end of this method. It reads the lines first, then moves
        // the clock and ticks the box by hand. Second 0 only sets the clock, seconds 1 and 2 add a
        // countdown text, and second 3 (1,003,000) is the tick that should close the box.
        WhenModal([&](QDialog* d) {
            auto* box = qobject_cast<TFrmInoutChkMessage*>(d);
            ASSERT_TRUE(box);
            for (int i = 1; i <= 3; ++i)
                g.lines << box->Line(i)->text();
            for (int second = 0; second <= 3; ++second) {
                // The clock has to move before the tick, because the tick works out the remaining
                // time from it.
                greetingMs = 1'000'000 + second * 1000;
                if (second == 0)
                    continue;
                box->Timer1Timer();
                if (second < 3)
                    g.countdown << box->Countdown()->text();
            }
            g.closedAfterThree = !box->isVisible();
            // Closes a box that failed to close itself; otherwise the click would never return and
            // the test would hang.
            if (box->isVisible())
                box->reject();
        });
        // Restores the starting time before the box is created. After an earlier greeting the
        // value is still three seconds ahead, and the steps in the handler assume this start.
        greetingMs = 1'000'000;
        Button(caption)->click();
        return g;
    }
    // Reads the display text, so number formats are part of what is compared, and finds the column
    // by field name whatever its position.
    QString GridText(int row, const QString& field)
    {
        SchemaTableModel* model = screen->InoutGrid()->Model();
        return model->index(row, model->ColumnOf(field)).data().toString();
    }

    qint64 greetingMs = 1'000'000;
    std::unique_ptr<TFrmInoutChk> screen;
};

}  // namespace

TEST_F(AttendanceScreen, ClockInThenClockOutGreetAndFillTheRow)
{
    SetNow(u"2026-12-14 09:00:00"_s);
    const Greeting in = PressAndGreet(u"출근"_s);
    EXPECT_EQ(in.lines, (QStringList{u"김하나 님"_s, u"2026-12-14  2026-12-14 09:00:00"_s, u"즐거운 하루 보내세요"_s}));
    EXPECT_EQ(in.countdown, (QStringList{u"2초후에 자동으로 사라집니다."_s, u"1초후에 자동으로 사라집니다."_s}));
    EXPECT_TRUE(in.closedAfterThree);
    EXPECT_TRUE(ClockedIn(1));
    EXPECT_FALSE(ClockedIn(2));

    // Seconds beyond the full minute do not count: 09:00:00 to 19:30:20 gives 630 minutes, stored
    // with 630 / 60 = 10.5 hours, and the 90 minutes of overtime give 1.5.
    SetNow(u"2026-12-14 19:30:20"_s);
    const Greeting out = PressAndGreet(u"퇴근"_s);
    EXPECT_EQ(out.lines, (QStringList{u"김하나 님"_s, u"2026-12-14  2026-12-14 19:30:20"_s, u"안녕히 가십시요"_s}));
    EXPECT_TRUE(out.closedAfterThree);
    EXPECT_FALSE(ClockedIn(1));
    // The clock read at 09:00:00 is late; 630 minutes with 90 past 18:00.
    EXPECT_EQ(Rows(1), QStringList{u"2026-12-14|2026-12-14 09:00:00|2026-12-14 19:30:20|630|10.5|90|1.5|지각|정상"_s});
    EXPECT_TRUE(Rows(2).isEmpty());

    // The grid shows the member's row with hours as ",.00".
    ASSERT_EQ(screen->InoutGrid()->RowCount(), 1);
    EXPECT_EQ(GridText(0, u"Workhour"_s), u"10.50"_s);
    EXPECT_EQ(GridText(0, u"Overhour"_s), u"1.50"_s);
    EXPECT_EQ(GridText(0, u"GOutStatus"_s), u"정상"_s);
    QStringList captions;
    QHeaderView* header = screen->InoutGrid()->horizontalHeader();
    // Walks the columns in the order they appear on screen and skips hidden ones, so the captions
    // are those a user sees from left to right.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            captions << screen->InoutGrid()->model()->headerData(logical, Qt::Horizontal).toString();
    }
    EXPECT_EQ(captions, (QStringList{u"월일"_s, u"요일"_s, u"출근시간"_s, u"퇴근시간"_s, u"근무(분)"_s, u"근무(시간)"_s,
                                     u"초과(시간)"_s, u"초과(분)"_s, u"출근"_s, u"퇴근"_s}));
}

TEST_F(AttendanceScreen, ASecondClockInAsksForTheForgottenClockOutTypedNextMorning)
{
    // One second before opening time still counts as on time, whereas 09:00:00 exactly is late in
    // the test above.
    SetNow(u"2026-12-14 08:59:59"_s);
    PressAndGreet(u"출근"_s);

    // Next morning: "출근" again. No keeps everything as it was.
    SetNow(u"2026-12-15 08:50:00"_s);
    prompter.AnswerNo();
    // Answering No must open neither the time dialog nor a greeting, hence zero modal dialogs.
    EXPECT_EQ(ModalsDuring([&] { Button(u"출근"_s)->click(); }), 0);
    ASSERT_EQ(prompter.Questions().size(), 1u);
    EXPECT_EQ(prompter.Questions().back().text, u"퇴근 체크를 하지 않았습니다.\n\n체크하시겠습니까?"_s);
    EXPECT_EQ(Rows(1).size(), 1);
    EXPECT_TRUE(ClockedIn(1));

    // Yes opens the time dialog; the typed clock-out closes yesterday's row.
    prompter.AnswerYes();
    bool timeDialog = false;
    WhenModal([&](QDialog* d) {
        auto* times = qobject_cast<TFrmTimeSelect*>(d);
        ASSERT_TRUE(times);
        timeDialog = true;
        EXPECT_TRUE(times->DateField()->IsEmpty());
        // The dialog must be the active window, or moving the focus between its fields could not
        // be observed.
        QApplication::setActiveWindow(times);
        times->DateField()->setFocus();
        QTest::keyClicks(times->DateField(), u"20261214"_s);
        // Return in the date field moves on to the time field; Return there applies the entry and
        // closes the dialog.
        QTest::keyClick(times->DateField(), Qt::Key_Return);
        ASSERT_TRUE(times->TimeField()->hasFocus());
        QTest::keyClicks(times->TimeField(), u"1830"_s);
        QTest::keyClick(times->TimeField(), Qt::Key_Return);
    });
    Button(u"출근"_s)->click();
    EXPECT_TRUE(timeDialog);
    // 08:59:59 to 18:30:00 gives 570 whole minutes, or 9.5 hours, with 30 minutes past 18:00.
    // There is still a single row: the press closed the old day and did not start a new one, so
    // the member has to clock in again.
    EXPECT_EQ(Rows(1), QStringList{u"2026-12-14|2026-12-14 08:59:59|2026-12-14 18:30:00|570|9.5|30|0.5|정상|정상"_s});
    EXPECT_FALSE(ClockedIn(1));
    EXPECT_EQ(prompter.Unanswered(), 0);
}

TEST_F(AttendanceScreen, AClockOutWithoutClockInAsksAndTheTimeDialogRefusesAnEmptyDate)
{
    prompter.AnswerYes();
    bool stayed = false;
    WhenModal([&](QDialog* d) {
        auto* times = qobject_cast<TFrmTimeSelect*>(d);
        ASSERT_TRUE(times);
        // The time is valid and the date is left empty, so the refusal can only come from the
        // date.
        times->TimeField()->setText(u"09:01"_s);
        times->ApplyButton()->click();
        stayed = times->isVisible();
        times->reject();  // the close box records nothing
    });
    Button(u"퇴근"_s)->click();
    EXPECT_EQ(prompter.Questions().at(0).text, u"출근 체크를 하지 않았습니다.\n\n체크하시겠습니까?"_s);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(prompter.Messages(Prompter::Icon::Warning).size(), 1);
    EXPECT_TRUE(Rows(1).isEmpty());
    EXPECT_FALSE(ClockedIn(1));

    // Typed properly, the missing clock-in is recorded; 09:01 is late.
    prompter.AnswerYes();
    WhenModal([&](QDialog* d) {
        auto* times = qobject_cast<TFrmTimeSelect*>(d);
        ASSERT_TRUE(times);
        times->DateField()->SetDateText(u"2026-12-14"_s);
        times->TimeField()->setText(u"09:01"_s);
        times->ApplyButton()->click();
    });
    Button(u"퇴근"_s)->click();
    // The clock-out press stores just the missing clock-in. The clock-out time, the totals and the
    // second status stay empty, and the member counts as present until the next clock-out.
    EXPECT_EQ(Rows(1), QStringList{u"2026-12-14|2026-12-14 09:01:00||||||지각|"_s});
    EXPECT_TRUE(ClockedIn(1));
}

TEST_F(AttendanceScreen, OpensOnTheStaffGridWithARunningClockAndEveryButtonOnTab)
{
    EXPECT_EQ(screen->windowTitle(), u"출퇴근 관리"_s);
    EXPECT_TRUE(screen->StaffGrid()->hasFocus());
    EXPECT_EQ(screen->ClockLabel()->text(), u"08:30:00"_s);
    SetNow(u"2026-12-14 08:30:07"_s);
    // Calls the timer's method directly, so the label is checked without waiting for a real tick.
    screen->ClockTimer();
    EXPECT_EQ(screen->ClockLabel()->text(), u"08:30:07"_s);

    // The card follows the staff grid.
    EXPECT_EQ(screen->CardValue(u"번호"_s)->text(), u"1"_s);
    EXPECT_EQ(screen->CardValue(u"성명"_s)->text(), u"김하나"_s);
    // The second member stays selected from here on, which is why the later clock-in is looked for
    // in Rows(2).
    screen->StaffGrid()->SelectRow(1);
    EXPECT_EQ(screen->CardValue(u"성명"_s)->text(), u"이두리"_s);

    QStringList reached;
    QWidget* w = screen->StaffGrid();
    // Twelve steps are more than the seven buttons need, as Tab also stops at other widgets. Those
    // and repeated buttons are skipped, so the list holds each caption in the order first reached.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(w, Qt::Key_Tab);
        w = QApplication::focusWidget();
        if (auto* b = qobject_cast<QPushButton*>(w); b && !reached.contains(b->text()))
            reached << b->text();
    }
    EXPECT_EQ(reached, (QStringList{u"출근"_s, u"퇴근"_s, u"출력"_s, u"기초"_s, u"닫기"_s, u"사진"_s, u"삭제"_s}));

    // Enter on a button presses it: "출근" for the selected member, the
    // dialogs of "출력" and "기초", the file choice of "사진".
    const auto enterOn = [&](const QString& caption) {
        // Makes the screen active again before each key, since the dialogs opened in between may
        // have taken the activation. The result is the class names of the dialogs that appeared,
        // or an empty text if there were none.
        QApplication::setActiveWindow(screen.get());
        Button(caption)->setFocus();
        QStringList opened;
        ModalsDuring([&] { QTest::keyClick(Button(caption), Qt::Key_Return); }, &opened);
        return opened.join(u' ');
    };
    EXPECT_EQ(enterOn(u"출근"_s), u"velmira::TFrmInoutChkMessage"_s);
    // The row exists although the greeting was rejected, so the clock-in does not depend on how
    // the box is closed.
    EXPECT_EQ(Rows(2).size(), 1);
    EXPECT_EQ(enterOn(u"출력"_s), u"velmira::TFrmInoutChkPrnSelect"_s);
    EXPECT_EQ(enterOn(u"기초"_s), u"velmira::TFrmBasic"_s);
    // An empty file name stands for a cancelled choice. The prompter handles it, so no modal
    // dialog is counted.
    prompter.AnswerFile(QString());
    EXPECT_EQ(enterOn(u"사진"_s), QString());
    EXPECT_EQ(prompter.All().back().kind, ScriptedPrompter::Kind::File);
    // Enter in the grid presses nothing.
    screen->StaffGrid()->setFocus();
    EXPECT_EQ(ModalsDuring([&] { QTest::keyClick(screen->StaffGrid(), Qt::Key_Return); }), 0);
    EXPECT_EQ(Rows(2).size(), 1);
    enterOn(u"닫기"_s);
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(AttendanceScreen, StartsTheTimeServerRequestWithoutWaitingForIt)
{
    screen.reset();
    const qint64 before = Clock::OffsetMs();
    QElapsedTimer opening;
    opening.start();
    TFrmInoutChk another(dm());
    // The request may take until its timeout, so a constructor that waited for the reply would
    // exceed this limit.
    EXPECT_LT(opening.elapsed(), TimeSync::DefaultTimeoutMs) << "the screen opens before the time server answers";
    EXPECT_TRUE(another.TimeSyncer()->IsRunning());
    EXPECT_TRUE(QTest::qWaitFor([&] { return silentServer.hasPendingDatagrams(); }, 2000)) << "one request sent";
    EXPECT_EQ(silentServer.receiveDatagram().data().size(), 48);
    // The server never replies, so the request has to end by its own timeout. Waiting here also
    // makes sure the offset is compared after that has happened.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !another.TimeSyncer()->IsRunning(); }, 3000));
    EXPECT_EQ(Clock::OffsetMs(), before) << "a silent server leaves the clock alone";
}

TEST_F(AttendanceScreen, TheAttendanceGridTakesTheHeightBelowThreeHundredPixels)
{
    for (int height : {700, 900}) {
        screen->resize(1000, height);
        // Lets the layout react to the new size before it is measured: 700 pixels leave 400 for
        // the panel, 900 leave 600.
        QApplication::processEvents();
        EXPECT_EQ(screen->InoutPanel()->height(), height - 300) << height;
    }
}

// Builds its own home instead of using AttendanceTest, whose SetUp adds two members. With no
// member to act on, the four buttons must open no dialog, ask nothing and write no row.
TEST(AttendanceScreenEmpty, WithoutStaffTheButtonsDoNothing)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    ASSERT_TRUE(IniFile::Velmira().SetValue(u"Time"_s, u"Server"_s, u"127.0.0.1:9"_s));
    DetailPrompter prompter;
    TFrmInoutChk screen(*db.dm);
    screen.show();
    const int modals = ModalsDuring([&] {
        for (const QString& caption : {u"출근"_s, u"퇴근"_s, u"사진"_s, u"삭제"_s})
            ButtonOf(&screen, caption)->click();
    });
    EXPECT_EQ(modals, 0);
    EXPECT_TRUE(prompter.All().empty());
    EXPECT_EQ(db.dm->Scalar(u"SELECT COUNT(*) FROM InoutChk"_s).toInt(), 0);
}
