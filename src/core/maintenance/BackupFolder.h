#pragma once

#include <QDate>
#include <QString>

namespace velmira {

class Dm;

// Where archives go and what they are called.
class BackupFolder {
public:
    // Setup.BackupPath, taken from programDir when relative; programDir +
    // "Backup" when it is empty. Only computes the path.
    static QString Resolve(const QString& backupPath, const QString& programDir);
    // The folder of the current home and shop, created when missing;
    // throws AppError naming the folder and the cause.
    static QString Ensure(Dm& dm);

    // "YYYY-MM-DD.zip" and the safety archive of a restore "Auto_YYYY-MM-DD.zip".
    static QString DailyName(const QDate& day);
    static QString AutoName(const QDate& day);
};

}  // namespace velmira
