#include "core/common/IniFile.h"

#include "core/common/HomeFolders.h"

#include <QFile>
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
    if (!v.isValid())
        return fallback;
    // An unquoted value with commas reads back as a list; the text as written
    // in the file is what was meant.
    if (v.typeId() == QMetaType::QStringList)
        return RawText(section, key, v.toStringList().join(u','));
    return v.toString();
}

QString IniFile::RawText(const QString& section, const QString& key, const QString& fallback) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fallback;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    bool inSection = false;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            inSection = line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!inSection || eq < 0 || line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
            continue;
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return fallback;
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
