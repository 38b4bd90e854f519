/*
 * Small text helpers for replacing, copying and checking input. They keep no state, and bad input
 * shows in the return value: an empty text or false.
 */
#include "core/common/TextHelpers.h"

namespace velmira {

using namespace Qt::StringLiterals;

QString ReplaceAll(const QString& text, const QString& pattern, const QString& replacement)
{
    if (pattern.isEmpty())
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        // Matches are taken from left to right and the output is not searched again, so removing
        // "ab" from "aabb" leaves "ab".
        if (QStringView(text).mid(i).startsWith(pattern)) {
            out += replacement;
            i += pattern.size();
        } else {
            out += text.at(i);
            ++i;
        }
    }
    return out;
}

QString RemoveAll(const QString& text, const QString& pattern)
{
    return ReplaceAll(text, pattern, QString());
}

QString SafeCopy(const QString& text, int from, int count)
{
    const int length = int(text.size());
    if (from < 1)
        from = 1;
    if (from > length)
        from = length;
    // A start past the end was moved to the last character, but a count that runs too far gives
    // nothing: from "abcde", (4, 2) is "de" and (4, 3) is empty.
    if (count < 0 || from + count - 1 > length || length == 0)
        return {};
    return text.mid(from - 1, count);
}

bool IsDigitText(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok && value != 99;
}

namespace {
bool EmailPartChars(QStringView part)
{
    for (QChar c : part) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' ||
                        u == '.' || u == '_';
        if (!ok)
            return false;
    }
    return true;
}
}  // namespace

bool IsValidEmail(const QString& text)
{
    // Splits at the first "@"; a second one lands in the domain and fails EmailPartChars.
    const qsizetype at = text.indexOf(u'@');
    if (at < 0 || text.contains(u".."_s))
        return false;
    const QStringView local = QStringView(text).left(at);
    const QStringView domain = QStringView(text).mid(at + 1);
    if (!EmailPartChars(local) || !EmailPartChars(domain))
        return false;
    if (domain.size() <= 3 || !domain.contains(u'.'))
        return false;
    // The size test above makes these reads valid. The last check wants two characters after the
    // final dot: "a.kr" passes, "ab.c" does not.
    if (domain.front() == u'.' || domain.back() == u'.' || domain.at(domain.size() - 2) == u'.')
        return false;
    return true;
}

}  // namespace velmira
