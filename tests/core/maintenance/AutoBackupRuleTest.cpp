/*
 * Checks when an automatic backup falls due and what is stored once it has been made. IsDue is a
 * plain function of today, the recorded date and the cycle, so a table covers it; MarkDone is run
 * against a real settings record with the clock pinned.
 */
#include "core/common/Clock.h"
#include "core/maintenance/AutoBackupRule.h"
#include "core/shell/SetupSettings.h"
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

TEST(AutoBackupRule, DueWhenTheWholeDaysReachTheCycle)
{
    const QDate today(2026, 3, 10);
    struct Case {
        const char* label;
        QString last;
        int cycle;
        bool due;
    };
    // The distance is taken without sign: 2026-03-13 is three days from 2026-03-10 and reaches a
    // cycle of 3. An unreadable date is due even with a cycle of 30, whereas a blank one counts as
    // zero days.
    const Case cases[] = {
        {"two days of a three-day cycle", u"2026-03-08"_s, 3, false},
        {"three days of a three-day cycle", u"2026-03-07"_s, 3, true},
        {"across a month", u"2026-02-25"_s, 7, true},
        {"a date ahead counts without sign", u"2026-03-13"_s, 3, true},
        {"today", u"2026-03-10"_s, 1, false},
        {"empty counts as today", QString(), 3, false},
        {"blank counts as today", u"          "_s, 1, false},
        {"cycle 0 is every close", u"2026-03-10"_s, 0, true},
        {"cycle 0 with nothing recorded", QString(), 0, true},
        {"not a date", u"2026-13-45"_s, 30, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutoBackupRule::IsDue(today, c.last, c.cycle), c.due) << c.label;
}

TEST(AutoBackupRule, MarkDoneRecordsTodayAndNothingElse)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    SetupSettings before = *SetupSettings::Load(*db.dm);
    // Values set beforehand, so that a MarkDone that rewrote the other settings would be caught.
    before.backupChk = 3;
    before.title = u"샵"_s;
    before.Save(*db.dm);
    Clock::Fix(QDateTime(QDate(2026, 3, 10), QTime(21, 0)));

    AutoBackupRule::MarkDone(*db.dm);
    Clock::Fix(std::nullopt);

    const SetupSettings after = *SetupSettings::Load(*db.dm);
    EXPECT_EQ(after.backupDate, u"2026-03-10"_s);
    EXPECT_EQ(after.backupChk, 3);
    EXPECT_EQ(after.title, u"샵"_s);
}

}  // namespace
