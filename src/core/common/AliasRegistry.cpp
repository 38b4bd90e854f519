#include "core/common/AliasRegistry.h"

#include "core/common/AppError.h"
#include "core/common/HomeFolders.h"

#include <QDir>
#include <QSettings>

namespace velmira {

using namespace Qt::StringLiterals;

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

QString AliasRegistry::FindSection(const QString& name) const
{
    QSettings ini(FilePath(), QSettings::IniFormat);
    const QString wanted = name.trimmed();
    const QStringList groups = ini.childGroups();
    for (const QString& group : groups) {
        if (group.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return group;
    }
    return {};
}

void AliasRegistry::EnsureAlias(const QString& name) const
{
    if (!FindSection(name).isEmpty())
        return;
    HomeFolders::MakeFolder(DefaultPath());
    QSettings ini(FilePath(), QSettings::IniFormat);
    ini.beginGroup(name.trimmed());
    ini.setValue(u"TYPE"_s, u"STANDARD"_s);
    ini.setValue(u"PATH"_s, DefaultPath());
    ini.setValue(u"ENABLE BCD"_s, u"FALSE"_s);
    ini.setValue(u"DEFAULT DRIVER"_s, u"PARADOX"_s);
    ini.endGroup();
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw AppError(u"별칭 파일을 저장할 수 없습니다: %1"_s.arg(QDir::toNativeSeparators(FilePath())));
}

QString AliasRegistry::AliasPath(const QString& name) const
{
    const QString section = FindSection(name);
    if (section.isEmpty())
        return DefaultPath();
    QSettings ini(FilePath(), QSettings::IniFormat);
    const QString path = ini.value(section + u"/PATH"_s).toString().trimmed();
    if (path.isEmpty())
        return DefaultPath();
    // A relative PATH is taken from the home folder.
    return QDir(m_programDir).absoluteFilePath(path);
}

}  // namespace velmira
