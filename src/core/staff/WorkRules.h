#pragma once

#include "core/staff/BasicSettings.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace velmira {

// Which settings govern a working day.
enum class DayType {
    Full,  // Monday to Friday: FullTimeIn / FullTimeOut
    Half,  // Saturday: HalfTimeIn / HalfTimeOut
    None,  // Sunday: no rule
};

// How a moment was taken: read from the clock (with seconds) or typed into
// the time dialog (whole minutes).
enum class MomentKind { Automatic, Typed };

// The fields a clock-out writes. A missing optional is left empty in the row.
struct ClockOutFields {
    QString gOutTime{};                // "yyyy-MM-dd hh:mm:ss"
    double workTime = 0;               // whole minutes from clock-in to clock-out
    double workhour = 0;               // workTime / 60
    QString gOutStatus{};              // "조퇴", "정상" or empty
    std::optional<double> overTime{};  // whole minutes
    std::optional<double> overhour{};
};

// The working-hours rules, without database or clock.
class WorkRules {
public:
    static inline const QString Late = QStringLiteral("지각");
    static inline const QString OnTime = QStringLiteral("정상");
    static inline const QString LeftEarly = QStringLiteral("조퇴");

    static DayType DayTypeOf(const QDate& day);
    // The start and end of a day type; null times for Sunday.
    static QTime StartOf(DayType type, const BasicTimes& basic);
    static QTime EndOf(DayType type, const BasicTimes& basic);

    // Whole minutes from one moment to the next, the fraction dropped
    // (towards zero): 8 h 59 min 59 s is 539.
    static qint64 WholeMinutes(const QDateTime& from, const QDateTime& to);

    // "yyyy-MM-dd hh:mm:ss", the form of GInTime and GOutTime.
    static QString MomentText(const QDateTime& moment);
    static QDateTime ParseMomentText(const QString& text);

    // GInStatus of a clock-in at a moment of its working day: "지각", "정상",
    // or empty on a Sunday or when the start is not set. A clock read
    // during the start minute itself is late (09:00:00 against 09:00); a
    // typed start minute is on time (09:00), the next minute late.
    static QString ClockInStatus(const QDateTime& at, MomentKind kind, const BasicTimes& basic);

    // The clock-out fields of a row whose working day is workDay (Gdate),
    // clocked in at clockIn and out at clockOut. The end of workDay's type
    // on workDay's date is the measure, so a shift running past midnight
    // is judged by the day it started. Before that end: "조퇴" with no
    // overtime (0 on a weekday, empty on a Saturday); from it: "정상" and
    // the whole minutes past the end (a clock-out within the end minute is
    // on time with 0). Sunday or an end not set: status and overtime empty.
    static ClockOutFields ClockOut(const QDate& workDay, const QDateTime& clockIn, const QDateTime& clockOut,
                                   const BasicTimes& basic);
};

}  // namespace velmira
