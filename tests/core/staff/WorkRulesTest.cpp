/*
 * Tests the rules for lateness, early leave, work time and overtime as plain calculations, without
 * a database. Each row of a table gives the shop hours, a clock-in and perhaps a clock-out
 * together with the expected fields, and one test runs them all. A second test checks which
 * weekday follows which kind of rule.
 */
#include "core/staff/BasicSettings.h"
#include "core/staff/WorkRules.h"

#include <gtest/gtest.h>

#include <optional>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// 2026-12-14 is a Monday.
QDateTime At(int day, const char* time)
{
    return QDateTime(QDate(2026, 12, day), QTime::fromString(QString::fromLatin1(time), u"hh:mm:ss"_s));
}
constexpr int Mon = 14, Tue = 15, Sat = 19, Sun = 20, NextMon = 21;

BasicTimes FromTexts(const char* fullIn, const char* fullOut, const char* halfIn, const char* halfOut)
{
    auto t = [](const char* text) {
        // A text that does not parse becomes an invalid time, which the rules treat like a setting
        // that was never made.
        return BasicSettings::ParseClockText(QString::fromLatin1(text)).value_or(QTime());
    };
    return {t(fullIn), t(fullOut), t(halfIn), t(halfOut)};
}

// Weekdays 09:00 to 18:00; Saturdays 10:00 to 19:00, so a rule that takes
// the wrong day's settings gives another answer.
const BasicTimes kShop = FromTexts("09:00", "18:00", "10:00", "19:00");
// As the mask lets it be typed: a blank first digit.
const BasicTimes kBlankDigit = FromTexts(" 9:00", "18:00", " 9:30", "13:00");
// All four times are invalid, so neither stamp gets a status and no overtime arises; only the work
// time is counted.
const BasicTimes kEmpty{};

// The defaults carry meaning: an invalid out ends the case after the clock-in, and an empty
// overTime means that none is expected, which is not the same as 0.
struct RuleCase {
    const char* what;
    BasicTimes basic;
    QDateTime in;
    MomentKind kind;
    QString inStatus;
    QDateTime out{};  // none: only the clock-in is judged
    double workTime = 0;
    double workhour = 0;
    QString outStatus{};
    std::optional<double> overTime{};
    std::optional<double> overhour{};
};

const auto Auto = MomentKind::Automatic;
const auto Typed = MomentKind::Typed;
// None is an empty string, for days or settings without a rule. These constants must stay above
// the table, since globals in one file are initialised in the order they are defined.
const QString Late = u"지각"_s, OnTime = u"정상"_s, Early = u"조퇴"_s, None;

// Seconds are dropped: 09:00:00 to 17:59:59 gives 539 minutes. A shift past midnight keeps the
// rules of the day it began, so Saturday 10:00 to Sunday 01:00 is 900 minutes with 360 of overtime
// after 19:00. Leaving early gives overtime 0 on a weekday but an empty value on Saturday.
const RuleCase kCases[] = {
    {"one second before the start minute", kShop, At(Mon, "08:59:59"), Auto, OnTime},
    {"a clock reading at the start is late", kShop, At(Mon, "09:00:00"), Auto, Late},
    {"within the start minute", kShop, At(Mon, "09:00:30"), Auto, Late},
    {"typed start minute is on time", kShop, At(Mon, "09:00:00"), Typed, OnTime},
    {"typed minute after the start", kShop, At(Mon, "09:01:00"), Typed, Late},
    {"a long weekday", kShop, At(Mon, "09:00:00"), Auto, Late, At(Mon, "19:30:20"), 630, 10.5, OnTime, 90, 1.5},
    {"weekday early leave", kShop, At(Mon, "09:00:00"), Auto, Late, At(Mon, "17:45:00"), 525, 8.75, Early, 0, 0},
    {"Saturday uses its own start and end; early leave keeps overtime empty", kShop, At(Sat, "09:50:00"), Auto, OnTime,
     At(Sat, "17:45:00"), 475, 475 / 60.0, Early},
    {"Saturday after its end", kShop, At(Sat, "10:00:00"), Typed, OnTime, At(Sat, "19:45:00"), 585, 9.75, OnTime, 45,
     0.75},
    {"Sunday has no rule", kShop, At(Sun, "10:00:00"), Auto, None, At(Sun, "15:00:00"), 300, 5},
    {"within the end minute", kShop, At(Mon, "09:00:00"), Auto, Late, At(Mon, "18:00:05"), 540, 9, OnTime, 0, 0},
    {"fraction of a minute dropped", kShop, At(Mon, "09:00:00"), Auto, Late, At(Mon, "17:59:59"), 539, 539 / 60.0,
     Early, 0, 0},
    {"Monday shift ending Tuesday 00:30", kShop, At(Mon, "09:00:00"), Auto, Late, At(Tue, "00:30:00"), 930, 15.5,
     OnTime, 390, 6.5},
    {"Saturday shift ending on Sunday", kShop, At(Sat, "10:00:00"), Auto, Late, At(Sun, "01:00:00"), 900, 15, OnTime,
     360, 6},
    {"Sunday shift ending on Monday", kShop, At(Sun, "20:00:00"), Auto, None, At(NextMon, "02:00:00"), 360, 6},
    {"blank first digit is a time, not text", kBlankDigit, At(Mon, "08:30:00"), Auto, OnTime, At(Mon, "18:10:00"), 580,
     580 / 60.0, OnTime, 10, 10 / 60.0},
    {"blank first digit on Saturday", kBlankDigit, At(Sat, "09:29:59"), Auto, OnTime, At(Sat, "12:00:00"), 150, 2.5,
     Early},
    {"settings still empty", kEmpty, At(Mon, "09:30:00"), Auto, None, At(Mon, "20:00:00"), 630, 10.5},
};

}  // namespace

TEST(WorkRules, TableOfCases)
{
    for (const RuleCase& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WorkRules::ClockInStatus(c.in, c.kind, c.basic), c.inStatus);
        if (!c.out.isValid())
            continue;
        // The date passed is that of the clock-in, also when the clock-out falls on the next day.
        const ClockOutFields f = WorkRules::ClockOut(c.in.date(), c.in, c.out, c.basic);
        EXPECT_EQ(f.gOutTime, c.out.toString(u"yyyy-MM-dd hh:mm:ss"_s));
        EXPECT_DOUBLE_EQ(f.workTime, c.workTime);
        EXPECT_DOUBLE_EQ(f.workhour, c.workhour);
        EXPECT_EQ(f.gOutStatus, c.outStatus);
        EXPECT_EQ(f.overTime, c.overTime);
        // EXPECT_DOUBLE_EQ needs plain numbers, so presence is compared first and the values only
        // if both exist. It also allows for rounding in fractions such as 10 / 60.
        EXPECT_EQ(f.overhour.has_value(), c.overhour.has_value());
        if (f.overhour && c.overhour) {
            EXPECT_DOUBLE_EQ(*f.overhour, *c.overhour);
        }
    }
}

TEST(WorkRules, DayTypesFollowTheWeekday)
{
    // Index 0 is Monday the 14th, so index 5 is Saturday with its own hours and index 6 is Sunday
    // without any.
    const DayType week[] = {DayType::Full, DayType::Full, DayType::Full, DayType::Full,
                            DayType::Full, DayType::Half, DayType::None};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(WorkRules::DayTypeOf(QDate(2026, 12, Mon + i)), week[i]) << i;
}
