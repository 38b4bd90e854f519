/*
 * Checks two reminders that depend on the date: birthday and anniversary greetings, and the alarm
 * for reservations that are about to start. Both are given the current day or time as an argument,
 * so the edges of their windows can be tested exactly. The greetings need no database, while the
 * alarm reads the Yeyak and Setup tables.
 */
#include "support/core/TempHome.h"

#include "core/customers/Greetings.h"
#include "core/reservations/ReservationAlarm.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

TEST(Greetings, Windows)
{
    const QDate today(2026, 12, 15);
    // The day count reaches both ways and includes its ends: with 3 days around 12-15, 12-12 and
    // 12-18 are shown, 12-11 and 12-19 are not. Zero means the day itself. Texts that are not a
    // real date in dashed form show nothing, even with 365 days. The lines must match exactly,
    // trailing blank included.
    struct Case {
        QString birth;
        int birthChk;
        QString marry;
        int marryChk;
        bool shown;
        QString line1, line2;
    } cases[] = {
        {u"2026-12-15"_s, 0, u""_s, 1, true, u"김하나님의 2026-12-15일"_s, u"생일을 축하드립니다."_s},
        {u"2026-12-16"_s, 0, u""_s, 1, false, u""_s, u""_s},
        {u"2026-12-12"_s, 3, u""_s, 1, true, u"김하나님의 2026-12-12일"_s, u"생일을 축하드립니다."_s},
        {u"2026-12-11"_s, 3, u""_s, 1, false, u""_s, u""_s},
        {u"2026-12-18"_s, 3, u""_s, 1, true, u"김하나님의 2026-12-18일"_s, u"생일을 축하드립니다."_s},
        {u"2026-12-19"_s, 3, u""_s, 1, false, u""_s, u""_s},
        {u"    -  -  "_s, 365, u""_s, 1, false, u""_s, u""_s},
        {u"2026-02-30"_s, 365, u""_s, 1, false, u""_s, u""_s},
        {u"20261215"_s, 365, u""_s, 1, false, u""_s, u""_s},
        {u""_s, 1, u"2026-12-14"_s, 1, true, u"김하나님의 2026-12-14일 "_s, u"기념일을 축하드립니다."_s},
        {u"2026-12-15"_s, 1, u"2026-12-16"_s, 1, true, u"김하나님의 2026-12-15일 생일과"_s,
         u"2026-12-16일 기념일를 축하드립니다."_s},
        {u"2026-12-15"_s, 1, u"2026-12-25"_s, 1, true, u"김하나님의 2026-12-15일"_s, u"생일을 축하드립니다."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.birth + u" / "_s + c.marry).toStdString());
        const auto g = Greetings::CheckGreetings(u"김하나"_s, c.birth, c.marry, c.birthChk, c.marryChk, today);
        // ASSERT ends the test at the first case that differs, so the trace above is what names
        // it.
        ASSERT_EQ(g.has_value(), c.shown);
        if (g) {
            EXPECT_EQ(g->line1, c.line1);
            EXPECT_EQ(g->line2, c.line2);
        }
    }
}

TEST(ReservationAlarm, LeadWindow)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    dm.Run(u"INSERT INTO \"Yeyak\" (Name, YDate, YTime) VALUES ('김', '2026-12-15', '10:30')"_s);
    const QDate day(2026, 12, 15);
    struct Case {
        QTime now;
        bool red;
    } cases[] = {{QTime(9, 59), false}, {QTime(10, 0), false}, {QTime(10, 1), true},
                 {QTime(10, 29), true}, {QTime(10, 30), true}, {QTime(10, 31), false}};
    // The window is [now, now + 30 minutes): at 10:00 it ends at 10:30, excluded.
    for (const Case& c : cases)
        EXPECT_EQ(ReservationAlarm::CheckUpcomingReservations(dm, QDateTime(day, c.now)), c.red)
            << c.now.toString().toStdString();

    // A lead time of zero counts as not set and gives 30 minutes.
    dm.Run(u"UPDATE \"Setup\" SET yhour = 0"_s);
    EXPECT_EQ(ReservationAlarm::LeadMinutes(dm), 30);
    dm.Run(u"UPDATE \"Setup\" SET yhour = 90"_s);
    // With 90 minutes the window from 9:05 reaches 10:35 and takes in 10:30; with 30 it would end
    // at 9:35.
    EXPECT_TRUE(ReservationAlarm::CheckUpcomingReservations(dm, QDateTime(day, QTime(9, 5))));
}

// From 23:50 the 30 minutes run to 00:20 on the next day, so date and time have to be compared
// together. 00:10 is inside, 00:30 is not.
TEST(ReservationAlarm, AcrossMidnight)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    const QDateTime lateEvening(QDate(2026, 12, 15), QTime(23, 50));
    EXPECT_FALSE(ReservationAlarm::CheckUpcomingReservations(dm, lateEvening));
    dm.Run(u"INSERT INTO \"Yeyak\" (Name, YDate, YTime) VALUES ('새벽', '2026-12-16', '00:10')"_s);
    EXPECT_TRUE(ReservationAlarm::CheckUpcomingReservations(dm, lateEvening));
    // Removed so that it cannot set off the alarm in place of the 23:55 reservation, which tests
    // the part before midnight.
    dm.Run(u"DELETE FROM \"Yeyak\""_s);
    dm.Run(u"INSERT INTO \"Yeyak\" (Name, YDate, YTime) VALUES ('늦은', '2026-12-15', '23:55')"_s);
    EXPECT_TRUE(ReservationAlarm::CheckUpcomingReservations(dm, lateEvening));
    dm.Run(u"UPDATE \"Yeyak\" SET YTime = '00:30', YDate = '2026-12-16'"_s);
    EXPECT_FALSE(ReservationAlarm::CheckUpcomingReservations(dm, lateEvening));
}
