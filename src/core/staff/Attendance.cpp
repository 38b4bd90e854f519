/*
 * Records when staff come and go, keeping two things in step: the attendance row and the member's
 * Status. CheckIn and CheckOut take the moment from the clock and either write it or return a
 * question; the answer comes back through the RecordMissing methods with a typed moment. Both
 * routes meet in AppendClockIn and CloseRow, which write the row first and Status after it. Those
 * helpers open no transaction, so the public method must hold one around them and commit at the
 * end.
 */
#include "core/staff/Attendance.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/common/DateText.h"
#include "core/db/Dm.h"
#include "core/db/RowStore.h"
#include "core/staff/BasicSettings.h"
#include "core/staff/InoutChk.h"
#include "core/staff/StaffRegister.h"
#include "core/staff/WorkRules.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

const QString kStaff = u"Damdang"_s;
const QString kAttendance = u"InoutChk"_s;

// The clock to the second: the rows keep whole seconds, and the rules must
// judge the moment the row shows.
QDateTime NowToTheSecond()
{
    const QDateTime now = Clock::Now();
    // Rebuilding the time drops the milliseconds: 18:30:05.750 becomes 18:30:05.
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

// For the typed route, where a vanished member is an error the operator must see. CheckIn and
// CheckOut load the member themselves and answer with Kind::Nothing instead.
StaffMember RequireMember(Dm& dm, int staffCode)
{
    std::optional<StaffMember> member = StaffRegister::LoadByCode(dm, staffCode);
    if (!member)
        throw AppError(u"담당자를 찾을 수 없습니다. 목록을 다시 확인하십시오."_s);
    return *member;
}

// The member is taken by value, so the caller's copy keeps its old status. The field list limits
// the update to Status, leaving the member's other columns out of it.
void SetStatus(Dm& dm, StaffMember member, bool clockedIn)
{
    member.status = clockedIn;
    RowStore<StaffMember>::Update(dm, member.no, member, {&StaffMember::status});
    dm.NotifyTableChanged(kStaff);
}

// The typed moment of the time dialog: a date and an "hh:mm" to the minute.
QDateTime TypedMoment(const QDate& day, const QString& timeText)
{
    if (!day.isValid())
        throw AppError(u"날짜를 입력하세요."_s);
    // An untouched time mask still holds its colon, so the colon is removed before testing for
    // emptiness. This separates "nothing typed" from "not a time", which have different messages.
    if (QString(timeText).remove(u':').trimmed().isEmpty())
        throw AppError(u"시간을 입력하세요."_s);
    const std::optional<QTime> time = BasicSettings::ParseClockText(timeText);
    if (!time)
        throw AppError(u"올바른 시간이 아닙니다: \"%1\"\r(00:00부터 23:59까지, 예: 18:30)"_s.arg(timeText.trimmed()));
    // Seconds the parser may have accepted are dropped: "18:30:45" counts as 18:30:00.
    return QDateTime(day, QTime(time->hour(), time->minute()));
}

// Fills the clock-in half of a row and leaves the clock-out texts and the hour figures at their
// defaults until CloseRow sets them. Day, weekday and month all derive from clockIn, so a typed
// moment files the row under the typed day. The month is the first seven characters of the date:
// "2024-03-15" gives "2024-03".
InoutChk NewRow(const StaffMember& member, const QDateTime& clockIn, MomentKind kind, const BasicTimes& basic)
{
    InoutChk row;
    row.code = member.code;
    row.name = member.name;
    row.gdate = clockIn.date().toString(u"yyyy-MM-dd"_s);
    row.gweek = WeekdayName(clockIn.date());
    row.gmonth = row.gdate.left(7);
    row.gInTime = WorkRules::MomentText(clockIn);
    row.gInStatus = WorkRules::ClockInStatus(clockIn, kind, basic);
    return row;
}

// Must run inside the caller's transaction, so that the new row and Status = true are committed
// together.
void AppendClockIn(Dm& dm, const StaffMember& member, const QDateTime& clockIn, MomentKind kind)
{
    const InoutChk row = NewRow(member, clockIn, kind, BasicSettings::Load(dm));
    InoutChk::Insert(dm, row);
    dm.NotifyTableChanged(kAttendance);
    SetStatus(dm, member, true);
}

// The clock-in of an open row; a row whose clock-in cannot be read cannot
// be measured.
QDateTime ClockInOf(const InoutChk& row)
{
    const QDateTime clockIn = WorkRules::ParseMomentText(row.gInTime);
    if (!clockIn.isValid())
        throw AppError(u"출근 시간을 읽을 수 없습니다: \"%1\" (%2)"_s.arg(row.gInTime, row.gdate));
    return clockIn;
}

// Completes the caller's copy of an open row and clocks the member out, inside the caller's
// transaction. It does not check that the clock-out follows the clock-in; RecordMissingClockOut
// does that before calling.
void CloseRow(Dm& dm, const StaffMember& member, InoutChk row, const QDateTime& clockOut)
{
    const QDateTime clockIn = ClockInOf(row);
    QDate workDay = QDate::fromString(row.gdate.trimmed(), u"yyyy-MM-dd"_s);
    // The row's own date decides the work day, even when the clock-out falls after midnight; the
    // clock-in date steps in when that text is unreadable.
    if (!workDay.isValid())
        workDay = clockIn.date();
    // Basic is read now, so the row is judged by the working hours in force at closing, not those
    // at clock-in.
    const ClockOutFields f = WorkRules::ClockOut(workDay, clockIn, clockOut, BasicSettings::Load(dm));
    row.gOutTime = f.gOutTime;
    row.workTime = f.workTime;
    row.workhour = f.workhour;
    row.gOutStatus = f.gOutStatus;
    row.overTime = f.overTime;
    row.overhour = f.overhour;
    InoutChk::Update(dm, row);
    dm.NotifyTableChanged(kAttendance);
    SetStatus(dm, member, false);
}

// Looks at the newest row alone: an open row that has a later, closed one after it is not found.
std::optional<InoutChk> OpenNewest(Dm& dm, int staffCode)
{
    std::optional<InoutChk> newest = InoutChk::Newest(dm, staffCode);
    if (newest && newest->IsOpen())
        return newest;
    return std::nullopt;
}

AttendanceStep Ask(AttendanceStep::Kind kind, const QString& question)
{
    AttendanceStep step;
    step.kind = kind;
    step.question = question;
    return step;
}

}  // namespace

AttendanceStep Attendance::CheckIn(Dm& dm, int staffCode)
{
    Dm::Transaction t(dm);
    const std::optional<StaffMember> member = StaffRegister::LoadByCode(dm, staffCode);
    // An empty step has Kind::Nothing, its default.
    if (!member)
        return {};
    if (member->status) {
        if (OpenNewest(dm, staffCode))
            return Ask(AttendanceStep::Kind::AskMissingClockOut, AskClockOutText);
        // Status says clocked in, but no row is open (a restored file, say):
        // there is no clock-out to ask for, so the clock-in goes ahead and
        // Status becomes true again through it.
    }
    // Read once, so the row and the greeting show the same second.
    const QDateTime now = NowToTheSecond();
    AppendClockIn(dm, *member, now, MomentKind::Automatic);
    t.Commit();
    return {AttendanceStep::Kind::Greet, AttendanceGreeting::ForCheckIn(member->name, now), {}};
}

AttendanceStep Attendance::CheckOut(Dm& dm, int staffCode)
{
    Dm::Transaction t(dm);
    const std::optional<StaffMember> member = StaffRegister::LoadByCode(dm, staffCode);
    if (!member)
        return {};
    if (!member->status)
        return Ask(AttendanceStep::Kind::AskMissingClockIn, AskClockInText);
    const std::optional<InoutChk> open = OpenNewest(dm, staffCode);
    if (!open) {
        // Status and rows disagree. A clock-out already written is never
        // replaced: Status is put right and the clock-in is asked for.
        SetStatus(dm, *member, false);
        // This question needs a commit because Status was just changed; the question above is
        // returned before any write.
        t.Commit();
        return Ask(AttendanceStep::Kind::AskMissingClockIn, AskClockInText);
    }
    const QDateTime now = NowToTheSecond();
    CloseRow(dm, *member, *open, now);
    t.Commit();
    return {AttendanceStep::Kind::Greet, AttendanceGreeting::ForCheckOut(member->name, now), {}};
}

void Attendance::RecordMissingClockOut(Dm& dm, int staffCode, const QDate& day, const QString& timeText)
{
    // The typed text is checked before the transaction opens, so a bad date or time is refused
    // without touching the database.
    const QDateTime clockOut = TypedMoment(day, timeText);
    Dm::Transaction t(dm);
    const StaffMember member = RequireMember(dm, staffCode);
    const std::optional<InoutChk> open = OpenNewest(dm, staffCode);
    if (!open)
        throw AppError(u"퇴근 시간을 기록할 출근 기록이 없습니다."_s);
    const QDateTime clockIn = ClockInOf(*open);
    // Equal moments pass. The typed time starts at second 0, so after a clock-in at 09:00:30 a
    // typed 09:00 on that day is refused and 09:01 is accepted.
    if (clockOut < clockIn)
        throw AppError(u"퇴근 시간이 출근 시간(%1)보다 앞섭니다.\r날짜와 시간을 확인하세요."_s.arg(open->gInTime));
    CloseRow(dm, member, *open, clockOut);
    t.Commit();
}

void Attendance::RecordMissingClockIn(Dm& dm, int staffCode, const QDate& day, const QString& timeText)
{
    const QDateTime clockIn = TypedMoment(day, timeText);
    Dm::Transaction t(dm);
    const StaffMember member = RequireMember(dm, staffCode);
    // Status alone does not refuse: when it is true but no open row exists, the typed clock-in
    // goes ahead, as in CheckIn.
    if (member.status && OpenNewest(dm, staffCode))
        throw AppError(u"이미 출근 체크가 되어 있습니다. 퇴근 체크를 먼저 하세요."_s);
    // Marked as typed, since the clock-in status rule is told where the moment came from.
    AppendClockIn(dm, member, clockIn, MomentKind::Typed);
    t.Commit();
}

RowSource Attendance::Rows(int staffCode)
{
    // Ordered by row number, not by date, so a clock-in typed later for an earlier day comes after
    // the rows already there.
    static const RowOrder oldestFirst{"no", {}};
    return RowSource(kAttendance, {u"Gdate"_s, u"Gweek"_s, u"GInTime"_s, u"GOutTime"_s, u"WorkTime"_s, u"Workhour"_s,
                                   u"Overhour"_s, u"OverTime"_s, u"GInStatus"_s, u"GOutStatus"_s})
        .Where(u"Code"_s, staffCode)
        .OrderBy(oldestFirst);
}

}  // namespace velmira
