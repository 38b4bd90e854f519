/*
 * Converts between dates, day numbers and minute numbers with integer arithmetic alone.
 * DaysBeforeYear and DaysInMonth each hold the leap rule and must agree, because DateOf undoes
 * DayNumber by means of both.
 */
#include "core/customers/CalendarDays.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Plain division cuts toward zero; this rounds down, so minute -1 belongs to day -1 and not to day
// 0.
qint64 FloorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

qint64 DaysBeforeYear(int year)
{
    const qint64 p = qint64(year) - 1;
    return 365 * p + FloorDiv(p, 4) - FloorDiv(p, 100) + FloorDiv(p, 400) - FloorDiv(p, 4000);
}

}  // namespace

bool CalendarDays::IsLeapYear(int year)
{
    return DaysInMonth(year, 2) == 29;
}

// A month outside 1 to 12 has 0 days. February in 2023 is 30 - 1 - 1 = 28, in 2024 30 - 1 = 29, in
// 2000 30 - 1 = 29 and in 4000 30 - 1 - 1 = 28.
int CalendarDays::DaysInMonth(int year, int month)
{
    if (month < 1 || month > 12)
        return 0;
    if (month != 2)
        return kMonthDays[month - 1];
    // February written the way the calendar rule reads: each divisibility
    // test takes one day off 30.
    return 30 - (year % 100 == 0) - (year % 400 != 0) - (year % 4 != 0) - (year % 4000 == 0);
}

bool CalendarDays::IsValid(int year, int month, int day)
{
    return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

// Nothing is range checked: 30 February 2023 counts on to 2 March.
qint64 CalendarDays::DayNumber(int year, int month, int day)
{
    qint64 n = DaysBeforeYear(year);
    for (int m = 1; m < month; ++m)
        n += DaysInMonth(year, m);
    return n + day - 1;
}

CivilDate CalendarDays::DateOf(qint64 dayNumber)
{
    // Guess the year from the mean year length, then correct by whole years.
    int year = int(FloorDiv(dayNumber * 4000, 1460969)) + 1;
    // 4000 years have 1460969 days. The guess can miss near a new year; the two loops settle on
    // the year that contains dayNumber.
    while (DaysBeforeYear(year) > dayNumber)
        --year;
    while (DaysBeforeYear(year + 1) <= dayNumber)
        ++year;
    int rest = int(dayNumber - DaysBeforeYear(year));
    int month = 1;
    // rest is below the length of the year, so this stops by December; beyond it DaysInMonth gives
    // 0 and rest would no longer shrink. In 2023, rest = 59 loses 31 and 28, giving 1 March.
    while (rest >= DaysInMonth(year, month)) {
        rest -= DaysInMonth(year, month);
        ++month;
    }
    return {year, month, rest + 1};
}

qint64 CalendarDays::MinuteNumber(int year, int month, int day, int hour, int minute)
{
    return DayNumber(year, month, day) * 1440 + hour * 60 + minute;
}

qint64 CalendarDays::DayOfMinute(qint64 minuteNumber)
{
    return FloorDiv(minuteNumber, 1440);
}

CivilMinute CalendarDays::MinuteOf(qint64 minuteNumber)
{
    const qint64 day = DayOfMinute(minuteNumber);
    const int inDay = int(minuteNumber - day * 1440);
    return {DateOf(day), inDay / 60, inDay % 60};
}

QString CalendarDays::DateText(const CivilDate& date)
{
    return u"%1-%2-%3"_s.arg(date.year, 4, 10, QChar(u'0'))
        .arg(date.month, 2, 10, QChar(u'0'))
        .arg(date.day, 2, 10, QChar(u'0'));
}

QString CalendarDays::MinuteText(qint64 minuteNumber)
{
    const CivilMinute m = MinuteOf(minuteNumber);
    return u"%1 %2:%3"_s.arg(DateText(m.date)).arg(m.hour, 2, 10, QChar(u'0')).arg(m.minute, 2, 10, QChar(u'0'));
}

}  // namespace velmira
