/*
 * Works out where a home keeps its files and holds the current program, data and image folders in
 * process-wide texts. SetHome fills them step by step, each step needing the one before, and must
 * run before the getters: until then the folders are empty and the file paths bare names.
 * DatabasePathFor follows the same alias lookup without creating folders or touching the shared
 * texts.
 */
#include "core/common/HomeFolders.h"

#include "core/common/AliasRegistry.h"
#include "core/common/AppError.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {
QString g_programDir;
QString g_dataDir;
QString g_imagesDir;

QString WithSlash(QString path)
{
    path = QDir::cleanPath(path);
    // cleanPath drops a closing slash except at the root, so the test keeps "/" from becoming
    // "//".
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

// The data folder the home's "Videzi" alias points at.
QString DataDirOf(const AliasRegistry& aliases)
{
    return WithSlash(QFileInfo(aliases.AliasPath(u"Videzi"_s)).absoluteFilePath());
}
}  // namespace

QString HomeFolders::DefaultHome()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + u"/.local/share/velmira"_s;
    return dir;
}

void HomeFolders::MakeFolder(const QString& path)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path.toStdString()), ec);
    // With an error code create_directories reports failure instead of throwing. isDir is asked as
    // well, so success means that a folder really stands at the path.
    if (ec || !QFileInfo(path).isDir()) {
        const QString cause = ec ? QString::fromLocal8Bit(ec.message().c_str()) : u"폴더가 아닙니다"_s;
        throw AppError(u"폴더를 만들 수 없습니다: %1 (%2)"_s.arg(QDir::toNativeSeparators(path), cause));
    }
}

void HomeFolders::SetHome(const QString& home)
{
    const QString programDir = WithSlash(QFileInfo(home).absoluteFilePath());
    // The home must exist before EnsureAlias writes aliases.ini into it; if it cannot be made, the
    // previous home stays current.
    MakeFolder(programDir);
    g_programDir = programDir;
    AliasRegistry aliases(programDir);
    aliases.EnsureAlias(u"Videzi"_s);
    g_dataDir = DataDirOf(aliases);
    MakeFolder(g_dataDir);
    g_imagesDir = ImagesDirFor(g_dataDir);
}

QString HomeFolders::DatabasePathFor(const QString& home)
{
    const QString programDir = WithSlash(QFileInfo(home).absoluteFilePath());
    return DataDirOf(AliasRegistry(programDir)) + u"velmira.db"_s;
}

QString HomeFolders::ImagesDirFor(const QString& dataDir)
{
    // A closing slash would leave fileName empty, so it is cleaned off first: "/srv/Data/" becomes
    // "/srv/Data", its name matches, and the result is "/srv/Images/".
    const QString clean = QDir::cleanPath(dataDir);
    const QFileInfo info(clean);
    if (info.fileName().compare(u"data"_s, Qt::CaseInsensitive) == 0)
        return WithSlash(info.dir().filePath(u"Images"_s));
    return WithSlash(clean);
}

QString HomeFolders::ProgramDir()
{
    return g_programDir;
}
QString HomeFolders::DataDir()
{
    return g_dataDir;
}
QString HomeFolders::ImagesDir()
{
    return g_imagesDir;
}
QString HomeFolders::DatabasePath()
{
    return g_dataDir + u"velmira.db"_s;
}
QString HomeFolders::DefaultBackupDir()
{
    return g_programDir + u"Backup"_s;
}
QString HomeFolders::VelmiraIniPath()
{
    return g_programDir + u"Velmira.ini"_s;
}
QString HomeFolders::SaleInfoIniPath()
{
    return g_programDir + u"SaleInfo.ini"_s;
}

}  // namespace velmira
