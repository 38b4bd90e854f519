/*
 * Decides from the settings row whether an automatic backup is due, and writes the day back to the
 * same row when one is done, which restarts the count.
 */
#include "core/maintenance/AutoBackupRule.h"

#include "core/common/Clock.h"
#include "core/db/Dm.h"
#include "core/db/RowStore.h"
#include "core/shell/SetupSettings.h"

#include <cstdlib>

namespace velmira {

using namespace Qt::StringLiterals;

bool AutoBackupRule::IsDue(const QDate& today, const QString& backupDate, int cycleDays)
{
    const QString text = backupDate.trimmed();
    qint64 days = 0;
    if (!text.isEmpty()) {
        const QDate last = QDate::fromString(text, u"yyyy-MM-dd"_s);
        if (!last.isValid())
            return true;
        days = std::llabs(last.daysTo(today));
    }
    // Last 2024-03-01 and today 2024-03-08 gives 7, due for a cycle of 7 but not 8. An empty day
    // leaves 0, so just a cycle of 0 or less is due.
    return days >= cycleDays;
}

bool AutoBackupRule::IsDue(Dm& dm)
{
    const std::optional<SetupSettings> setup = SetupSettings::Load(dm);
    // Without a settings row the cycle counts as 0, so a backup is due.
    return IsDue(Clock::Today(), setup ? setup->backupDate : QString(), setup ? setup->backupChk : 0);
}

void AutoBackupRule::MarkDone(Dm& dm)
{
    Dm::Transaction t(dm);
    std::optional<SetupSettings> setup = SetupSettings::Load(dm);
    if (!setup)
        return;  // nothing to record on; the next close will just back up again
    setup->backupDate = Clock::Today().toString(u"yyyy-MM-dd"_s);
    RowStore<SetupSettings>::Update(dm, setup->no, *setup, {&SetupSettings::backupDate});
    dm.NotifyTableChanged(SetupSettings::Binding().Table().Name());
    t.Commit();
}

}  // namespace velmira
