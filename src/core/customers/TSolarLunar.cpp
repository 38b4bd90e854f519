/*
 * Keeps a solar and a lunar date text in step by converting whichever one is written. Both setters
 * check the whole text before they change a member, and a successful conversion ends in
 * ApplySolarDay, which fills the lunar side from the solar day. The leap flag is input to
 * SetLunarDate and output of ApplySolarDay, so a conversion can change it.
 */
#include "core/customers/TSolarLunar.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// Reads by position without a length check, so callers test for 10 characters first. Signs and
// spaces are refused like any other non-digit.
int NumberPart(const QString& text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const QChar c = text.at(i);
        if (c < u'0' || c > u'9')
            throw AppError(u"날짜가 숫자로 되어 있지 않습니다: \"%1\" (YYYY-MM-DD 형식이어야 합니다)"_s.arg(text));
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// Year, month and day of a 10-character "YYYY-MM-DD" text, by position.
CivilDate DateParts(const QString& text)
{
    return {NumberPart(text, 0, 4), NumberPart(text, 5, 2), NumberPart(text, 8, 2)};
}

void CheckYear(const CivilDate& date, const QString& text)
{
    if (date.year < TSolarLunar::FirstYear || date.year > TSolarLunar::LastYear)
        throw AppError(u"%1년부터 %2년까지의 날짜만 변환할 수 있습니다: %3"_s.arg(TSolarLunar::FirstYear)
                           .arg(TSolarLunar::LastYear)
                           .arg(text));
}

}  // namespace

TSolarLunar::TSolarLunar()
{
    SetSolarDate(Clock::Today().toString(u"yyyy-MM-dd"_s));
}

void TSolarLunar::SetSolarDate(const QString& text)
{
    if (text.size() != 10) {
        m_solarDate = text;
        m_lunarDate.clear();
        return;
    }
    const CivilDate date = DateParts(text);
    if (!CalendarDays::IsValid(date.year, date.month, date.day))
        throw AppError(u"없는 날짜입니다: %1"_s.arg(text));
    CheckYear(date, text);
    m_solarDate = text;
    ApplySolarDay(CalendarDays::DayNumber(date));
}

void TSolarLunar::ApplySolarDay(qint64 dayNumber)
{
    const LunarDateParts lunar = m_calendar.SolarToLunar(dayNumber);
    m_lunarDate = CalendarDays::DateText(CivilDate{lunar.year, lunar.month, lunar.day});
    m_intercalaryMoon = lunar.leap;
    m_largeMonthBool = lunar.largeMonth;
}

void TSolarLunar::SetLunarDate(const QString& text)
{
    if (text.size() != 10) {
        m_lunarDate = text;
        m_solarDate.clear();
        return;
    }
    const CivilDate date = DateParts(text);
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 30)
        throw AppError(u"없는 음력 날짜입니다: %1 (월은 1~12, 일은 1~30)"_s.arg(text));
    CheckYear(date, text);
    // The current leap flag chooses between the ordinary and the leap month of that number.
    const std::optional<qint64> solar = m_calendar.LunarToSolar(date.year, date.month, date.day, m_intercalaryMoon);
    if (!solar) {
        // As writing an empty solar date would: both dates become empty.
        m_solarDate.clear();
        m_lunarDate.clear();
        return;
    }
    m_solarDate = CalendarDays::DateText(*solar);
    ApplySolarDay(*solar);
}

// The flag has to change before the conversion, because SetLunarDate reads it; if that throws, the
// old value comes back.
void TSolarLunar::SetIntercalaryMoon(bool leap)
{
    const bool before = m_intercalaryMoon;
    m_intercalaryMoon = leap;
    try {
        // The argument refers to the very member SetLunarDate rewrites, so that method must not
        // read its text again after changing m_lunarDate.
        SetLunarDate(m_lunarDate);
    } catch (...) {
        m_intercalaryMoon = before;
        throw;
    }
}

}  // namespace velmira
