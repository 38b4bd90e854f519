#include "support/core/QStringPrinter.h"

#include "core/common/AppError.h"
#include "core/customers/ThisYearSolarDate.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace Qt::StringLiterals;

TEST(ThisYearSolarDate, SolarAndLunarDatesOfThisYear)
{
    const struct {
        QString date, mark;
        int year;
        std::optional<QString> expected;
    } cases[] = {
        {u"1980-05-17"_s, u"양"_s, 2026, u"2026-05-17"_s},
        {u"1988-02-29"_s, u"양"_s, 2026, u"2026-02-28"_s},  // common year: last day of February
        {u"1988-02-29"_s, u"양"_s, 2028, u"2028-02-29"_s},
        {u"1985-08-15"_s, u"음"_s, 2026, u"2026-09-25"_s},
        {u"1970-01-01"_s, u"음"_s, 2026, u"2026-02-17"_s},
        // Lunar 2025-12-20 is 2026-02-07, past 2025: last lunar year's falls in 2025.
        {u"1970-12-20"_s, u"음"_s, 2025, u"2025-01-19"_s},
        {u"1970-12-05"_s, u"음"_s, 2026, u"2026-01-23"_s},
        {u"1970-11-05"_s, u"음"_s, 2026, u"2026-12-13"_s},  // stays in this year
        {u"1980-05-17"_s, u""_s, 2026, std::nullopt},       // no calendar mark
        {u"1980-05-17"_s, u"?"_s, 2026, std::nullopt},
        {u"    -  -  "_s, u"양"_s, 2026, std::nullopt},  // the empty date edit
        {u"1980-5-17"_s, u"음"_s, 2026, std::nullopt},
        {u"1980-02-30"_s, u"음"_s, 2026, std::nullopt},  // not a date the edit accepts
    };
    LunarCalendar calendar;
    for (const auto& c : cases)
        EXPECT_EQ(ThisYearSolarDate(c.date, c.mark, c.year, calendar), c.expected) << c.date << " " << c.mark;
}

TEST(ThisYearSolarDate, UnconvertibleLunarDatesThrow)
{
    LunarCalendar calendar;
    EXPECT_THROW(ThisYearSolarDate(u"1975-03-31"_s, u"음"_s, 2026, calendar), AppError);  // no lunar 31st
    EXPECT_THROW(ThisYearSolarDate(u"1975-03-01"_s, u"음"_s, 2150, calendar), AppError);  // outside the years served
    EXPECT_NO_THROW(ThisYearSolarDate(u"1975-03-31"_s, u"양"_s, 2026, calendar));
}
