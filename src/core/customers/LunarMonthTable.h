#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace velmira {

// One lunar month of a published calendar: its place in the lunar year and
// the solar days it covers.
struct LunarMonthRow {
    qint64 firstDay = 0;  // CalendarDays day number of the month's first day
    int year = 0;         // lunar year
    int month = 0;        // 1 to 12
    bool leap = false;    // a leap month follows the ordinary month of its number
    int days = 0;         // 29 or 30
};

// The Korean lunar months as published, read from a CSV text
// (LunarYear,Month,Leap,FirstDay,Days; lines starting with '#' are notes).
// The rows must be one unbroken run: lunar order, each month 29 or 30 days,
// each beginning the day after the one before ends. A table that breaks
// any of this is refused as a whole, since a single wrong row would shift
// every birthday in its month without anyone noticing.
class LunarMonthTable {
public:
    // Throws AppError naming the source, the line and what is wrong.
    static LunarMonthTable Parse(const QByteArray& csv, const QString& source);

    // The table compiled into the program, read and checked on first use.
    // Throws AppError when it is broken (the program refuses to start).
    static const LunarMonthTable& Published();

    const std::vector<LunarMonthRow>& Rows() const { return m_rows; }

    // The solar days covered: [FirstDay(), EndDay()).
    qint64 FirstDay() const { return m_rows.front().firstDay; }
    qint64 EndDay() const { return m_rows.back().firstDay + m_rows.back().days; }

    // The month holding a solar day, or nullptr outside the table.
    const LunarMonthRow* MonthOfDay(qint64 dayNumber) const;
    // The row of a lunar month (the leap one when `leap`), or nullptr when
    // the table does not hold it.
    const LunarMonthRow* FindMonth(int year, int month, bool leap) const;

private:
    std::vector<LunarMonthRow> m_rows;
};

}  // namespace velmira
