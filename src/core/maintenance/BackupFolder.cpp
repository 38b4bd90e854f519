/*
 * Works out the backup folder from the settings and names the archives in it; Ensure runs Resolve
 * against the program folder and creates the result.
 */
#include "core/maintenance/BackupFolder.h"

#include "core/common/HomeFolders.h"
#include "core/shell/SetupSettings.h"

#include <QDir>

namespace velmira {

using namespace Qt::StringLiterals;

// An absolute path passes through filePath unchanged; "data/../Backup" under "/app" is cleaned to
// "/app/Backup".
QString BackupFolder::Resolve(const QString& backupPath, const QString& programDir)
{
    const QString path = backupPath.trimmed();
    if (path.isEmpty())
        return QDir::cleanPath(QDir(programDir).filePath(u"Backup"_s));
    // A path written on Windows keeps working with its separators.
    return QDir::cleanPath(QDir(programDir).filePath(QDir::fromNativeSeparators(path)));
}

QString BackupFolder::Ensure(Dm& dm)
{
    const std::optional<SetupSettings> setup = SetupSettings::Load(dm);
    const QString folder = Resolve(setup ? setup->backupPath : QString(), HomeFolders::ProgramDir());
    HomeFolders::MakeFolder(folder);
    return folder;
}

QString BackupFolder::DailyName(const QDate& day)
{
    // Year first makes the names sort by day.
    return day.toString(u"yyyy-MM-dd"_s) + u".zip"_s;
}

QString BackupFolder::AutoName(const QDate& day)
{
    return u"Auto_"_s + DailyName(day);
}

}  // namespace velmira
