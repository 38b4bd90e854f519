/*
 * Finds the solar date on which a stored solar or lunar day falls in a given year. The year inside
 * the stored text plays no part: month and day are cut out by position once IsDateText has
 * accepted the text.
 */
#include "core/customers/ThisYearSolarDate.h"

#include "core/common/AppError.h"
#include "core/common/DateText.h"
#include "core/customers/TSolarLunar.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

qint64 LunarToSolarDay(int year, int month, int day, LunarCalendar& calendar)
{
    if (year < TSolarLunar::FirstYear || year > TSolarLunar::LastYear)
        throw AppError(u"%1년부터 %2년까지의 날짜만 변환할 수 있습니다: %3년"_s.arg(TSolarLunar::FirstYear)
                           .arg(TSolarLunar::LastYear)
                           .arg(year));
    // Asks for the ordinary month, as the stored date and mark do not tell a leap month apart.
    const std::optional<qint64> solar = calendar.LunarToSolar(year, month, day, false);
    if (!solar)
        throw AppError(u"음력 %1년 %2월 %3일을 양력으로 바꿀 수 없습니다."_s.arg(year).arg(month).arg(day));
    return *solar;
}

}  // namespace

std::optional<QString> ThisYearSolarDate(const QString& date, const QString& mark, int year, LunarCalendar& calendar)
{
    if (!IsDateText(date))
        return std::nullopt;
    const QString kind = mark.trimmed();
    const int month = date.mid(5, 2).toInt();
    int day = date.mid(8, 2).toInt();
    if (kind == u"양"_s) {
        // 29 February has no day of its own in a common year; the last day
        // of February stands in, so the day still comes up every year.
        if (month == 2 && day == 29 && !CalendarDays::IsLeapYear(year))
            day = 28;
        return CalendarDays::DateText(CivilDate{year, month, day});
    }
    if (kind == u"음"_s) {
        qint64 solar = LunarToSolarDay(year, month, day, calendar);
        // Late lunar months can run into the next solar year. For 2024, lunar 12-15 falls on
        // 2025-01-14, so lunar 2023 is converted instead and gives 2024-01-25.
        if (CalendarDays::DateOf(solar).year > year)
            solar = LunarToSolarDay(year - 1, month, day, calendar);
        return CalendarDays::DateText(solar);
    }
    return std::nullopt;
}

}  // namespace velmira
