#pragma once

#include <QDate>
#include <QString>

namespace velmira {

class Dm;

// When the program backs up on its own at close.
class AutoBackupRule {
public:
    // Due when the whole days between today and the last automatic backup
    // (counted without sign; an empty day counts as today) reach the cycle.
    // A cycle of 0 is due at every close. A day that is not a date is due,
    // so a damaged value never stops the backups.
    static bool IsDue(const QDate& today, const QString& backupDate, int cycleDays);

    // Due for the shop's settings and the Clock's today.
    static bool IsDue(Dm& dm);

    // Records today (from Clock) as the day of the last automatic backup.
    // Called only once the archive is complete.
    static void MarkDone(Dm& dm);
};

}  // namespace velmira
