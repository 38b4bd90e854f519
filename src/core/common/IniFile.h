#pragma once

#include <QString>
#include <QVariant>

namespace velmira {

// One INI file read and written the way Windows profile files are: a value is
// the text after the first "=", trimmed, with one pair of enclosing quotes
// removed; sections and keys compare trimmed and ignoring case; the first
// matching section and key count. Nothing else is interpreted, so "12,34",
// "a;b" and "02\123" read back as they stand.
//
// A file that is not valid UTF-8 is read as CP949 (settings brought over from
// an older computer). A line that cannot be read (no "=", a NUL byte, a stray
// byte-order mark, UTF-16 text, bytes of neither encoding) is skipped; it
// never hides the readable keys and is kept as it is.
//
// Writing a key changes that one line, or adds the line to its section, or
// adds the section at the end; every other byte of the file stays as it was,
// including comments, line ends and the encoding.
class IniFile {
public:
    explicit IniFile(QString path);

    // The text of a key; the fallback when the file or the key is missing.
    QVariant Value(const QString& section, const QString& key, const QVariant& fallback = {}) const;
    // An integer key; a missing or non-numeric value gives the fallback.
    int IntValue(const QString& section, const QString& key, int fallback) const;
    QString TextValue(const QString& section, const QString& key, const QString& fallback = {}) const;
    bool HasSection(const QString& section) const;

    // Writes one key (creating the file when it is missing). Returns false,
    // leaving the file as it was, when the file cannot be read or written, or
    // the value cannot stand on one line of it (a line break or NUL, or a
    // character a CP949 file cannot hold). Writing the value a key already
    // has does not touch the file.
    bool SetValue(const QString& section, const QString& key, const QVariant& value);

    // True when the file has lines that cannot be read. Such lines are
    // skipped when reading and kept when writing; the file stays usable.
    bool IsDamaged() const;

    const QString& Path() const { return m_path; }

    // The program's own Velmira.ini in the current home.
    static IniFile Velmira();

private:
    QString m_path;
};

}  // namespace velmira
