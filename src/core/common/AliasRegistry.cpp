/*
 * Looks up and registers named data folders in aliases.ini through IniFile. Nothing is cached:
 * each lookup loads the file again, so a changed PATH takes effect at the next call.
 */
#include "core/common/AliasRegistry.h"

#include "core/common/AppError.h"
#include "core/common/HomeFolders.h"
#include "core/common/IniFile.h"

#include <QDir>

#include <utility>

namespace velmira {

using namespace Qt::StringLiterals;

// The folder is kept with a closing slash because the paths below are formed by plain appending.
AliasRegistry::AliasRegistry(const QString& programDir)
    : m_programDir(programDir.endsWith(u'/') ? programDir : programDir + u'/')
{
}

QString AliasRegistry::FilePath() const
{
    return m_programDir + u"aliases.ini"_s;
}
QString AliasRegistry::DefaultPath() const
{
    return m_programDir + u"Data"_s;
}

void AliasRegistry::EnsureAlias(const QString& name) const
{
    IniFile ini(FilePath());
    if (ini.HasSection(name))
        return;
    // The folder comes first: if it cannot be made, MakeFolder throws and no alias is written that
    // points to it.
    HomeFolders::MakeFolder(DefaultPath());
    const QString section = name.trimmed();
    const std::pair<QString, QString> parameters[] = {{u"TYPE"_s, u"STANDARD"_s},
                                                      {u"PATH"_s, DefaultPath()},
                                                      {u"ENABLE BCD"_s, u"FALSE"_s},
                                                      {u"DEFAULT DRIVER"_s, u"PARADOX"_s}};
    for (const auto& [key, value] : parameters)
        if (!ini.SetValue(section, key, value))
            throw AppError(u"별칭 파일을 저장할 수 없습니다: %1"_s.arg(QDir::toNativeSeparators(FilePath())));
}

QString AliasRegistry::AliasPath(const QString& name) const
{
    // Trimming makes a PATH of blanks count as empty, which leads to the default folder.
    const QString path = IniFile(FilePath()).TextValue(name, u"PATH"_s).trimmed();
    if (path.isEmpty())
        return DefaultPath();
    // A relative PATH is taken from the home folder.
    return QDir(m_programDir).absoluteFilePath(path);
}

}  // namespace velmira
