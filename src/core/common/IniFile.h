#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

namespace velmira {

// Reading and writing one INI file. A missing file or key gives the
// default, and so does a file that cannot be parsed: a damaged settings
// file never stops the program.
class IniFile {
public:
    explicit IniFile(QString path);

    QVariant Value(const QString& section, const QString& key, const QVariant& fallback = {}) const;
    // An integer key; a missing or non-numeric value gives the fallback.
    int IntValue(const QString& section, const QString& key, int fallback) const;
    QString TextValue(const QString& section, const QString& key, const QString& fallback = {}) const;

    // Writes and flushes; returns false when the file could not be written.
    bool SetValue(const QString& section, const QString& key, const QVariant& value);

    // True when the file exists but cannot be parsed; such a file is
    // read as defaults and never written over.
    bool IsDamaged() const;

    const QString& Path() const { return m_path; }

    // The program's own Velmira.ini in the current home.
    static IniFile Velmira();

private:
    QString RawText(const QString& section, const QString& key, const QString& fallback) const;

    QString m_path;
};

}  // namespace velmira
