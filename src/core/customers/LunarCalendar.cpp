#include "core/customers/LunarCalendar.h"

#include "core/common/AppError.h"

#include <cmath>
#include <numbers>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// The start of spring 1996, the moment all solar terms are counted from.
qint64 Epoch()
{
    static const qint64 minute = CalendarDays::MinuteNumber(1996, 2, 4, 22, 8);
    return minute;
}

// Day 0 of the series' day count.
qint64 SeriesBaseDay()
{
    static const qint64 day = CalendarDays::DayNumber(1995, 12, 31);
    return day;
}

// Search steps in days: one day, one hour, one minute. The hour and minute
// steps are the rounded decimals the calendar is defined with, not 1/24 and
// 1/1440: exact steps would move many new moons by a minute, and a few
// dozen days of two centuries into another lunar month.
constexpr double kDayStep = 1.0;
constexpr double kHourStep = 0.04166666666;
constexpr double kMinuteStep = 0.000694444;

constexpr double kRad = std::numbers::pi / 180.0;

double Reduce(double degrees)
{
    double r = std::fmod(degrees, 360.0);
    if (r < 0)
        r += 360.0;
    return r >= 360.0 ? 0.0 : r;
}

double Sin(double degrees)
{
    return std::sin(degrees * kRad);
}

// The searches walk in fixed steps and test the elongation after each step.
// Most tests are foregone: the elongation changes by at most kMaxRate degrees
// a day (the derivative of the series is bounded by 13.57), so from a known
// value the walk can take every step that cannot reach the stopping value
// without evaluating the series there. The steps themselves are still taken
// one by one, so the position where the walk stops, to the last bit, is the
// one a plain walk reaches.
constexpr double kMaxRate = 13.6;
constexpr double kSafety = 1e-6;  // degrees, far above the rounding of the series

// Steps whose outcome is already known when the elongation may move by
// `room` degrees before the stopping test could change.
int ForegoneSteps(double room, double step)
{
    if (room <= kSafety)
        return 0;
    const double n = (room - kSafety) / (kMaxRate * step);
    return n >= 1e6 ? 1000000 : int(n);
}

void Advance(double& x, double step, int count)
{
    for (int i = 0; i < count; ++i)
        x += step;
}

// while E(x) > limit: x -= step   (going back to just after a new moon)
void BackWhileAbove(double& x, double limit, double step)
{
    double e = LunarCalendar::Elongation(x);
    while (e > limit) {
        Advance(x, -step, ForegoneSteps(e - limit, step) + 1);
        e = LunarCalendar::Elongation(x);
    }
}

// while E(x) < limit: x -= step   (going back across the new moon: the
// elongation falls to 0 and wraps to just below 360)
void BackWhileBelow(double& x, double limit, double step)
{
    double e = LunarCalendar::Elongation(x);
    while (e < limit) {
        Advance(x, -step, ForegoneSteps(e, step) + 1);
        e = LunarCalendar::Elongation(x);
    }
}

// while E(x) < limit: x += step   (going forward towards the new moon)
void ForwardWhileBelow(double& x, double limit, double step)
{
    double e = LunarCalendar::Elongation(x);
    while (e < limit) {
        Advance(x, step, ForegoneSteps(limit - e, step) + 1);
        e = LunarCalendar::Elongation(x);
    }
}

// while E(x) > limit: x += step   (going forward across the new moon: the
// elongation rises to 360 and wraps to just above 0)
void ForwardWhileAbove(double& x, double limit, double step)
{
    double e = LunarCalendar::Elongation(x);
    while (e > limit) {
        Advance(x, step, ForegoneSteps(360.0 - e, step) + 1);
        e = LunarCalendar::Elongation(x);
    }
}

// What one calendar object remembers stays small even in a program that
// runs for months; a walk over customers never comes near the bound.
constexpr qsizetype kCacheLimit = 100000;

template <typename Hash>
void MakeRoom(Hash& hash)
{
    if (hash.size() >= kCacheLimit)
        hash.clear();
}

qint64 DayOf(qint64 minuteNumber)
{
    return CalendarDays::DayOfMinute(minuteNumber);
}

bool SameMonthDay(const CivilDate& a, const CivilDate& b)
{
    return a.month == b.month && a.day == b.day;
}

}  // namespace

LunarCalendar::LunarCalendar(Method method)
{
    if (method == Method::PublishedTable)
        m_table = &LunarMonthTable::Published();
}

// ---------------------------------------------------------------- series

double LunarCalendar::Elongation(double x)
{
    // Sun
    const double L = 278.956807 + 0.98564736 * x;
    const double P = 282.869498 + 0.00004708 * x;
    const double M = L - P;
    const double S = Reduce(L + 1.919 * Sin(M) + 0.02 * Sin(2 * M));
    // Moon
    const double Lm = 27.836584 + 13.17639648 * x;
    const double Pm = 280.425774 + 0.11140356 * x;
    const double A = Lm - Pm;
    const double Q = 202.489407 - 0.05295377 * x;
    const double D = 2 * (Lm - Q);
    const double Mo = Lm + 5.068889 * Sin(A) + 0.146111 * Sin(2 * A) + 0.01 * Sin(3 * A) - 0.238056 * Sin(M) -
                      0.087778 * Sin(M + A) + 0.048889 * Sin(A - M) - 0.129722 * Sin(D) - 0.011111 * Sin(D - A) -
                      0.012778 * Sin(D + A);
    return Reduce(Reduce(Mo) - S);
}

double LunarCalendar::DayCount(qint64 dayNumber)
{
    return double(dayNumber - SeriesBaseDay());
}

qint64 LunarCalendar::MinuteOfDayCount(double x)
{
    // The day count is universal time; +0.375 day is Korean standard time.
    // Truncation (towards zero, also before 1996) is part of the definition.
    return SeriesBaseDay() * 1440 + qint64(std::trunc((x + 0.375) * 1440));
}

// ---------------------------------------------------------------- solar terms

SolarTermMoments LunarCalendar::SolarTermsAround(qint64 minuteNumber)
{
    qint64 w = (minuteNumber - Epoch()) % kTropicalYear;
    if (w < 0)
        w += kTropicalYear;
    int s = 0;
    for (int j = 0; j < 12; ++j)
        if (kTermOffsets[2 * j] <= w)
            s = 2 * j;
    SolarTermMoments t;
    t.sectionalIndex = s;
    t.sectional = minuteNumber - (w - kTermOffsets[s]);
    t.principal = minuteNumber - (w - kTermOffsets[s + 1]);
    t.nextSectional = minuteNumber - (w - kTermOffsets[s + 2]);
    return t;
}

// ---------------------------------------------------------------- new moons

NewMoonPair LunarCalendar::NewMoonsAround(qint64 dayNumber)
{
    const auto it = m_newMoons.constFind(dayNumber);
    if (it != m_newMoons.constEnd())
        return *it;
    const NewMoonPair pair = SearchNewMoons(dayNumber);
    MakeRoom(m_newMoons);
    m_newMoons.insert(dayNumber, pair);
    return pair;
}

NewMoonPair LunarCalendar::SearchNewMoons(qint64 dayNumber) const
{
    const double x0 = DayCount(dayNumber);

    double u = x0;
    BackWhileAbove(u, 13.5, kDayStep);
    BackWhileAbove(u, 1.0, kHourStep);
    BackWhileBelow(u, 359.99, kMinuteStep);

    double m = x0;
    ForwardWhileBelow(m, 346.5, kDayStep);
    ForwardWhileBelow(m, 359.0, kHourStep);
    ForwardWhileAbove(m, 0.01, kMinuteStep);

    NewMoonPair pair{MinuteOfDayCount(u), MinuteOfDayCount(m)};
    // A new moon later on the day itself still starts the day's month.
    if (SameMonthDay(CalendarDays::DateOf(DayOf(pair.nextMonth)), CalendarDays::DateOf(dayNumber))) {
        ForwardWhileBelow(m, 347.0, kDayStep);
        ForwardWhileBelow(m, 359.0, kHourStep);
        ForwardWhileAbove(m, 0.01, kMinuteStep);
        pair = {pair.nextMonth, MinuteOfDayCount(m)};
    }
    return pair;
}

// ---------------------------------------------------------------- solar to lunar

LunarDateParts LunarCalendar::SolarToLunar(qint64 dayNumber)
{
    if (m_table) {
        if (const LunarMonthRow* row = m_table->MonthOfDay(dayNumber))
            return {row->year, row->month, int(dayNumber - row->firstDay) + 1, row->leap, row->days == 30};
    }
    const auto it = m_lunar.constFind(dayNumber);
    if (it != m_lunar.constEnd())
        return *it;
    const LunarDateParts parts = ComputeSolarToLunar(dayNumber);
    MakeRoom(m_lunar);
    m_lunar.insert(dayNumber, parts);
    return parts;
}

LunarDateParts LunarCalendar::ComputeSolarToLunar(qint64 dayNumber)
{
    const NewMoonPair moons = NewMoonsAround(dayNumber);
    const qint64 day0 = DayOf(moons.thisMonth);
    const qint64 day1 = DayOf(moons.nextMonth);
    const CivilDate w0 = CalendarDays::DateOf(day0);
    const CivilDate w1 = CalendarDays::DateOf(day1);

    LunarDateParts r;
    r.day = int(dayNumber - day0) + 1;
    r.largeMonth = day1 - day0 == 30;

    // The principal term of the solar month in which this lunar month
    // begins, and the one after it.
    const SolarTermMoments terms = SolarTermsAround(moons.thisMonth);
    const int i = terms.sectionalIndex + 1;
    const qint64 toNext =
        ((kTermOffsets[(i + 2) % 24] - kTermOffsets[i]) % kTropicalYear + kTropicalYear) % kTropicalYear;
    const CivilDate j1 = CalendarDays::DateOf(DayOf(terms.principal));
    const CivilDate j2 = CalendarDays::DateOf(DayOf(terms.principal + toNext));

    // Months and days only: a lunar month never spans more than two
    // calendar months' worth of days.
    const bool firstInMonth = (j1.month == w0.month && j1.day >= w0.day) || (j1.month == w1.month && j1.day < w1.day);
    const bool secondInMonth = (j2.month == w1.month && j2.day < w1.day) ||
                               (j2.month == w0.month && j2.day >= w0.day) ||
                               (w0.month < j2.month && j2.month < w1.month);
    if (firstInMonth) {
        r.month = (i + 1) / 2;
    } else if (secondInMonth) {
        r.month = (i + 3) / 2;
        if (r.month == 13)
            r.month = 1;
    } else {
        // No principal term falls in this month: it is a leap month.
        r.month = (i + 1) / 2;
        r.leap = true;
    }
    r.year = w0.year;
    if (r.month == 12 && w0.month == 1)
        --r.year;

    // Around the new year and the winter solstice the term test alone can
    // be one month off; the month before decides.
    if ((r.month >= 1 && r.month <= 5) || r.month == 12 || (r.month == 11 && r.leap)) {
        const int previous = SolarToLunar(DayOf(moons.thisMonth - 2880)).month;
        const int expected = r.month == 1 ? 12 : r.month - 1;
        const auto stepBack = [&r] {
            if (r.month == 1) {
                r.month = 12;
                --r.year;
            } else {
                --r.month;
            }
        };
        if (expected != previous) {
            if (r.leap) {
                if (r.month != previous) {
                    stepBack();
                    r.leap = false;
                }
            } else if (r.month == previous) {
                r.leap = true;
            } else {
                stepBack();
            }
        } else if (r.leap) {
            r.leap = false;
        }
    }
    return r;
}

// ---------------------------------------------------------------- lunar to solar

std::optional<qint64> LunarCalendar::LunarToSolar(int year, int month, int day, bool leap)
{
    if (month < 1 || month > 12)
        throw AppError(u"음력 월은 1부터 12까지입니다: %1"_s.arg(month));
    if (day < 1 || day > 30)
        throw AppError(u"음력 날짜는 1일부터 30일까지입니다: %1"_s.arg(day));
    if (year < 2)
        throw AppError(u"변환할 수 없는 연도입니다: %1"_s.arg(year));
    if (m_table) {
        // Asked for a leap month the year does not have, the ordinary
        // month answers, as the series does.
        const LunarMonthRow* row = m_table->FindMonth(year, month, leap);
        if (!row && leap)
            row = m_table->FindMonth(year, month, false);
        if (row)
            return row->firstDay + day - 1;
    }
    const LunarKey key{year, month, day, leap};
    const auto it = m_solar.constFind(key);
    if (it != m_solar.constEnd())
        return *it;
    const std::optional<qint64> result = ComputeLunarToSolar(year, month, day, leap);
    MakeRoom(m_solar);
    m_solar.insert(key, result);
    return result;
}

std::optional<qint64> LunarCalendar::ComputeLunarToSolar(int year, int month, int day, bool leap)
{
    const qint64 spring = SolarTermsAround(CalendarDays::MinuteNumber(year, 2, 15, 0, 0)).sectional;
    const qint64 principalDay = DayOf(spring + kTermOffsets[2 * month - 1]);
    const NewMoonPair moons = NewMoonsAround(principalDay);

    std::optional<qint64> result;
    const qint64 day0 = DayOf(moons.thisMonth);
    const LunarDateParts first = SolarToLunar(day0);
    if (first.year == year && first.month == month) {
        result = day0 + day - 1;
        if (!leap)
            return result;
    }
    const qint64 day1 = DayOf(moons.nextMonth);
    const LunarDateParts second = SolarToLunar(day1);
    if (second.year == year && second.month == month)
        result = day1 + day - 1;
    return result;
}

void LunarCalendar::ClearCache()
{
    m_newMoons.clear();
    m_lunar.clear();
    m_solar.clear();
}

}  // namespace velmira
