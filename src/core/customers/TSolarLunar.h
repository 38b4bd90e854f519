#pragma once

#include "core/customers/LunarCalendar.h"

#include <QString>

namespace velmira {

// The solar/lunar date converter the customer forms hold. Dates are texts
// "YYYY-MM-DD"; a lunar date's month and day are the lunar month (1–12) and
// day (1–30). Writing one date computes the other:
//
//   SetSolarDate   sets LunarDate, IntercalaryMoon and LargeMonthBool;
//   SetLunarDate   finds the solar day (in the leap month when
//                  IntercalaryMoon is set) and then sets SolarDate to it,
//                  which normalises the lunar side;
//   SetIntercalaryMoon  recomputes from the current lunar date.
//
// A text that is not 10 characters long empties the other date and leaves
// everything else. A 10-character text whose year, month or day is not a
// number, or is no such date, throws AppError and changes nothing. When no
// lunar month of the given number exists near its place in the year, the
// solar date (and with it the lunar date) becomes empty.
//
// Dates from FirstYear to LastYear are accepted; the series the calendar is
// computed from is not meant for centuries further away.
class TSolarLunar {
public:
    static constexpr int FirstYear = 1900;
    static constexpr int LastYear = 2100;

    // Starts at today's date (from Clock).
    TSolarLunar();

    QString SolarDate() const { return m_solarDate; }
    void SetSolarDate(const QString& text);

    QString LunarDate() const { return m_lunarDate; }
    void SetLunarDate(const QString& text);

    bool IntercalaryMoon() const { return m_intercalaryMoon; }
    void SetIntercalaryMoon(bool leap);

    bool LargeMonthBool() const { return m_largeMonthBool; }

    // The calendar with everything this converter has computed so far.
    LunarCalendar& Calendar() { return m_calendar; }

private:
    void ApplySolarDay(qint64 dayNumber);

    LunarCalendar m_calendar;
    QString m_solarDate;
    QString m_lunarDate;
    bool m_intercalaryMoon = false;
    bool m_largeMonthBool = false;
};

}  // namespace velmira
