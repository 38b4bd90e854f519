/*
 * Tests three attendance dialogs against a real database whose clock is fixed by the fixture. The
 * time dialog is fed invalid input and must write nothing, the settings dialog is walked by
 * keyboard and its result read back from the Basic table, and the report chooser is run against a
 * recording preview. Refusals are checked through the warnings the prompter collects. The report
 * tests share a derived fixture that moves the clock to February 2024 and adds attendance rows
 * before the dialog is created.
 */
#include "ui/common/DateEdit.h"
#include "ui/reports/RecordingReportPreview.h"
#include "ui/staff/TFrmBasic.h"
#include "ui/staff/TFrmInoutChkPrnSelect.h"
#include "ui/staff/TFrmTimeSelect.h"

#include "AttendanceFixture.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Flattens the whole table into one text, with fields joined by | and rows by /. An empty table
// gives an empty text and a second row would show up behind a slash, so one comparison checks the
// values and the number of rows together.
QString BasicRow(Dm& dm)
{
    auto q = dm.Run(u"SELECT FulltimeIn, FulltimeOut, HalfTimeIn, HalfTimeOut FROM Basic"_s);
    QStringList rows;
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}
                    .join(u'|');
    return rows.join(u'/');
}

}  // namespace

TEST_F(AttendanceTest, TheTimeDialogRefusesWhatIsNotADateAndATime)
{
    struct Case {
        QString date;  // as typed, digits only
        QString time;
    };
    // In order: no date, no time, 30 February, hour 25, minute 60, and a date one digit short.
    // Each entry has a single fault, so every refusal can be traced to one check.
    const Case cases[] = {
        {u""_s, u"0900"_s},         {u"20261214"_s, u""_s},     {u"20260230"_s, u"0900"_s},
        {u"20261214"_s, u"2500"_s}, {u"20261214"_s, u"1260"_s}, {u"2026121"_s, u"0900"_s},
    };
    for (const Case& c : cases) {
        for (auto missing : {TFrmTimeSelect::Missing::ClockIn, TFrmTimeSelect::Missing::ClockOut}) {
            // Without this the warnings would add up over the twelve rounds and the count of one
            // below would fail from the second round on.
            prompter.Clear();
            TFrmTimeSelect times(dm(), 1, missing);
            times.show();
            // Key focus needs an active window; the typed digits are meant for the focused field.
            QApplication::setActiveWindow(&times);
            times.DateField()->setFocus();
            QTest::keyClicks(times.DateField(), c.date);
            times.TimeField()->setFocus();
            QTest::keyClicks(times.TimeField(), c.time);
            // Return in the time field submits the dialog, so the button is not needed here.
            QTest::keyClick(times.TimeField(), Qt::Key_Return);
            const QString label = c.date + u" "_s + c.time;
            EXPECT_TRUE(times.isVisible()) << label.toStdString();
            EXPECT_EQ(prompter.Messages(Prompter::Icon::Warning).size(), 1) << label.toStdString();
            EXPECT_TRUE(Rows(1).isEmpty()) << label.toStdString();
            EXPECT_FALSE(ClockedIn(1)) << label.toStdString();
        }
    }
}

TEST_F(AttendanceTest, TheSettingsDialogShowsStepsThroughAndWritesTheFourTimes)
{
    TFrmBasic basic(dm());
    basic.show();
    QApplication::setActiveWindow(&basic);
    // The focus checks below are meaningful only once the window is active, because hasFocus is
    // false in an inactive one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&basic));
    EXPECT_EQ(basic.windowTitle(), u"근태관리 기초 설정"_s);
    QStringList shown;
    for (QLineEdit* e : basic.Fields())
        shown << e->displayText();
    EXPECT_EQ(shown, (QStringList{u"09:00"_s, u"18:00"_s, u"09:00"_s, u"13:00"_s}));

    // Enter and Down go forward, Up back.
    ASSERT_TRUE(basic.Fields().at(0)->hasFocus());
    QTest::keyClick(basic.Fields().at(0), Qt::Key_Return);
    EXPECT_TRUE(basic.Fields().at(1)->hasFocus());
    QTest::keyClick(basic.Fields().at(1), Qt::Key_Down);
    EXPECT_TRUE(basic.Fields().at(2)->hasFocus());
    QTest::keyClick(basic.Fields().at(2), Qt::Key_Up);
    EXPECT_TRUE(basic.Fields().at(1)->hasFocus());

    // An hour that does not exist: named, focused, nothing written.
    basic.Fields().at(2)->setText(u"25:00"_s);
    ButtonOf(&basic, u"적   용"_s)->click();
    EXPECT_TRUE(basic.isVisible());
    // A fatal check, since the rest of the test builds on exactly this one refusal having
    // happened.
    ASSERT_EQ(prompter.Messages(Prompter::Icon::Warning).size(), 1);
    EXPECT_EQ(basic.focusWidget(), basic.Fields().at(2));
    EXPECT_EQ(BasicRow(dm()), u"09:00|18:00|09:00|13:00"_s);

    // Field 2 still holds the refused 25:00, and both fields are retyped as bare digits. The
    // separator comes from the field itself, so "0830" ends up stored as 08:30.
    for (const auto& [field, typed] : {std::pair{2, "0830"}, std::pair{3, "1400"}}) {
        QLineEdit* e = basic.Fields().at(field);
        e->clear();
        e->setFocus();
        // Clearing leaves the cursor position open, so it is put at the start to make the first
        // digit land in the hour.
        e->home(false);
        QTest::keyClicks(e, QString::fromLatin1(typed));
    }
    ButtonOf(&basic, u"적   용"_s)->click();
    EXPECT_FALSE(basic.isVisible()) << prompter.Texts().join(u" / "_s);
    // The first two times were not touched and must be written back unchanged beside the two new
    // ones.
    EXPECT_EQ(BasicRow(dm()), u"09:00|18:00|08:30|14:00"_s);
}

TEST_F(AttendanceTest, TheSettingsDialogAppendsTheRowOnceAndCancelWritesNothing)
{
    dm().Run(u"DELETE FROM Basic"_s);
    // Opens a fresh dialog for each call, notes what it shows before overwriting it, and presses
    // the named button. The returned texts therefore reveal what the previous call left in the
    // table. The typed list needs one entry for each field, as it is indexed by field number.
    const auto run = [this](const QStringList& typed, const QString& button) {
        TFrmBasic basic(dm());
        QStringList shown;
        for (qsizetype i = 0; i < basic.Fields().size(); ++i) {
            shown << basic.Fields().at(i)->displayText();
            basic.Fields().at(i)->setText(typed.at(i));
        }
        ButtonOf(&basic, button)->click();
        return shown;
    };
    // What a time field displays with no value: the separator between blank positions.
    const QStringList blank(4, u"  :  "_s);
    EXPECT_EQ(run({u"10:00"_s, u"19:00"_s, u"10:00"_s, u"14:00"_s}, u"취  소"_s), blank);
    EXPECT_EQ(BasicRow(dm()), QString());
    // Still blank on opening, which confirms from the dialog's side that the cancelled call before
    // it stored nothing.
    EXPECT_EQ(run({u"10:00"_s, u"19:00"_s, u"10:00"_s, u"14:00"_s}, u"적   용"_s), blank);
    EXPECT_EQ(BasicRow(dm()), u"10:00|19:00|10:00|14:00"_s);
    EXPECT_EQ(run({u"10:00"_s, u"19:00"_s, u"10:00"_s, u"15:00"_s}, u"적   용"_s),
              (QStringList{u"10:00"_s, u"19:00"_s, u"10:00"_s, u"14:00"_s}));
    EXPECT_EQ(BasicRow(dm()), u"10:00|19:00|10:00|15:00"_s) << "one row, changed in place";
}

namespace {

// Adds attendance rows and an open report dialog to the base fixture. The dialog is built last
// because it takes its reference date from the clock and its member name from the constructor.
class ReportChoice : public AttendanceTest {
protected:
    void SetUp() override
    {
        AttendanceTest::SetUp();
        SetNow(u"2024-02-10 12:00:00"_s);
        // Two members worked on 9 February and the first one also on 31 January. The January row
        // is there to be left out, so a report that ignores the month gives a wrong row count.
        for (const auto& [code, name, day] :
             {std::tuple{1, u"김하나"_s, u"2024-02-09"_s}, std::tuple{2, u"이두리"_s, u"2024-02-09"_s},
              std::tuple{1, u"김하나"_s, u"2024-01-31"_s}})
            dm().Run(
                u"INSERT INTO InoutChk (Code, Name, Gdate, Gweek, GMonth, GInTime, GOutTime, WorkTime, Workhour, "
                u"OverTime, Overhour, GInStatus, GOutStatus) VALUES (?, ?, ?, '금', ?, ?, ?, 540, 9, 0, 0, '정상', "
                u"'정상')"_s,
                {code, name, day, day.left(7), day + u" 09:00:00"_s, day + u" 18:00:00"_s});
        select = std::make_unique<TFrmInoutChkPrnSelect>(dm(), u"김하나"_s);
        select->show();
    }
    // Chooses a report and a date and presses the print button. The person report also asks for a
    // name, so its answer must be scripted before this call.
    void Print(TFrmInoutChkPrnSelect::Choice choice, const QDate& day)
    {
        select->ChoiceButton(choice)->setChecked(true);
        select->ReferenceDate()->setDate(day);
        ButtonOf(select.get(), u"출력"_s)->click();
    }

    // Members are destroyed in reverse order, so the dialog goes before the preview.
    RecordingReportPreview preview;
    std::unique_ptr<TFrmInoutChkPrnSelect> select;
};

}  // namespace

TEST_F(ReportChoice, OffersTheThreeReportsForToday)
{
    EXPECT_EQ(select->windowTitle(), u"근태 보고서 출력"_s);
    EXPECT_EQ(select->ReferenceDate()->date(), QDate(2024, 2, 10));
    EXPECT_EQ(select->ReferenceDate()->displayFormat(), u"yyyy-MM-dd"_s);
    EXPECT_EQ(select->ReferenceDate()->calendarWidget()->firstDayOfWeek(), Qt::Sunday);
    EXPECT_TRUE(select->ChoiceButton(TFrmInoutChkPrnSelect::Choice::Day)->isChecked());

    using C = TFrmInoutChkPrnSelect::Choice;
    Print(C::Day, QDate(2024, 2, 9));
    ASSERT_EQ(preview.Shown().size(), 1u);
    // Both members have a row on 9 February, and the day report is not limited to the member the
    // dialog was opened for.
    EXPECT_EQ(preview.Last().rows, 2);

    prompter.AnswerText(u"김하나"_s);
    Print(C::Person, QDate(2024, 2, 10));
    EXPECT_EQ(prompter.inputTitles, QStringList{u"디자이너 선택"_s});
    EXPECT_EQ(prompter.Texts().last(), u"디자인너 성명을 정확히 입력하세요"_s);
    EXPECT_EQ(prompter.inputInitials, QStringList{u"김하나"_s}) << "pre-filled with the selected member";
    ASSERT_EQ(preview.Shown().size(), 2u);
    EXPECT_EQ(preview.Last().rows, 1) << "February only";
    EXPECT_TRUE(preview.Last().PageTexts(0).join(u'\n').contains(u"김하나 02월 출퇴근 기록부"_s));

    Print(C::Month, QDate(2024, 2, 10));
    ASSERT_EQ(preview.Shown().size(), 3u);
    // One row for each of the two members who worked in February.
    EXPECT_EQ(preview.Last().rows, 2);
    EXPECT_TRUE(preview.Last().PageTexts(0).join(u'\n').contains(u"디자인너별 02월 근무 합계표"_s));
    EXPECT_TRUE(prompter.Messages(Prompter::Icon::Information).isEmpty());
}

// Covers two ways to end without a report: a search that finds nothing gives a message, while a
// cancelled name ends quietly.
TEST_F(ReportChoice, NoRowsOrACancelledNameShowNoReport)
{
    using C = TFrmInoutChkPrnSelect::Choice;
    // The added rows are dated 31 January and 9 February, so neither 10 February nor the March
    // date further down matches any. With the inexact name in between, that makes three identical
    // messages.
    Print(C::Day, QDate(2024, 2, 10));
    prompter.AnswerText(u"김하"_s);  // the name must match exactly
    Print(C::Person, QDate(2024, 2, 10));
    Print(C::Month, QDate(2024, 3, 1));
    EXPECT_EQ(prompter.Messages(Prompter::Icon::Information),
              (QStringList{u"정보가 없습니다."_s, u"정보가 없습니다."_s, u"정보가 없습니다."_s}));

    prompter.Clear();
    // Unlike a name that is not found, a cancelled input must not report missing data, and the
    // dialog stays open for another choice.
    prompter.CancelInput();
    Print(C::Person, QDate(2024, 2, 10));
    EXPECT_TRUE(prompter.Messages(Prompter::Icon::Information).isEmpty());
    EXPECT_TRUE(preview.Shown().empty());
    EXPECT_TRUE(select->isVisible());
}
