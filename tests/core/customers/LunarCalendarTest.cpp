/*
 * Checks the calendar arithmetic in three layers: day and minute numbers, the moments of new moons
 * and solar terms, and the conversions between solar and lunar dates built on them. The new-moon
 * search is compared with a slow walk written out here, which serves as the reference. The
 * conversion tests run once per method, with the published table and with the series alone, and
 * mostly use known dates or a round trip. Days are passed as plain day numbers and turned into
 * text for comparison, so that failures show readable dates.
 */
#include "core/common/AppError.h"
#include "core/customers/LunarCalendar.h"

#include "support/core/QStringPrinter.h"

#include <gtest/gtest.h>
#include <QDate>

#include <random>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

qint64 Day(int y, int m, int d)
{
    return CalendarDays::DayNumber(y, m, d);
}
QString Text(qint64 day)
{
    return CalendarDays::DateText(day);
}
QString Minute(qint64 minute)
{
    return CalendarDays::MinuteText(minute);
}

// The new-moon search as a plain step-by-step walk, evaluating the series
// after every step. The calendar's own search skips evaluations it can
// prove unnecessary; both must stop on the same minute.
NewMoonPair PlainWalk(qint64 day)
{
    // Elongation is the angle of the moon ahead of the sun in degrees. It grows through the month
    // and wraps from 360 to 0 at the new moon, so every loop below looks for a value close to that
    // wrap.
    const auto E = &LunarCalendar::Elongation;
    const double x0 = LunarCalendar::DayCount(day);
    double u = x0;
    // Walks back to the new moon before the day in steps of a day, then about an hour, then about
    // a minute. The coarse steps only bring the angle near zero; the fine ones find the minute.
    while (E(u) > 13.5)
        u -= 1;
    while (E(u) > 1)
        u -= 0.04166666666;
    // Going backwards the angle falls to 0 and then jumps to just under 360, so this stops on the
    // first step before the new moon. In a minute the angle changes by less than the 0.01 degree
    // window, so the window cannot be stepped over.
    while (E(u) < 359.99)
        u -= 0.000694444;
    // The forward walk starts again from the day itself, not from the new moon just found. It
    // mirrors the first walk and ends just after the wrap, where the angle is at most 0.01.
    double m = x0;
    while (E(m) < 346.5)
        m += 1;
    while (E(m) < 359)
        m += 0.04166666666;
    while (E(m) > 0.01)
        m += 0.000694444;
    NewMoonPair p{LunarCalendar::MinuteOfDayCount(u), LunarCalendar::MinuteOfDayCount(m)};
    const CivilDate next = CalendarDays::DateOf(CalendarDays::DayOfMinute(p.nextMonth));
    const CivilDate d = CalendarDays::DateOf(day);
    // When the new moon ahead falls on the day asked for, that day opens a month. The moon found
    // becomes the start of this month and the walk goes on to the following one. For 2004-03-21
    // the first pass finds 07:42 of the same day, so the pair becomes that minute and a moment on
    // 2004-04-19. Month and day are enough to compare, because the next new moon is never a year
    // away.
    if (next.month == d.month && next.day == d.day) {
        // The angle is just past 0 here, so day steps carry the walk through almost the whole
        // month before the finer steps take over.
        while (E(m) < 347)
            m += 1;
        while (E(m) < 359)
            m += 0.04166666666;
        while (E(m) > 0.01)
            m += 0.000694444;
        p = {p.nextMonth, LunarCalendar::MinuteOfDayCount(m)};
    }
    return p;
}

// The conversion cases below hold for the published table and for the
// series alone, which still answers after the table's last year.
const LunarCalendar::Method kMethods[] = {LunarCalendar::Method::PublishedTable, LunarCalendar::Method::Astronomical};

const char* MethodName(LunarCalendar::Method m)
{
    return m == LunarCalendar::Method::Astronomical ? "series" : "table";
}

}  // namespace

// ---------------------------------------------------------------- calendar rule

TEST(CalendarDays, FebruaryFollowsTheRuleWithTheYear4000Exception)
{
    // Years divisible by 4000 lose their leap day although they are divisible by 400, so 4000 and
    // 8000 have 28 days while 2000, 2400 and 3600 have 29. 1900 and 2100 are the ordinary century
    // exceptions, and 4004 shows that the four-year rule goes on afterwards.
    const struct {
        int year;
        int days;
    } cases[] = {{1900, 28}, {2000, 29}, {2001, 28}, {2004, 29}, {2100, 28},
                 {2400, 29}, {3600, 29}, {4000, 28}, {8000, 28}, {4004, 29}};
    for (const auto& c : cases)
        EXPECT_EQ(CalendarDays::DaysInMonth(c.year, 2), c.days) << c.year;
    // The length of the year is also taken from day numbers, so DayNumber must follow the same
    // exception as DaysInMonth.
    EXPECT_EQ(Day(4001, 1, 1) - Day(4000, 1, 1), 365);
    EXPECT_EQ(Day(8001, 1, 1) - Day(8000, 1, 1), 365);
}

TEST(CalendarDays, DayNumbersAgreeWithQDateBeforeTheYear4000AndRoundTrip)
{
    // The fixed seed gives the same days on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::uniform_int_distribution<qint64> anyDay(Day(1, 1, 1), Day(9999, 12, 31));
    const QDate origin(1600, 3, 1);
    for (int i = 0; i < 20000; ++i) {
        const qint64 n = anyDay(rng);
        const CivilDate d = CalendarDays::DateOf(n);
        // ASSERT ends the test at the first bad day instead of reporting thousands of them.
        ASSERT_TRUE(CalendarDays::IsValid(d.year, d.month, d.day)) << n;
        ASSERT_EQ(CalendarDays::DayNumber(d), n) << Text(n);
        // QDate counts 4000 as a leap year, so the two calendars part on 4000-02-29 and can be
        // compared only before that year. Distances from a common origin are compared because the
        // two day counts need not start at the same day.
        if (d.year < 4000) {
            ASSERT_EQ(origin.daysTo(QDate(d.year, d.month, d.day)), n - Day(1600, 3, 1)) << Text(n);
        }
    }
    EXPECT_EQ(Text(Day(4000, 2, 28) + 1), u"4000-03-01"_s);
    // One minute after 23:59 must carry into the next day.
    EXPECT_EQ(Minute(CalendarDays::MinuteNumber(2004, 2, 20, 23, 59) + 1), u"2004-02-21 00:00"_s);
}

// ---------------------------------------------------------------- astronomy

TEST(LunarCalendar, NewMoonsAndSolarTermsAround2004_03_03ToTheMinute)
{
    LunarCalendar calendar;
    // The day lies inside the month, so the pair encloses it: the new moon that opened the month
    // and the one that opens the next.
    const NewMoonPair moons = calendar.NewMoonsAround(Day(2004, 3, 3));
    EXPECT_EQ(Minute(moons.thisMonth), u"2004-02-20 18:09"_s);
    EXPECT_EQ(Minute(moons.nextMonth), u"2004-03-21 07:42"_s);

    const SolarTermMoments spring = LunarCalendar::SolarTermsAround(CalendarDays::MinuteNumber(2004, 2, 15, 0, 0));
    EXPECT_EQ(spring.sectionalIndex, 0);
    EXPECT_EQ(Minute(spring.sectional), u"2004-02-04 20:40"_s);      // 입춘
    EXPECT_EQ(Minute(spring.principal), u"2004-02-19 16:35"_s);      // 우수
    EXPECT_EQ(Minute(spring.nextSectional), u"2004-03-05 14:43"_s);  // 경칩

    // Any moment of the same solar month gives the same terms.
    const SolarTermMoments later = LunarCalendar::SolarTermsAround(CalendarDays::MinuteNumber(2004, 3, 5, 14, 42));
    // A solar month includes its opening minute and excludes the next one's: 14:42 still belongs
    // to the month begun on 2004-02-04, and 14:43 opens the new one.
    EXPECT_EQ(later.sectional, spring.sectional);
    const SolarTermMoments next = LunarCalendar::SolarTermsAround(CalendarDays::MinuteNumber(2004, 3, 5, 14, 43));
    // The index moves by two from one sectional term to the next, because a principal term lies
    // between them.
    EXPECT_EQ(next.sectionalIndex, 2);
    EXPECT_EQ(next.sectional, spring.nextSectional);
}

TEST(LunarCalendar, NewMoonOnTheDayItselfStartsTheMonth)
{
    LunarCalendar calendar;
    // 2004-03-21 07:42 is after the search's start on that day; the month
    // still begins on the 21st, not a month earlier.
    const NewMoonPair moons = calendar.NewMoonsAround(Day(2004, 3, 21));
    EXPECT_EQ(Minute(moons.thisMonth), u"2004-03-21 07:42"_s);
    EXPECT_EQ(Text(CalendarDays::DayOfMinute(moons.nextMonth)), u"2004-04-19"_s);
    // Seen from the day before, the same moment is the end of the old month. Both calls must give
    // the identical minute, or neighbouring months would overlap or leave a gap.
    EXPECT_EQ(calendar.NewMoonsAround(Day(2004, 3, 20)).nextMonth, moons.thisMonth);
}

TEST(LunarCalendar, SearchStopsWhereAPlainStepByStepWalkStops)
{
    // Every fourth day over two centuries, both sides of the series' day 0,
    // plus every day of one year so each position in the month is met.
    LunarCalendar calendar;
    std::vector<qint64> days;
    for (qint64 d = Day(1900, 1, 1); d <= Day(2100, 12, 31); d += 4)
        days.push_back(d);
    for (qint64 d = Day(1995, 6, 1); d < Day(1996, 6, 1); ++d)
        days.push_back(d);
    // One calendar object answers for the whole list, which jumps back from 2100 to 1995 between
    // the two runs. An answer that depended on the day asked before would differ from the plain
    // walk.
    for (qint64 d : days) {
        const NewMoonPair plain = PlainWalk(d);
        const NewMoonPair fast = calendar.NewMoonsAround(d);
        ASSERT_EQ(Minute(fast.thisMonth), Minute(plain.thisMonth)) << Text(d);
        ASSERT_EQ(Minute(fast.nextMonth), Minute(plain.nextMonth)) << Text(d);
    }
}

// ---------------------------------------------------------------- conversions

TEST(LunarCalendar, SolarToLunar)
{
    // The last column is true for a 30-day month and false for a 29-day one.
    const struct {
        qint64 solar;
        int year, month, day;
        bool leap, large;
    } cases[] = {
        {Day(2004, 3, 3), 2004, 2, 13, false, true},
        {Day(2004, 3, 21), 2004, 2, 1, true, false},   // first day of the leap 2nd month
        {Day(2004, 3, 20), 2004, 2, 30, false, true},  // last day of the ordinary one
        {Day(2026, 2, 7), 2025, 12, 20, false, false},
        {Day(2025, 1, 19), 2024, 12, 20, false, false},
        {Day(2026, 2, 16), 2025, 12, 29, false, false},  // lunar new year's eve
        {Day(2026, 2, 17), 2026, 1, 1, false, true},
        {Day(1995, 12, 31), 1995, 11, 10, false, false},  // day 0 of the series
    };
    for (const LunarCalendar::Method method : kMethods) {
        LunarCalendar calendar(method);
        for (const auto& c : cases) {
            const LunarDateParts r = calendar.SolarToLunar(c.solar);
            // CivilDate serves only to format the lunar parts here. Lunar 2004-02-30 is a real
            // lunar day although no solar date has that form, so these values must not be turned
            // into day numbers.
            EXPECT_EQ(CalendarDays::DateText(CivilDate{r.year, r.month, r.day}),
                      CalendarDays::DateText(CivilDate{c.year, c.month, c.day}))
                << Text(c.solar) << " " << MethodName(method);
            EXPECT_EQ(r.leap, c.leap) << Text(c.solar) << " " << MethodName(method);
            EXPECT_EQ(r.largeMonth, c.large) << Text(c.solar) << " " << MethodName(method);
        }
    }
}

TEST(LunarCalendar, LunarToSolar)
{
    // The lunar year can end well into the next solar year, which is why 2025-12-20 gives a date
    // in February 2026. For the overlong day, the leap month opens on 2004-03-21, and 29 days
    // later is 2004-04-19.
    const struct {
        int year, month, day;
        bool leap;
        QString solar;
    } cases[] = {
        {2004, 2, 13, false, u"2004-03-03"_s},
        {2004, 2, 1, true, u"2004-03-21"_s},
        {2004, 2, 1, false, u"2004-02-20"_s},
        {2025, 12, 20, false, u"2026-02-07"_s},
        {2024, 12, 20, false, u"2025-01-19"_s},
        // No leap 2nd month in 2024: the ordinary month's day comes back.
        {2024, 2, 1, true, u"2024-03-10"_s},
        // Day 30 of a 29-day month runs into the next month.
        {2004, 2, 30, true, u"2004-04-19"_s},
    };
    for (const LunarCalendar::Method method : kMethods) {
        LunarCalendar calendar(method);
        for (const auto& c : cases) {
            const std::optional<qint64> r = calendar.LunarToSolar(c.year, c.month, c.day, c.leap);
            // The value is read on the next line, so the test has to stop here when there is none.
            ASSERT_TRUE(r.has_value()) << c.year << "-" << c.month << "-" << c.day << " " << MethodName(method);
            EXPECT_EQ(Text(*r), c.solar) << c.year << "-" << c.month << "-" << c.day << (c.leap ? " leap " : " ")
                                         << MethodName(method);
        }
    }
}

TEST(LunarCalendar, MatchesThePublishedKoreanCalendar)
{
    // Lunar new year's days (설날), 추석 and the first days of leap months.
    const struct {
        int year, month, day;
        bool leap;
        QString solar;
    } cases[] = {
        {1980, 1, 1, false, u"1980-02-16"_s},  {1990, 1, 1, false, u"1990-01-27"_s},
        {2000, 1, 1, false, u"2000-02-05"_s},  {2010, 1, 1, false, u"2010-02-14"_s},
        {2015, 1, 1, false, u"2015-02-19"_s},  {2020, 1, 1, false, u"2020-01-25"_s},
        {2023, 1, 1, false, u"2023-01-22"_s},  {2024, 1, 1, false, u"2024-02-10"_s},
        {2025, 1, 1, false, u"2025-01-29"_s},  {2026, 1, 1, false, u"2026-02-17"_s},
        {2027, 1, 1, false, u"2027-02-07"_s},  {2030, 1, 1, false, u"2030-02-03"_s},
        {2022, 8, 15, false, u"2022-09-10"_s}, {2024, 8, 15, false, u"2024-09-17"_s},
        {2025, 8, 15, false, u"2025-10-06"_s}, {2026, 8, 15, false, u"2026-09-25"_s},
        {2012, 3, 1, true, u"2012-04-21"_s},   {2014, 9, 1, true, u"2014-10-24"_s},
        {2017, 5, 1, true, u"2017-06-24"_s},   {2020, 4, 1, true, u"2020-05-23"_s},
        {2023, 2, 1, true, u"2023-03-22"_s},   {2025, 6, 1, true, u"2025-07-25"_s},
    };
    for (const LunarCalendar::Method method : kMethods) {
        LunarCalendar calendar(method);
        for (const auto& c : cases) {
            const std::optional<qint64> r = calendar.LunarToSolar(c.year, c.month, c.day, c.leap);
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(Text(*r), c.solar) << c.year << "-" << c.month << "-" << c.day << " " << MethodName(method);
            // Converting back checks the leap flag at the month's first day, where an error of one
            // day would land in the month before and lose the flag.
            const LunarDateParts back = calendar.SolarToLunar(*r);
            EXPECT_EQ(back.leap, c.leap) << c.solar << " " << MethodName(method);
        }
    }
}

TEST(LunarCalendar, EveryDayRoundTripsThroughTheLunarDate)
{
    // Years on both sides of 1996 (the series' day count changes sign),
    // with a leap month and without (1996, 2024).
    for (const LunarCalendar::Method method : kMethods) {
        LunarCalendar calendar(method);
        for (int year : {1984, 1995, 1996, 2004, 2012, 2020, 2023, 2024, 2025, 2033, 2050}) {
            // Counts leap-month days inside the solar year, so a leap month that only begins in it
            // is enough. In the published table 2033 has ten, from 22 to 31 December.
            int leapDays = 0;
            for (qint64 d = Day(year, 1, 1); d <= Day(year, 12, 31); ++d) {
                const LunarDateParts l = calendar.SolarToLunar(d);
                ASSERT_GE(l.day, 1) << Text(d) << " " << MethodName(method);
                // The day may not go beyond the length reported for its own month, which ties the
                // large-month flag to the day count.
                ASSERT_LE(l.day, l.largeMonth ? 30 : 29) << Text(d) << " " << MethodName(method);
                const std::optional<qint64> back = calendar.LunarToSolar(l.year, l.month, l.day, l.leap);
                ASSERT_TRUE(back.has_value()) << Text(d) << " " << MethodName(method);
                ASSERT_EQ(Text(*back), Text(d)) << MethodName(method);
                leapDays += l.leap;
            }
            // These two are the only years in the list without a leap month; a new year added to
            // the list must be sorted here too.
            const bool hasLeapMonth = year != 1996 && year != 2024;
            EXPECT_EQ(leapDays > 0, hasLeapMonth) << year << " " << MethodName(method);
        }
    }
}

TEST(LunarCalendar, RejectsLunarMonthAndDayOutOfRange)
{
    // Day 31 is refused because no lunar month has it, whereas day 30 is absent from this list: it
    // is accepted even in a 29-day month and runs into the next one.
    const struct {
        int month, day;
    } cases[] = {{0, 1}, {13, 1}, {1, 0}, {1, 31}, {-1, 5}};
    for (const LunarCalendar::Method method : kMethods) {
        LunarCalendar calendar(method);
        for (const auto& c : cases)
            EXPECT_THROW(calendar.LunarToSolar(2024, c.month, c.day, false), AppError) << c.month << "-" << c.day;
    }
}
