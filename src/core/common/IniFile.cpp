#include "common/IniFile.h"

#include "common/HomeFolders.h"

#include <QFileInfo>

namespace velmira {

using namespace Qt::StringLiterals;

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

IniFile IniFile::Velmira()
{
    return IniFile(HomeFolders::VelmiraIniPath());
}

QVariant IniFile::Value(const QString& section, const QString& key, const QVariant& fallback) const
{
    if (!QFileInfo::exists(m_path))
        return fallback;
    QSettings ini(m_path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return fallback;
    return ini.value(section + u'/' + key, fallback);
}

int IniFile::IntValue(const QString& section, const QString& key, int fallback) const
{
    const QVariant v = Value(section, key);
    if (!v.isValid())
        return fallback;
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : fallback;
}

QString IniFile::TextValue(const QString& section, const QString& key, const QString& fallback) const
{
    const QVariant v = Value(section, key);
    return v.isValid() ? v.toString() : fallback;
}

bool IniFile::IsDamaged() const
{
    if (!QFileInfo::exists(m_path))
        return false;
    QSettings ini(m_path, QSettings::IniFormat);
    return ini.status() == QSettings::FormatError;
}

bool IniFile::SetValue(const QString& section, const QString& key, const QVariant& value)
{
    QSettings ini(m_path, QSettings::IniFormat);
    if (ini.status() == QSettings::FormatError)
        return false;  // never overwrite a file we could not read
    ini.setValue(section + u'/' + key, value);
    ini.sync();
    return ini.status() == QSettings::NoError;
}

}  // namespace velmira
