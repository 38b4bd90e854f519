/*
 * Checks the reader of the published month table and the calendar that answers from it. Small
 * tables written in the test show what the reader accepts and which message it gives for each kind
 * of broken row. The real data file is then read a second time by a simple parser here and walked
 * day by day against the calendar. The last tests cover the place where the table ends and the
 * series takes over, and the days on which the two differ.
 */
#include "core/common/AppError.h"
#include "core/customers/LunarCalendar.h"
#include "core/customers/LunarMonthTable.h"

#include "support/core/QStringPrinter.h"

#include <gtest/gtest.h>
#include <QFile>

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
// Puts the date, leap mark and month length into one string, so a single comparison covers every
// part: "2033-08-08 29" or "2033-07-08 leap 29". The date part is only formatted and may be a
// lunar day such as 2050-10-30.
QString LunarText(const LunarDateParts& l)
{
    return u"%1%2 %3"_s.arg(CalendarDays::DateText(CivilDate{l.year, l.month, l.day}), l.leap ? u" leap"_s : QString())
        .arg(l.largeMonth ? 30 : 29);
}

// The data file read here on its own, without the program's reader, so the
// walk below compares the calendar with the file itself.
struct FileMonth {
    int year, month;
    bool leap;
    // Day number of the solar date on which the lunar month begins; year and month above are
    // lunar.
    qint64 firstDay;
    int days;
};

std::vector<FileMonth> ReadDataFile()
{
    QFile file(QStringLiteral(VELMIRA_SOURCE_DIR) + u"/data/korean-lunar-months.csv"_s);
    // ASSERT cannot be used in a function that returns a value. If the file does not open, the
    // list stays empty, and the size checks in the tests stop them.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<FileMonth> months;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> f = line.trimmed().split(',');
        // Skips notes, the header and the empty piece after the last line break. A row with
        // another number of fields is dropped without a word, but the row count compared with the
        // program's own table would then differ.
        if (f.size() != 5 || line.startsWith('#') || line.startsWith("LunarYear"))
            continue;
        const QList<QByteArray> d = f[3].split('-');
        months.push_back(
            {f[0].toInt(), f[1].toInt(), f[2] == "1", Day(d[0].toInt(), d[1].toInt(), d[2].toInt()), f[4].toInt()});
    }
    return months;
}

const QByteArray kHeader = "# a note\nLunarYear,Month,Leap,FirstDay,Days\n";

}  // namespace

// ---------------------------------------------------------------- the reader

TEST(LunarMonthTable, ReadsAnUnbrokenRunOfMonths)
{
    // The first row is not month 1 by rule but simply where the run starts. The carriage return
    // and the blank last line must both be tolerated.
    const LunarMonthTable t = LunarMonthTable::Parse(kHeader +
                                                         "2023,1,0,2023-01-22,29\n"
                                                         "2023,2,0,2023-02-20,30\n"
                                                         "2023,2,1,2023-03-22,29\n"
                                                         "2023,3,0,2023-04-20,29\r\n"
                                                         "\n",
                                                     u"test"_s);
    ASSERT_EQ(t.Rows().size(), 4u);
    EXPECT_EQ(Text(t.FirstDay()), u"2023-01-22"_s);
    // The end is the day after the last month: 2023-04-20 plus 29 days is 2023-05-19. That day
    // itself is therefore outside the table, as the lookups below show.
    EXPECT_EQ(Text(t.EndDay()), u"2023-05-19"_s);
    EXPECT_EQ(t.MonthOfDay(Day(2023, 1, 21)), nullptr);
    EXPECT_EQ(t.MonthOfDay(Day(2023, 5, 19)), nullptr);
    // The lookups return pointers into the table's own rows, so addresses are compared. 21 and 22
    // March are the last day of one month and the first of the next.
    EXPECT_EQ(t.MonthOfDay(Day(2023, 3, 21)), &t.Rows()[1]);
    EXPECT_EQ(t.MonthOfDay(Day(2023, 3, 22)), &t.Rows()[2]);
    EXPECT_EQ(t.MonthOfDay(Day(2023, 5, 18)), &t.Rows()[3]);
    EXPECT_EQ(t.FindMonth(2023, 2, true), &t.Rows()[2]);
    EXPECT_EQ(t.FindMonth(2023, 2, false), &t.Rows()[1]);
    EXPECT_EQ(t.FindMonth(2023, 3, true), nullptr);
    EXPECT_EQ(t.FindMonth(2023, 4, false), nullptr);
}

TEST(LunarMonthTable, RefusesABrokenTableNamingTheLine)
{
    // This month has 30 days, so a valid second row must begin on 2023-02-21. Most rows below keep
    // that date and break one other thing, so that the expected message is the one for that fault.
    const QByteArray good = "2023,1,0,2023-01-22,30\n";
    const struct {
        QByteArray rows;
        QString says;
    } cases[] = {
        {good + "2023,3,0,2023-02-21,29\n", u"4번째 줄이 잘못되었습니다: 2023년 1월 다음에 올 달이 아닙니다"_s},
        {good + "2023,1,0,2023-02-21,29\n", u"다음에 올 달이 아닙니다"_s},           // a month twice
        {good + "2022,12,0,2023-02-21,29\n", u"다음에 올 달이 아닙니다"_s},          // backwards
        {good + "2023,1,1,2023-02-21,29\n2023,1,1,2023-03-22,29\n", u"5번째 줄"_s},  // two leap months
        {good + "2023,3,1,2023-02-21,29\n", u"다음에 올 달이 아닙니다"_s},           // leap without its month
        {"2023,12,0,2024-01-11,30\n2025,1,0,2024-02-10,29\n", u"다음에 올 달이 아닙니다"_s},
        {good + "2023,2,0,2023-02-20,28\n", u"29일 또는 30일"_s},
        {good + "2023,2,0,2023-02-20,31\n", u"29일 또는 30일"_s},
        {good + "2023,2,0,2023-02-22,29\n", u"빈 날이 있습니다 (2023-02-21이어야 합니다)"_s},
        {good + "2023,2,0,2023-02-20,29\n", u"날짜가 겹칩니다"_s},
        {good + "2023,2,0,2023-02-30,29\n", u"YYYY-MM-DD"_s},
        {good + "2023,2,0,2023/02/21,29\n", u"YYYY-MM-DD"_s},
        {good + "2023,13,0,2023-02-21,29\n", u"1부터 12까지"_s},
        {good + "2023,2,2,2023-02-21,29\n", u"0 또는 1"_s},
        {good + "2023,2,0,2023-02-21\n", u"5개가 아닙니다"_s},
        {good + "2023,二,0,2023-02-21,29\n", u"숫자가 아닌"_s},
    };
    for (const auto& c : cases) {
        // The error is caught by hand because its text is examined, which EXPECT_THROW alone does
        // not allow.
        try {
            LunarMonthTable::Parse(kHeader + c.rows, u"test.csv"_s);
            // Reached only if the broken table was accepted. The failure is recorded and the
            // remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.rows.toStdString();
        } catch (const AppError& e) {
            EXPECT_TRUE(e.message().contains(c.says)) << e.message();
            EXPECT_TRUE(e.message().contains(u"test.csv"_s)) << e.message();
        }
    }
    EXPECT_THROW(LunarMonthTable::Parse(kHeader, u"t"_s), AppError);                                   // no months
    EXPECT_THROW(LunarMonthTable::Parse("Year,Month,Leap,FirstDay,Days\n" + good, u"t"_s), AppError);  // header
}

// ---------------------------------------------------------------- the calendar over the table

TEST(LunarMonthTable, PublishedTableRunsFromTheLastMonthOf1899ToTheTenthOf2050)
{
    const LunarMonthTable& t = LunarMonthTable::Published();
    ASSERT_EQ(t.Rows().size(), ReadDataFile().size());
    EXPECT_EQ(Text(t.FirstDay()), u"1900-01-01"_s);
    // The end is exclusive, so the last day held by the table is 2050-12-13.
    EXPECT_EQ(Text(t.EndDay()), u"2050-12-14"_s);
    EXPECT_EQ(t.Rows().front().year, 1899);
    EXPECT_EQ(t.Rows().back().month, 10);
}

TEST(LunarCalendarOverTheTable, EveryDayOfTheTableBothWays)
{
    const std::vector<FileMonth> months = ReadDataFile();
    // Guards against a file that was not read or only partly read, which would leave the walk
    // below with little to check.
    ASSERT_GT(months.size(), 1800u);
    LunarCalendar calendar;
    qint64 expectedDay = Day(1900, 1, 1);
    for (const FileMonth& m : months) {
        // Each month must begin on the day where the one before ended, so the data file itself is
        // shown to have no gap or overlap.
        ASSERT_EQ(m.firstDay, expectedDay);
        for (int i = 0; i < m.days; ++i) {
            const qint64 d = m.firstDay + i;
            const LunarDateParts l = calendar.SolarToLunar(d);
            const LunarDateParts want{m.year, m.month, i + 1, m.leap, m.days == 30};
            ASSERT_EQ(LunarText(l), LunarText(want)) << Text(d);
            const std::optional<qint64> back = calendar.LunarToSolar(l.year, l.month, l.day, l.leap);
            ASSERT_TRUE(back.has_value()) << Text(d);
            ASSERT_EQ(Text(*back), Text(d));
        }
        expectedDay += m.days;
    }
    // Past the table the series answers; the rest of 2050 follows on.
    ASSERT_EQ(Text(expectedDay), u"2050-12-14"_s);
    for (qint64 d = expectedDay; d <= Day(2050, 12, 31); ++d) {
        const LunarDateParts l = calendar.SolarToLunar(d);
        // The table ends with the 10th month, so 2050-12-14 is day 1 of the 11th and 31 December
        // is day 18. The loop therefore stays within one 30-day month.
        ASSERT_EQ(LunarText(l), LunarText({2050, 11, int(d - expectedDay) + 1, false, true})) << Text(d);
        // An empty optional never equals a day number, so a missing result fails here without a
        // separate check.
        ASSERT_EQ(calendar.LunarToSolar(2050, 11, l.day, false), d);
    }
}

TEST(LunarCalendarOverTheTable, MonthsJoinWhereTheTableEnds)
{
    // The series on its own begins its month on the very day after the
    // table's last month ends: no day is skipped or counted twice.
    LunarCalendar series(LunarCalendar::Method::Astronomical);
    EXPECT_EQ(LunarText(series.SolarToLunar(Day(2050, 12, 14))), u"2050-11-01 30"_s);
    EXPECT_EQ(LunarText(series.SolarToLunar(Day(2050, 12, 13))), u"2050-10-30 30"_s);

    LunarCalendar calendar;
    EXPECT_EQ(Text(*calendar.LunarToSolar(2050, 10, 30, false)), u"2050-12-13"_s);
    EXPECT_EQ(Text(*calendar.LunarToSolar(2050, 11, 1, false)), u"2050-12-14"_s);
    // The 11th month comes from the series and has 30 days, so the 12th opens 30 days after
    // 2050-12-14, in the next solar year.
    EXPECT_EQ(Text(*calendar.LunarToSolar(2050, 12, 1, false)), u"2051-01-13"_s);
    // Every day from the table's last year into the series' years runs on
    // without a jump: each day is the next lunar day, or day 1 after the
    // month's last.
    LunarDateParts prev = calendar.SolarToLunar(Day(2050, 1, 1));
    for (qint64 d = Day(2050, 1, 2); d <= Day(2052, 12, 31); ++d) {
        const LunarDateParts l = calendar.SolarToLunar(d);
        if (l.day == 1) {
            // A new month may begin only after the full length of the previous one, as that
            // month's own flag gave it.
            ASSERT_EQ(prev.day, prev.largeMonth ? 30 : 29) << Text(d);
        } else {
            ASSERT_EQ(l.day, prev.day + 1) << Text(d);
            ASSERT_EQ(l.month, prev.month) << Text(d);
        }
        ASSERT_EQ(calendar.LunarToSolar(l.year, l.month, l.day, l.leap), d) << Text(d);
        prev = l;
    }
}

TEST(LunarCalendarOverTheTable, TheTableMendsTheDaysTheSeriesGetsWrong)
{
    // On most of these days the series starts the month a day late and still reports day 30 of the
    // month before. On 2019-11-27 it started a day early and is already at day 2. The two days of
    // 2033 differ for another reason: the day number agrees, but the leap month is placed
    // elsewhere.
    const struct {
        qint64 solar;
        QString published, series;
    } cases[] = {
        {Day(2016, 2, 8), u"2016-01-01 30"_s, u"2015-12-30 30"_s},  // 설날
        {Day(2015, 8, 14), u"2015-07-01 30"_s, u"2015-06-30 30"_s},
        {Day(2017, 2, 26), u"2017-02-01 30"_s, u"2017-01-30 30"_s},
        {Day(2019, 11, 27), u"2019-11-01 29"_s, u"2019-11-02 30"_s},
        {Day(2033, 9, 1), u"2033-08-08 29"_s, u"2033-07-08 leap 29"_s},
        {Day(2033, 12, 22), u"2033-11-01 leap 29"_s, u"2033-11-01 29"_s},
        {Day(2044, 11, 19), u"2044-10-01 30"_s, u"2044-09-30 30"_s},
    };
    // Built without an argument, the calendar uses the table; the second one shows what the series
    // alone says for the same day.
    LunarCalendar calendar;
    LunarCalendar series(LunarCalendar::Method::Astronomical);
    for (const auto& c : cases) {
        EXPECT_EQ(LunarText(calendar.SolarToLunar(c.solar)), c.published) << Text(c.solar);
        EXPECT_EQ(LunarText(series.SolarToLunar(c.solar)), c.series) << Text(c.solar);
    }
}
