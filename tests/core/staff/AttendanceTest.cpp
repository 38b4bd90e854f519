/*
 * Drives clocking in and out against a temporary database while the clock is fixed at chosen
 * moments. CheckIn and CheckOut answer with a step: a greeting once the stamp is written, a
 * question when the opposite stamp is missing, or nothing for an unknown member. A question is
 * settled by RecordMissingClockIn or RecordMissingClockOut with a typed day and time. The tests
 * keep comparing two things that must change together, the member's status and the attendance
 * rows. The last test covers the countdown of the greeting.
 */
#include "StaffHome.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/staff/Attendance.h"
#include "core/staff/BasicSettings.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

using Kind = AttendanceStep::Kind;

// 2026-12-14 is a Monday.
QDateTime At(int day, const char* time)
{
    // The text needs its seconds. Anything not in the form hh:mm:ss parses to an invalid time, and
    // QDateTime would then quietly take midnight.
    return QDateTime(QDate(2026, 12, day), QTime::fromString(QString::fromLatin1(time), u"hh:mm:ss"_s));
}

// Most tests act on the first member, while the second often serves as a control whose rows and
// status must stay as they were.
class AttendanceOps : public ::testing::Test {
protected:
    void SetUp() override
    {
        kim = shop.AddMember(u"김미용"_s);
        lee = shop.AddMember(u"이실장"_s);
    }

    Dm& dm() { return shop.dm(); }

    StaffHome shop;
    int kim = 0, lee = 0;
};

}  // namespace

// Every row of the two-state table, in the order a day can meet them.
TEST_F(AttendanceOps, StatusTableRowByRow)
{
    // out, "출근": a row with the clock-in now and its lateness.
    StaffHome::SetNow(At(14, "09:00:00"));
    AttendanceStep step = Attendance::CheckIn(dm(), kim);
    // The greeting is read only after this ASSERT, since the other kinds of step carry a question
    // or nothing at all.
    ASSERT_EQ(step.kind, Kind::Greet);
    EXPECT_EQ(step.greeting.line1, u"김미용 님"_s);
    EXPECT_EQ(step.greeting.line2, u"2026-12-14  2026-12-14 09:00:00"_s);
    EXPECT_EQ(step.greeting.line3, u"즐거운 하루 보내세요"_s);
    ASSERT_EQ(shop.Rows(kim).size(), 1u);
    InoutChk row = shop.Rows(kim).back();
    EXPECT_EQ(row.name, u"김미용"_s);
    EXPECT_EQ(row.gdate, u"2026-12-14"_s);
    EXPECT_EQ(row.gweek, u"월"_s);
    EXPECT_EQ(row.gmonth, u"2026-12"_s);
    EXPECT_EQ(row.gInTime, u"2026-12-14 09:00:00"_s);
    // A clock reading of exactly 09:00:00 is already late on a day that starts at 09:00. The typed
    // 09:00 further down counts as on time.
    EXPECT_EQ(row.gInStatus, u"지각"_s);
    EXPECT_TRUE(row.IsOpen());
    EXPECT_FALSE(row.workTime.has_value());
    EXPECT_TRUE(shop.Member(kim).status);

    // in, "출근" again: the missing clock-out is asked for; nothing written.
    StaffHome::SetNow(At(14, "09:05:00"));
    step = Attendance::CheckIn(dm(), kim);
    EXPECT_EQ(step.kind, Kind::AskMissingClockOut);
    EXPECT_EQ(step.question, u"퇴근 체크를 하지 않았습니다.\r\r체크하시겠습니까?"_s);
    EXPECT_EQ(shop.Rows(kim).size(), 1u);
    EXPECT_TRUE(shop.Member(kim).status);

    // in, "퇴근": the row is closed now.
    StaffHome::SetNow(At(14, "19:30:20"));
    step = Attendance::CheckOut(dm(), kim);
    ASSERT_EQ(step.kind, Kind::Greet);
    EXPECT_EQ(step.greeting.line2, u"2026-12-14  2026-12-14 19:30:20"_s);
    EXPECT_EQ(step.greeting.line3, u"안녕히 가십시요"_s);
    row = shop.Rows(kim).back();
    EXPECT_EQ(row.gOutTime, u"2026-12-14 19:30:20"_s);
    // From 09:00:00 to 19:30:20 are 630 whole minutes, as the 20 seconds are dropped, and 630 / 60
    // gives the 10.5 hours.
    EXPECT_EQ(row.workTime, 630);
    EXPECT_EQ(row.workhour, 10.5);
    EXPECT_EQ(row.gOutStatus, u"정상"_s);
    // Overtime runs from the weekday end at 18:00, so 19:30 gives 90 minutes.
    EXPECT_EQ(row.overTime, 90);
    EXPECT_EQ(row.overhour, 1.5);
    EXPECT_FALSE(shop.Member(kim).status);

    // out, "퇴근": the missing clock-in is asked for; an answer of No
    // simply goes no further, so nothing may have been written.
    step = Attendance::CheckOut(dm(), kim);
    EXPECT_EQ(step.kind, Kind::AskMissingClockIn);
    EXPECT_EQ(step.question, u"출근 체크를 하지 않았습니다.\r\r체크하시겠습니까?"_s);
    EXPECT_EQ(shop.Rows(kim).size(), 1u);
    EXPECT_FALSE(shop.Member(kim).status);

    // out, "퇴근", Yes, a time typed: a row with that clock-in.
    Attendance::RecordMissingClockIn(dm(), kim, QDate(2026, 12, 15), u"09:00"_s);
    // The new row follows the typed moment and not the clock, which still stands at the evening of
    // the 14th. Its weekday is therefore that of the 15th.
    ASSERT_EQ(shop.Rows(kim).size(), 2u);
    row = shop.Rows(kim).back();
    EXPECT_EQ(row.gInTime, u"2026-12-15 09:00:00"_s);
    EXPECT_EQ(row.gweek, u"화"_s);
    EXPECT_EQ(row.gInStatus, u"정상"_s);
    EXPECT_TRUE(shop.Member(kim).status);

    // in, "출근", Yes, a time typed: the open row is closed with it.
    StaffHome::SetNow(At(16, "08:50:00"));
    // CheckIn only asks here. The row is closed by the call after it, with the typed day and time,
    // although the clock has already moved on to the 16th.
    EXPECT_EQ(Attendance::CheckIn(dm(), kim).kind, Kind::AskMissingClockOut);
    Attendance::RecordMissingClockOut(dm(), kim, QDate(2026, 12, 15), u"17:45"_s);
    row = shop.Rows(kim).back();
    EXPECT_EQ(row.gOutTime, u"2026-12-15 17:45:00"_s);
    // From 09:00 to 17:45 are 525 minutes. That is before 18:00, so the member left early and the
    // overtime is 0, not empty.
    EXPECT_EQ(row.workTime, 525);
    EXPECT_EQ(row.gOutStatus, u"조퇴"_s);
    EXPECT_EQ(row.overTime, 0);
    EXPECT_FALSE(shop.Member(kim).status);

    // The other member was never touched.
    EXPECT_TRUE(shop.Rows(lee).empty());
    EXPECT_FALSE(shop.Member(lee).status);
}

// Settling a forgotten clock-out does not clock the member in for the new day. It closes the old
// row and sets the status to out, and a second CheckIn is needed to open the next row.
TEST_F(AttendanceOps, ForgottenClockOutTypedTheNextMorning)
{
    StaffHome::SetNow(At(14, "08:55:00"));
    Attendance::CheckIn(dm(), kim);

    StaffHome::SetNow(At(15, "08:40:00"));
    ASSERT_EQ(Attendance::CheckIn(dm(), kim).kind, Kind::AskMissingClockOut);
    Attendance::RecordMissingClockOut(dm(), kim, QDate(2026, 12, 14), u"19:00"_s);
    const AttendanceStep step = Attendance::CheckIn(dm(), kim);
    EXPECT_EQ(step.kind, Kind::Greet);

    const std::vector<InoutChk> rows = shop.Rows(kim);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].gInStatus, u"정상"_s);
    EXPECT_EQ(rows[0].gOutTime, u"2026-12-14 19:00:00"_s);
    // From 08:55 to 19:00 are 605 minutes. Only the hour after 18:00 is overtime; the five minutes
    // before the start count as work time alone.
    EXPECT_EQ(rows[0].workTime, 605);
    EXPECT_EQ(rows[0].overTime, 60);
    EXPECT_EQ(rows[0].overhour, 1.0);
    EXPECT_EQ(rows[1].gInTime, u"2026-12-15 08:40:00"_s);
    EXPECT_TRUE(rows[1].IsOpen());
    EXPECT_TRUE(shop.Member(kim).status);
}

// The row and Status are one unit of work: a failure writing Status
// leaves the row unwritten too.
TEST_F(AttendanceOps, FailureBetweenRowAndStatusWritesNeither)
{
    StaffHome::SetNow(At(14, "09:00:00"));
    // This clock-in has to come before the trigger, which from then on refuses every update of the
    // member table. It supplies the open row for the clock-out half of the test.
    Attendance::CheckIn(dm(), lee);
    // Only the member table is blocked, so writing the attendance row would succeed by itself. If
    // that row is absent afterwards, it was not kept without the status.
    dm().Run(u"CREATE TRIGGER refuse BEFORE UPDATE ON \"Damdang\" BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);

    EXPECT_ANY_THROW(Attendance::CheckIn(dm(), kim));
    EXPECT_TRUE(shop.Rows(kim).empty());
    EXPECT_FALSE(shop.Member(kim).status);

    StaffHome::SetNow(At(14, "18:30:00"));
    // The same for closing a row: both the clocked and the typed clock-out must leave it open and
    // the status at in.
    EXPECT_ANY_THROW(Attendance::CheckOut(dm(), lee));
    EXPECT_ANY_THROW(Attendance::RecordMissingClockOut(dm(), lee, QDate(2026, 12, 14), u"18:30"_s));
    ASSERT_EQ(shop.Rows(lee).size(), 1u);
    EXPECT_TRUE(shop.Rows(lee).back().IsOpen());
    EXPECT_TRUE(shop.Member(lee).status);
}

// After a restore, say, Status may claim a clock-in whose row is closed.
TEST_F(AttendanceOps, ClockOutNeverOverwritesWhenStatusAndRowsDisagree)
{
    // AddRow does not touch the status, so setting it by hand afterwards produces the
    // contradiction: the member counts as in, yet the only row is closed.
    shop.AddRow(kim, u"2026-12-14"_s, u"09:00:00"_s, u"2026-12-14 18:00:00"_s);
    dm().Run(u"UPDATE \"Damdang\" SET \"Status\" = 1 WHERE \"code\" = ?"_s, {kim});
    StaffHome::SetNow(At(15, "19:00:00"));

    const AttendanceStep step = Attendance::CheckOut(dm(), kim);
    // With no open row to close, the clock-out asks for the missing clock-in and also puts the
    // status right, from in to out.
    EXPECT_EQ(step.kind, Kind::AskMissingClockIn);
    EXPECT_EQ(shop.Rows(kim).back().gOutTime, u"2026-12-14 18:00:00"_s);
    EXPECT_FALSE(shop.Member(kim).status);
    // A typed clock-out needs an open row as well. Without one it throws and leaves the closed
    // row's time alone.
    EXPECT_THROW(Attendance::RecordMissingClockOut(dm(), kim, QDate(2026, 12, 15), u"19:00"_s), AppError);
    EXPECT_EQ(shop.Rows(kim).back().gOutTime, u"2026-12-14 18:00:00"_s);
}

TEST_F(AttendanceOps, TypedMomentsThatAreRefusedWriteNothing)
{
    StaffHome::SetNow(At(14, "09:00:00"));
    Attendance::CheckIn(dm(), kim);
    // The open row starts on the 14th at 09:00:00, so 08:59 that day and 20:00 the day before both
    // lie before it. A text of blanks and a colon counts as nothing typed, not as a wrong time.
    // Messages are matched in part, which lets the last case give only the ending.
    const struct {
        QDate day;
        QString time;
        QString message;
    } cases[] = {
        {QDate(), u"18:00"_s, u"날짜를 입력하세요."_s},
        {QDate(2026, 12, 14), u"  :  "_s, u"시간을 입력하세요."_s},
        {QDate(2026, 12, 14), u"25:00"_s, u"올바른 시간이 아닙니다"_s},
        {QDate(2026, 12, 14), u"12:60"_s, u"올바른 시간이 아닙니다"_s},
        {QDate(2026, 12, 14), u"08:59"_s, u"퇴근 시간이 출근 시간(2026-12-14 09:00:00)보다 앞섭니다."_s},
        {QDate(2026, 12, 13), u"20:00"_s, u"보다 앞섭니다."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time.toStdString());
        try {
            Attendance::RecordMissingClockOut(dm(), kim, c.day, c.time);
            ADD_FAILURE() << "accepted";
        } catch (const AppError& e) {
            EXPECT_TRUE(e.message().contains(c.message)) << e.message().toStdString();
        }
        // Checked after each case, because all of them share this one open row and a refused time
        // that was written would spoil the next case.
        EXPECT_TRUE(shop.Rows(kim).back().IsOpen());
        EXPECT_TRUE(shop.Member(kim).status);
    }
    // A clock-out in the clock-in's own minute is not before it.
    Attendance::RecordMissingClockOut(dm(), kim, QDate(2026, 12, 14), u"09:00"_s);
    EXPECT_EQ(shop.Rows(kim).back().workTime, 0);

    EXPECT_THROW(Attendance::RecordMissingClockIn(dm(), lee, QDate(), u"09:00"_s), AppError);
    // A lone hour without minutes is not accepted as a time.
    EXPECT_THROW(Attendance::RecordMissingClockIn(dm(), lee, QDate(2026, 12, 14), u"9"_s), AppError);
    EXPECT_TRUE(shop.Rows(lee).empty());
    EXPECT_FALSE(shop.Member(lee).status);
}

// Code 0 and the unregistered code 99 lead to the same result: no question, no exception and no
// row.
TEST_F(AttendanceOps, NoMemberSelectedDoesNothing)
{
    StaffHome::SetNow(At(14, "09:00:00"));
    EXPECT_EQ(Attendance::CheckIn(dm(), 0).kind, Kind::Nothing);
    EXPECT_EQ(Attendance::CheckOut(dm(), 99).kind, Kind::Nothing);
    EXPECT_EQ(shop.RowCount(u"InoutChk"_s), 0);
}

// Without saved shop hours there is nothing to judge a stamp against. Times and worked minutes are
// still recorded, while the statuses and the overtime stay empty.
TEST(AttendanceWithoutHours, RecordsTimesAndLeavesStatusesEmpty)
{
    StaffHome shop(/*withHours=*/false);
    const int code = shop.AddMember(u"박디자이너"_s);
    StaffHome::SetNow(At(14, "10:15:00"));
    Attendance::CheckIn(shop.dm(), code);
    StaffHome::SetNow(At(14, "20:15:59"));
    Attendance::CheckOut(shop.dm(), code);

    const InoutChk row = shop.Rows(code).back();
    EXPECT_EQ(row.gInTime, u"2026-12-14 10:15:00"_s);
    EXPECT_EQ(row.gOutTime, u"2026-12-14 20:15:59"_s);
    // From 10:15:00 to 20:15:59 are 600 whole minutes; the 59 seconds do not round up.
    EXPECT_EQ(row.workTime, 600);
    EXPECT_EQ(row.workhour, 10);
    // Qt treats a null and an empty QString as equal, so this holds for either.
    EXPECT_EQ(row.gInStatus, QString());
    EXPECT_EQ(row.gOutStatus, QString());
    EXPECT_FALSE(row.overTime.has_value());
    EXPECT_FALSE(row.overhour.has_value());
    // Empty numbers stay NULL in the table, so sums skip them.
    EXPECT_TRUE(shop.dm().Scalar(u"SELECT \"OverTime\" FROM \"InoutChk\""_s).isNull());
}

// The argument counts up while the text counts down: 0 shows 3, 2 shows 1, and at 3 the greeting
// is over.
TEST(AttendanceGreeting, CountsDownAndCloses)
{
    EXPECT_EQ(AttendanceGreeting::CountdownLine(0), u"3초후에 자동으로 사라집니다."_s);
    EXPECT_EQ(AttendanceGreeting::CountdownLine(1), u"2초후에 자동으로 사라집니다."_s);
    EXPECT_EQ(AttendanceGreeting::CountdownLine(2), u"1초후에 자동으로 사라집니다."_s);
    EXPECT_FALSE(AttendanceGreeting::IsOver(2));
    EXPECT_TRUE(AttendanceGreeting::IsOver(3));
}
