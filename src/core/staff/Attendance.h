#pragma once

#include "core/db/RowSource.h"
#include "core/staff/AttendanceGreeting.h"

#include <QDate>
#include <QString>

namespace velmira {

class Dm;

// What the screen does after "출근" or "퇴근".
struct AttendanceStep {
    enum class Kind {
        Greet,               // done: show greeting
        AskMissingClockOut,  // ask question; Yes → time dialog → RecordMissingClockOut
        AskMissingClockIn,   // ask question; Yes → time dialog → RecordMissingClockIn
        Nothing,             // no member: nothing to do
    };
    Kind kind = Kind::Nothing;
    AttendanceGreeting greeting{};
    QString question{};  // the Yes/No question of the Ask kinds
};

// Clock-in and clock-out of a staff member (by code), with the moment from
// Clock::Now() and the hours from Basic. Each writes its attendance row and
// the member's Status in one transaction. Every refusal throws AppError
// with the message for the operator and writes nothing.
class Attendance {
public:
    static inline const QString AskClockOutText = QStringLiteral("퇴근 체크를 하지 않았습니다.\r\r체크하시겠습니까?");
    static inline const QString AskClockInText = QStringLiteral("출근 체크를 하지 않았습니다.\r\r체크하시겠습니까?");

    // "출근": while the member is clocked in, asks for the missing clock-out
    // and writes nothing; otherwise appends today's row.
    static AttendanceStep CheckIn(Dm& dm, int staffCode);
    // "퇴근": closes the newest row when the member is clocked in and that
    // row has no clock-out; otherwise asks for the missing clock-in (when
    // Status said clocked in but no open row exists, Status is corrected
    // first, and no clock-out is ever overwritten).
    static AttendanceStep CheckOut(Dm& dm, int staffCode);

    // The time dialog's answers. day is the date field (null when empty),
    // timeText the "hh:mm" of the time field.
    // Closes the newest open row with the typed moment and clocks out.
    // Refused: empty or impossible date or time, no open row, a moment
    // before the clock-in.
    static void RecordMissingClockOut(Dm& dm, int staffCode, const QDate& day, const QString& timeText);
    // Appends a row clocked in at the typed moment and clocks in.
    static void RecordMissingClockIn(Dm& dm, int staffCode, const QDate& day, const QString& timeText);

    // The attendance grid of a member: the screen's columns, oldest first.
    static RowSource Rows(int staffCode);
};

}  // namespace velmira
