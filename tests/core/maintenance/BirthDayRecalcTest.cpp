/*
 * Runs the yearly recalculation of birthdays and wedding days over a customer table and compares
 * every row with a hand-written result. Customers go in through Insert, RecalcBirthDays works out
 * this year's dates from the pinned clock, and Read brings the rows back in entry order. The other
 * tests cover lunar dates around leap months and year ends, an empty table, and a database error
 * in the middle of a run.
 */
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/maintenance/BirthDayRecalc.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// The Gomast columns the run reads or writes. The defaulted comparison covers all of them, so a
// change to a field that should have stayed is caught as well.
struct Customer {
    QString gono, birthDay, bEm, ybirthDay;
    int nai;
    QString marryDay, mEm, yMarryday;
    friend bool operator==(const Customer&, const Customer&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Customer's namespace; a
// failed comparison then prints readable rows.
void PrintTo(const Customer& c, std::ostream* os)
{
    *os << c.gono.toStdString() << " birth " << c.birthDay.toStdString() << c.bEm.toStdString() << " -> "
        << c.ybirthDay.toStdString() << " age " << c.nai << ", marry " << c.marryDay.toStdString()
        << c.mEm.toStdString() << " -> " << c.yMarryday.toStdString();
}

// Last year's run left 2025 dates everywhere; the clock says 2026.
const Customer kBefore[] = {
    {u"00001"_s, u"1980-05-17"_s, u"양"_s, u"2025-05-17"_s, 46, u"    -  -  "_s, u"양"_s, QString()},
    // Lunar 2026-12-05 is 2027-01-12: this year's is lunar 2025-12-05.
    {u"00002"_s, u"1970-12-05"_s, u"음"_s, u"2025-01-04"_s, 56, QString(), QString(), QString()},
    {u"00003"_s, u"    -  -  "_s, u"양"_s, u"2025-03-03"_s, 30, QString(), QString(), QString()},
    {u"00004"_s, u"1985-08-15"_s, u"음"_s, u"2025-10-06"_s, 41, u"2010-10-09"_s, u"양"_s, u"2025-10-09"_s},
    // No lunar month has a 31st: this customer is skipped as a whole.
    {u"00005"_s, u"1975-03-31"_s, u"음"_s, u"2025-04-28"_s, 51, u"2000-06-01"_s, u"양"_s, u"2025-06-01"_s},
    {u"00006"_s, u"1988-02-29"_s, u"양"_s, u"2024-02-29"_s, 39, u"2015-04-01"_s, u"음"_s, u"2025-04-28"_s},
    {u"00007"_s, u"1990-01-01"_s, QString(), u"2025-01-01"_s, 37, u"1999-9-9"_s, u"음"_s, u"x"_s},
};

// 00006 shows 29 February falling on the 28th in a common year. Nai moves for the lunar birthdays
// 00002 (56 to 57, which is 2026 − 1970 + 1) and 00004 (41 to 42), while the solar 00001 keeps its
// 46. Entries taken from kBefore must come through unchanged; for 00005 that includes a wedding
// day that could have been worked out by itself.
const Customer kAfter[] = {
    {u"00001"_s, u"1980-05-17"_s, u"양"_s, u"2026-05-17"_s, 46, u"    -  -  "_s, u"양"_s, QString()},
    {u"00002"_s, u"1970-12-05"_s, u"음"_s, u"2026-01-23"_s, 57, QString(), QString(), QString()},
    {u"00003"_s, u"    -  -  "_s, u"양"_s, u"2025-03-03"_s, 30, QString(), QString(), QString()},
    {u"00004"_s, u"1985-08-15"_s, u"음"_s, u"2026-09-25"_s, 42, u"2010-10-09"_s, u"양"_s, u"2026-10-09"_s},
    kBefore[4],
    {u"00006"_s, u"1988-02-29"_s, u"양"_s, u"2026-02-28"_s, 39, u"2015-04-01"_s, u"음"_s, u"2026-05-17"_s},
    kBefore[6],
};

class BirthDayRecalcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::Fix(QDateTime(QDate(2026, 1, 2), QTime(9, 0)));
        db = home.Open();
    }
    // The pinned time is global, so it is released even after a test has failed an assertion.
    void TearDown() override { Clock::Fix(std::nullopt); }

    void Insert(const Customer& c)
    {
        db.dm->Run(
            u"INSERT INTO \"Gomast\" (\"Gono\", \"Name\", \"BirthDay\", \"bEm\", \"ybirthDay\", \"Nai\", "
            "\"MarryDay\", \"mEm\", \"yMarryday\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {c.gono, u"고객"_s + c.gono, c.birthDay, c.bEm, c.ybirthDay, c.nai, c.marryDay, c.mEm, c.yMarryday});
    }

    // Ordering by No returns rows as they were inserted, which lets the tests compare them with
    // kBefore and kAfter by index.
    std::vector<Customer> Read()
    {
        std::vector<Customer> rows;
        QSqlQuery q = db.dm->Run(
            u"SELECT \"Gono\", \"BirthDay\", \"bEm\", \"ybirthDay\", \"Nai\", \"MarryDay\", "
            "\"mEm\", \"yMarryday\" FROM \"Gomast\" ORDER BY \"No\""_s);
        while (q.next())
            rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                            q.value(4).toInt(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString()});
        return rows;
    }

    TempHome home;
    OpenedDatabase db;
};

}  // namespace

TEST_F(BirthDayRecalcTest, PutsThisYearsDatesIntoEveryCustomerItCan)
{
    for (const Customer& c : kBefore)
        Insert(c);
    // Attached after the inserts, so only signals from the run itself are counted.
    QSignalSpy tableChanged(db.dm.get(), &Dm::tableChanged);
    std::vector<std::pair<int, int>> progress;

    const BirthDayRecalcResult r =
        RecalcBirthDays(*db.dm, [&](int position, int total) { progress.emplace_back(position, total); });

    EXPECT_EQ(r.customers, 7);
    // Updated and skipped don't add up to the total: 00003 and 00007 have no date that can be used
    // and count as neither.
    EXPECT_EQ(r.updated, 4);  // 1, 2, 4 and 6
    EXPECT_EQ(r.skipped, 1);  // 5
    const std::vector<Customer> rows = Read();
    ASSERT_EQ(rows.size(), std::size(kAfter));
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], kAfter[i]);

    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), std::make_pair(0, 7));
    EXPECT_EQ(progress.back(), std::make_pair(7, 7));
    // Positions may jump, but must never repeat or go back.
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_LT(progress[i - 1].first, progress[i].first);

    // One signal for the whole run, not one for each customer written.
    ASSERT_EQ(tableChanged.count(), 1);
    EXPECT_EQ(tableChanged.at(0).at(0).toString(), u"Gomast"_s);
}

TEST_F(BirthDayRecalcTest, LunarBirthdaysFallOnThePublishedCalendarsDays)
{
    const struct {
        int year;
        QString birthDay, expected;
    } cases[] = {
        // 설날 2016 is 2016-02-08 (a day earlier by the series alone).
        {2016, u"1990-01-01"_s, u"2016-02-08"_s},
        // 2033 has a leap 11th month (from 2033-12-22); a lunar date is
        // always taken in the ordinary month, so the 15th is 2033-12-06,
        // not 2034-01-05 in the leap one.
        {2033, u"1980-11-15"_s, u"2033-12-06"_s},
        // The 12th month after it begins in 2034: last lunar year's 12th.
        {2033, u"1980-12-01"_s, u"2033-01-01"_s},
    };
    // All cases share one table, so each run also recalculates the customers of earlier cases. The
    // numbers 101, 102 and 103 pick out the row that belongs to the current year.
    int n = 100;
    for (const auto& c : cases) {
        Clock::Fix(QDateTime(QDate(c.year, 1, 2), QTime(9, 0)));
        const QString gono = QString::number(++n);
        Insert({gono, c.birthDay, u"음"_s, QString(), 30, QString(), QString(), QString()});
        RecalcBirthDays(*db.dm);
        QString got;
        for (const Customer& row : Read())
            if (row.gono == gono)
                got = row.ybirthDay;
        EXPECT_EQ(got, c.expected) << c.year << " " << c.birthDay;
    }
}

// With an empty table the progress callback isn't called at all, not even with 0 of 0.
TEST_F(BirthDayRecalcTest, NoCustomersIsNoWork)
{
    bool called = false;
    const BirthDayRecalcResult r = RecalcBirthDays(*db.dm, [&](int, int) { called = true; });
    EXPECT_EQ(r.customers, 0);
    EXPECT_EQ(r.updated, 0);
    EXPECT_EQ(r.skipped, 0);
    EXPECT_FALSE(called);
}

TEST_F(BirthDayRecalcTest, ADatabaseFailureLeavesEveryCustomerAsBefore)
{
    for (const Customer& c : kBefore)
        Insert(c);
    // The sixth customer's row refuses to be written, after four others were.
    db.dm->Run(
        u"CREATE TRIGGER refuse BEFORE UPDATE ON \"Gomast\" WHEN OLD.\"Gono\" = '00006' "
        "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END"_s);
    // RAISE(ABORT) undoes only the statement that failed. The rows of 00001, 00002 and 00004,
    // written before it, return to their old values only if the whole run is one transaction that
    // is rolled back.
    QSignalSpy tableChanged(db.dm.get(), &Dm::tableChanged);

    EXPECT_THROW(RecalcBirthDays(*db.dm), AppError);

    const std::vector<Customer> rows = Read();
    ASSERT_EQ(rows.size(), std::size(kBefore));
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], kBefore[i]);
    // A run that was undone announces no change and leaves no transaction open on the connection.
    EXPECT_EQ(tableChanged.count(), 0);
    EXPECT_FALSE(db.dm->InTransaction());
}
