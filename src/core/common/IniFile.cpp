#include "core/common/IniFile.h"

#include "core/common/HomeFolders.h"
#include "core/common/TextCodec.h"

#include <QFile>
#include <QList>
#include <QSaveFile>

#include <optional>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

enum class LineKind { Other, Section, Key, Unreadable };

struct IniLine {
    qsizetype begin = 0;  // first byte of the line's text
    qsizetype end = 0;    // one past its last byte, before "\n" or "\r\n"
    qsizetype next = 0;   // first byte of the following line
    LineKind kind = LineKind::Other;
    QString name;   // section or key, trimmed
    QString value;  // a key's value as read
};

// A NUL byte or 0xFF (UTF-16 text and its byte-order marks) and a UTF-8
// byte-order mark after the start of the file make a line unreadable
// whatever the file's encoding; such lines do not decide the encoding either.
bool HasForeignBytes(const QByteArray& raw)
{
    return raw.contains('\0') || raw.contains('\xFF') || raw.contains("\xEF\xBB\xBF");
}

QString Unquoted(const QString& text)
{
    if (text.size() >= 2 && text.front() == text.back() && (text.front() == u'"' || text.front() == u'\''))
        return text.mid(1, text.size() - 2);
    return text;
}

// The form that reads back as the value itself: enclosing quotes are taken
// off on reading and blanks at either end are trimmed, so such a value gets
// one more pair of quotes.
QString Protected(const QString& value)
{
    if (value != value.trimmed() || Unquoted(value) != value)
        return u'"' + value + u'"';
    return value;
}

void Classify(const QString& text, IniLine* line)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#')) {
        line->kind = LineKind::Other;
    } else if (t.startsWith(u'[')) {
        const qsizetype close = t.indexOf(u']');
        line->kind = close < 0 ? LineKind::Unreadable : LineKind::Section;
        line->name = t.mid(1, close - 1).trimmed();
    } else {
        const qsizetype eq = t.indexOf(u'=');
        line->kind = eq <= 0 ? LineKind::Unreadable : LineKind::Key;
        if (eq > 0) {
            line->name = t.left(eq).trimmed();
            line->value = Unquoted(t.mid(eq + 1).trimmed());
        }
    }
}

// The whole file as lines that keep their byte positions, so that a write
// can change one line and copy everything else unchanged.
struct IniText {
    bool exists = false;
    bool readable = false;
    bool cp949 = false;
    QByteArray bytes;
    qsizetype start = 0;  // past a leading byte-order mark
    QByteArray lineEnd = "\n";
    QList<IniLine> lines;

    static IniText Load(const QString& path)
    {
        IniText t;
        QFile file(path);
        t.exists = file.exists();
        if (!t.exists || !file.open(QIODevice::ReadOnly))
            return t;
        t.readable = true;
        t.bytes = file.readAll();

        QList<QByteArray> raw;
        bool lineEndSeen = false;
        t.start = t.bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        for (qsizetype pos = t.start; pos < t.bytes.size();) {
            IniLine line;
            line.begin = pos;
            const qsizetype newline = t.bytes.indexOf('\n', pos);
            line.end = newline < 0 ? t.bytes.size() : newline;
            line.next = newline < 0 ? t.bytes.size() : newline + 1;
            if (newline >= 0 && line.end > pos && t.bytes.at(line.end - 1) == '\r')
                --line.end;
            if (newline >= 0 && !lineEndSeen) {
                t.lineEnd = line.end < newline ? "\r\n" : "\n";
                lineEndSeen = true;
            }
            raw << t.bytes.mid(line.begin, line.end - line.begin);
            t.lines << line;
            pos = line.next;
        }

        for (const QByteArray& r : raw)
            t.cp949 = t.cp949 || (!HasForeignBytes(r) && !IsValidUtf8(r));
        for (qsizetype i = 0; i < t.lines.size(); ++i) {
            const QByteArray& r = raw.at(i);
            std::optional<QString> text;
            if (!HasForeignBytes(r))
                text = t.cp949 ? FromCp949Strict(r) : std::optional<QString>(QString::fromUtf8(r));
            if (text)
                Classify(*text, &t.lines[i]);
            else
                t.lines[i].kind = LineKind::Unreadable;
        }
        return t;
    }

    qsizetype FindSection(const QString& section) const
    {
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines.at(i).kind == LineKind::Section &&
                lines.at(i).name.compare(section.trimmed(), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    // The key's line in the section that starts at line `section`; -1 when missing.
    qsizetype FindKey(qsizetype section, const QString& key) const
    {
        for (qsizetype i = section + 1; i < lines.size() && lines.at(i).kind != LineKind::Section; ++i)
            if (lines.at(i).kind == LineKind::Key && lines.at(i).name.compare(key.trimmed(), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    // The last key line of the section (its header when it has none).
    qsizetype LastLineOf(qsizetype section) const
    {
        qsizetype last = section;
        for (qsizetype i = section + 1; i < lines.size() && lines.at(i).kind != LineKind::Section; ++i)
            if (lines.at(i).kind == LineKind::Key)
                last = i;
        return last;
    }

    std::optional<QByteArray> Encode(const QString& text) const
    {
        if (cp949)
            return ToCp949Strict(text);
        return text.toUtf8();
    }

    const IniLine* Find(const QString& section, const QString& key) const
    {
        const qsizetype s = FindSection(section);
        const qsizetype k = s < 0 ? -1 : FindKey(s, key);
        return k < 0 ? nullptr : &lines.at(k);
    }
};

}  // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

IniFile IniFile::Velmira()
{
    return IniFile(HomeFolders::VelmiraIniPath());
}

QVariant IniFile::Value(const QString& section, const QString& key, const QVariant& fallback) const
{
    const IniText text = IniText::Load(m_path);
    const IniLine* line = text.Find(section, key);
    return line ? QVariant(line->value) : fallback;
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

bool IniFile::HasSection(const QString& section) const
{
    return IniText::Load(m_path).FindSection(section) >= 0;
}

bool IniFile::IsDamaged() const
{
    const IniText text = IniText::Load(m_path);
    for (const IniLine& line : text.lines)
        if (line.kind == LineKind::Unreadable)
            return true;
    return false;
}

bool IniFile::SetValue(const QString& section, const QString& key, const QVariant& value)
{
    const QString v = value.toString();
    const QString s = section.trimmed();
    const QString k = key.trimmed();
    const auto oneLine = [](const QString& t) {
        return !t.contains(u'\n') && !t.contains(u'\r') && !t.contains(QChar(u'\0'));
    };
    // A name that would read back as something else is refused, not mangled.
    if (!oneLine(v) || !oneLine(s) || !oneLine(k) || s.isEmpty() || s.contains(u']') || k.isEmpty() ||
        k.contains(u'=') || k.startsWith(u'[') || k.startsWith(u';') || k.startsWith(u'#'))
        return false;

    const IniText text = IniText::Load(m_path);
    if (text.exists && !text.readable)
        return false;  // never replace a file we could not read
    const qsizetype sectionLine = text.FindSection(s);
    const qsizetype keyLine = sectionLine < 0 ? -1 : text.FindKey(sectionLine, k);
    if (keyLine >= 0 && text.lines.at(keyLine).value == v)
        return true;

    const std::optional<QByteArray> entry = text.Encode(k + u'=' + Protected(v));
    if (!entry)
        return false;
    QByteArray out = text.bytes;
    if (keyLine >= 0) {
        const IniLine& line = text.lines.at(keyLine);
        out.replace(line.begin, line.end - line.begin, *entry);
    } else if (sectionLine >= 0) {
        const IniLine& after = text.lines.at(text.LastLineOf(sectionLine));
        const QByteArray lead = after.next == after.end ? text.lineEnd : QByteArray();
        out.insert(after.next, lead + *entry + text.lineEnd);
    } else {
        const std::optional<QByteArray> header = text.Encode(u'[' + s + u']');
        if (!header)
            return false;
        if (out.size() > text.start && !out.endsWith('\n'))
            out += text.lineEnd;
        out += *header + text.lineEnd + *entry + text.lineEnd;
    }

    QSaveFile file(m_path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(out) != out.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace velmira
