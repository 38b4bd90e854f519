#pragma once

#include <QString>
#include <QtGlobal>

namespace velmira {

// A calendar date as three numbers; no validity implied.
struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// A date and a time to the minute, in Korean standard time.
struct CivilMinute {
    CivilDate date;
    int hour = 0;
    int minute = 0;
};

// Day and minute arithmetic of the lunar calendar computations. The rule is
// the Gregorian one extended to all years with one more exception: a year
// divisible by 4000 is a common year. That differs from QDate only from the
// year 4000 on, but the lunar results are defined with it, so every day
// count of the conversion goes through here and never through QDate.
//
// Day numbers count from 0001-01-01 (day 0); minute numbers are day * 1440
// + hour * 60 + minute. Years below 1 are not supported.
class CalendarDays {
public:
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    static bool IsValid(int year, int month, int day);

    static qint64 DayNumber(int year, int month, int day);
    static qint64 DayNumber(const CivilDate& date) { return DayNumber(date.year, date.month, date.day); }
    static CivilDate DateOf(qint64 dayNumber);

    static qint64 MinuteNumber(int year, int month, int day, int hour, int minute);
    static qint64 DayOfMinute(qint64 minuteNumber);
    static CivilMinute MinuteOf(qint64 minuteNumber);

    // "YYYY-MM-DD" and "YYYY-MM-DD hh:mm".
    static QString DateText(const CivilDate& date);
    static QString DateText(qint64 dayNumber) { return DateText(DateOf(dayNumber)); }
    static QString MinuteText(qint64 minuteNumber);
};

}  // namespace velmira
