#pragma once

#include "core/customers/CalendarDays.h"
#include "core/customers/LunarMonthTable.h"

#include <QHash>
#include <QtGlobal>

#include <array>
#include <optional>

namespace velmira {

// A Korean lunar date as the conversion yields it.
struct LunarDateParts {
    int year = 0;
    int month = 0;            // 1 to 12
    int day = 0;              // 1 to 30
    bool leap = false;        // the month is a leap (intercalary) month
    bool largeMonth = false;  // the month has 30 days (29 otherwise)
};

// The two new moons that bound the lunar month of a day, as minute numbers
// (CalendarDays) in Korean standard time.
struct NewMoonPair {
    qint64 thisMonth = 0;
    qint64 nextMonth = 0;
};

// The solar terms of the solar month that holds a moment (minute numbers).
struct SolarTermMoments {
    int sectionalIndex = 0;  // even index into the term table
    qint64 sectional = 0;    // opens the solar month
    qint64 principal = 0;    // the month's principal term (index + 1)
    qint64 nextSectional = 0;
};

// The Korean lunar calendar. Inside the published month table (1900 to the
// end of 2050) every conversion is a lookup in it; outside it the calendar
// is computed astronomically, to the minute: new moons from a short series
// for the longitudes of moon and sun, the 24 solar terms from fixed offsets
// in a mean tropical year. The series puts some new moons a few minutes on
// the wrong side of midnight, which is why the table comes first; where the
// two meet the months join without a gap.
//
// Every astronomical result is a pure function of its input date, so each
// calendar object remembers what it has computed; a long walk over many
// dates (the yearly birthday run) then converts each distinct date once.
// An object is meant for one thread.
class LunarCalendar {
public:
    enum class Method {
        PublishedTable,  // the table where it reaches, the series elsewhere
        Astronomical,    // the series alone
    };

    // Throws AppError when the published table is broken.
    explicit LunarCalendar(Method method = Method::PublishedTable);

    // Minutes of the mean tropical year, and the term offsets after the
    // start of spring (입춘); index 24 is the next start of spring.
    static constexpr qint64 kTropicalYear = 525949;
    static constexpr std::array<qint64, 25> kTermOffsets = {
        0,      21355,  42843,  64498,  86335,  108366, 130578, 152958, 175471, 198077, 220728, 243370, 265955,
        288432, 310767, 332928, 354903, 376685, 398290, 419736, 441060, 462295, 483493, 504693, 525949};

    // Moon-sun elongation in degrees, [0, 360), at x days after 1995-12-31
    // 00:00 (universal time).
    static double Elongation(double x);
    // The series' day count x of a day (CalendarDays day number), where the
    // new-moon searches start; and the minute number, in Korean standard
    // time, of a day count the searches stopped at.
    static double DayCount(qint64 dayNumber);
    static qint64 MinuteOfDayCount(double x);

    static SolarTermMoments SolarTermsAround(qint64 minuteNumber);

    NewMoonPair NewMoonsAround(qint64 dayNumber);
    LunarDateParts SolarToLunar(qint64 dayNumber);
    // The solar day of a lunar date, or nothing when neither new moon near
    // the month's principal term starts that month. Throws AppError for a
    // month outside 1..12 or a day outside 1..30.
    std::optional<qint64> LunarToSolar(int year, int month, int day, bool leap);

    void ClearCache();

private:
    struct LunarKey {
        int year, month, day;
        bool leap;
        friend bool operator==(const LunarKey&, const LunarKey&) = default;
        friend size_t qHash(const LunarKey& k, size_t seed = 0)
        {
            return qHashMulti(seed, k.year, k.month, k.day, k.leap);
        }
    };

    NewMoonPair SearchNewMoons(qint64 dayNumber) const;
    LunarDateParts ComputeSolarToLunar(qint64 dayNumber);
    std::optional<qint64> ComputeLunarToSolar(int year, int month, int day, bool leap);

    const LunarMonthTable* m_table = nullptr;
    QHash<qint64, NewMoonPair> m_newMoons;
    QHash<qint64, LunarDateParts> m_lunar;
    QHash<LunarKey, std::optional<qint64>> m_solar;
};

}  // namespace velmira
