/*
 * Checks an object that keeps a solar date, a lunar date, a leap flag and a month-length flag in
 * step with each other. Setting either date or the leap flag recomputes the rest, and the tests
 * read all four values back as one State. Text of the wrong length clears the opposite date, while
 * text of the right length that is no valid date throws and leaves everything as it was. The clock
 * is fixed where today's date matters and released after each test.
 */
#include "support/core/QStringPrinter.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/customers/TSolarLunar.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// The comparison is generated over all four members, so a test that expects one change also
// notices any other.
struct State {
    QString solar, lunar;
    bool leap, large;
    friend bool operator==(const State&, const State&) = default;
};
// GoogleTest finds this function through the namespace of State, so it has to stay beside the
// type; otherwise failures would show raw bytes.
void PrintTo(const State& s, std::ostream* os)
{
    *os << s.solar.toStdString() << " / " << s.lunar.toStdString() << (s.leap ? " leap" : " normal")
        << (s.large ? " 30" : " 29");
}
State Of(const TSolarLunar& c)
{
    return {c.SolarDate(), c.LunarDate(), c.IntercalaryMoon(), c.LargeMonthBool()};
}

class TSolarLunarTest : public ::testing::Test {
protected:
    // Runs after a failed test as well. Without it a fixed day would carry over into later tests
    // of the same process.
    void TearDown() override { Clock::Fix(std::nullopt); }
};

}  // namespace

TEST_F(TSolarLunarTest, StartsAtToday)
{
    // The clock must be fixed before the object is built, because the constructor takes today's
    // date.
    Clock::Fix(QDateTime(QDate(2004, 3, 21), QTime(10, 0)));
    const TSolarLunar c;
    EXPECT_EQ(c.SolarDate(), u"2004-03-21"_s);
    EXPECT_EQ(c.LunarDate(), u"2004-02-01"_s);
    EXPECT_TRUE(c.IntercalaryMoon());
    EXPECT_FALSE(c.LargeMonthBool());
}

TEST_F(TSolarLunarTest, SolarDateGivesTheLunarDate)
{
    TSolarLunar c;
    c.SetSolarDate(u"2004-03-03"_s);
    EXPECT_EQ(Of(c), (State{u"2004-03-03"_s, u"2004-02-13"_s, false, true}));
    // The same object is used again: both flags have to flip, so nothing may remain from the first
    // date.
    c.SetSolarDate(u"2004-03-21"_s);
    EXPECT_EQ(Of(c), (State{u"2004-03-21"_s, u"2004-02-01"_s, true, false}));
}

TEST_F(TSolarLunarTest, LunarDateGivesTheSolarDateAndIsNormalised)
{
    TSolarLunar c;
    // An unrelated date comes first, so the values checked next can only come from setting the
    // lunar date.
    c.SetSolarDate(u"2010-01-01"_s);
    c.SetLunarDate(u"2004-02-13"_s);
    EXPECT_EQ(Of(c), (State{u"2004-03-03"_s, u"2004-02-13"_s, false, true}));
    c.SetLunarDate(u"2025-12-20"_s);
    EXPECT_EQ(c.SolarDate(), u"2026-02-07"_s);
    c.SetLunarDate(u"2024-12-20"_s);
    EXPECT_EQ(c.SolarDate(), u"2025-01-19"_s);

    // Day 30 of the 29-day leap month is the first day of the 3rd month.
    c.SetLunarDate(u"2004-02-30"_s);
    // The ordinary 2nd month has 30 days, so the text is kept as it was given.
    EXPECT_EQ(Of(c), (State{u"2004-03-20"_s, u"2004-02-30"_s, false, true}));
    // The stored day 30 is now counted in the leap month, which opens on 2004-03-21: 29 days later
    // is 2004-04-19. The lunar date is then written anew from that day, and the leap flag drops
    // because the 3rd month is an ordinary one.
    c.SetIntercalaryMoon(true);
    EXPECT_EQ(Of(c), (State{u"2004-04-19"_s, u"2004-03-01"_s, false, true}));
}

TEST_F(TSolarLunarTest, TheLeapFlagChoosesBetweenTheTwoSecondMonthsOf2004)
{
    TSolarLunar c;
    c.SetSolarDate(u"2004-02-20"_s);
    ASSERT_EQ(c.LunarDate(), u"2004-02-01"_s);
    ASSERT_FALSE(c.IntercalaryMoon());

    c.SetIntercalaryMoon(true);  // recomputes from the lunar date
    EXPECT_EQ(Of(c), (State{u"2004-03-21"_s, u"2004-02-01"_s, true, false}));
    // Clearing the flag must lead back to exactly the starting state, month length included.
    c.SetIntercalaryMoon(false);
    EXPECT_EQ(Of(c), (State{u"2004-02-20"_s, u"2004-02-01"_s, false, true}));

    // In a year without that leap month the flag falls back to false.
    c.SetLunarDate(u"2024-02-01"_s);
    c.SetIntercalaryMoon(true);
    EXPECT_EQ(Of(c), (State{u"2024-03-10"_s, u"2024-02-01"_s, false, true}));
}

TEST_F(TSolarLunarTest, ATextOfTheWrongLengthEmptiesTheOtherDateOnly)
{
    // One character short, one too many, and empty; the expected length is ten.
    for (const QString& text : {u"2004-03-3"_s, u"2004-03-031"_s, QString()}) {
        TSolarLunar c;
        c.SetSolarDate(u"2004-03-21"_s);  // leap, small month: flags that would show a change
        c.SetSolarDate(text);
        EXPECT_EQ(Of(c), (State{text, QString(), true, false})) << text.size();

        // A valid date fills both sides again, so the second half starts from the same state as
        // the first.
        c.SetSolarDate(u"2004-03-21"_s);
        c.SetLunarDate(text);
        EXPECT_EQ(Of(c), (State{QString(), text, true, false})) << text.size();
    }
}

TEST_F(TSolarLunarTest, BadDateTextsThrowAndChangeNothing)
{
    const QString cases[] = {
        u"20x4-03-03"_s, u"2004-0x-03"_s, u"2004-03-x3"_s, u"    -  -  "_s,  // not numbers
        u"2004- 3-03"_s, u"+004-03-03"_s,                                    // no signs or blanks
        u"2004-13-01"_s, u"2004-00-10"_s, u"2004-01-00"_s, u"2004-02-31"_s,  // no such day
        u"1899-12-31"_s, u"2101-01-01"_s,                                    // outside the years served
    };
    for (const QString& text : cases) {
        TSolarLunar c;
        c.SetSolarDate(u"2004-03-03"_s);
        // Taken after a valid date was set, so a setter that changed even one value before
        // throwing would be noticed.
        const State before = Of(c);
        EXPECT_THROW(c.SetSolarDate(text), AppError) << text;
        EXPECT_EQ(Of(c), before) << text;
        if (text != u"2004-02-31"_s) {  // a lunar month can have a 30th, not a 31st
            EXPECT_THROW(c.SetLunarDate(text), AppError) << text;
        }
        EXPECT_EQ(Of(c), before) << text;
    }
    TSolarLunar c;
    EXPECT_THROW(c.SetLunarDate(u"2004-02-31"_s), AppError);
}

TEST_F(TSolarLunarTest, ConversionErrorsSayWhatIsWrongInKorean)
{
    TSolarLunar c;
    try {
        c.SetSolarDate(u"2004-0x-03"_s);
        // Leaves the test at once if nothing was thrown.
        FAIL() << "no error";
    } catch (const AppError& e) {
        // The message must repeat the rejected text as well as give the reason.
        EXPECT_TRUE(e.message().contains(u"2004-0x-03"_s)) << e.message();
        EXPECT_TRUE(e.message().contains(u"숫자"_s)) << e.message();
    }
}
