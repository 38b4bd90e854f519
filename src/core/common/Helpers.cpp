/*
 * Checks and converts short texts: dates, numbers, e-mail addresses, registration numbers, and
 * CP949 text bound for Johab. The functions mostly stand alone, but blank removal runs through
 * RemoveAll to ReplaceAll, and the QString form of ToJohab encodes to CP949 before using the byte
 * form. Hangul is converted through a table that is computed on first use and then shared.
 */
#include "common/Helpers.h"

#include "common/Clock.h"
#include "common/TextCodec.h"

#include <array>
#include <mutex>

namespace velmira {

using namespace Qt::StringLiterals;

QString WeekdayName(const QDate& date)
{
    static const char16_t* const names[] = {u"월", u"화", u"수", u"목", u"금", u"토", u"일"};
    if (!date.isValid())
        return {};
    return QString::fromUtf16(names[date.dayOfWeek() - 1]);
}

bool IsDateText(const QString& text)
{
    if (RemoveAll(text, u" "_s).size() < 10)
        return false;
    return QDate::fromString(text, u"yyyy-MM-dd"_s).isValid();
}

QString ReplaceAll(const QString& text, const QString& pattern, const QString& replacement)
{
    // An empty pattern would match everywhere without moving i, so the loop would never end.
    if (pattern.isEmpty())
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        // The scan goes on after the match and never looks at the replacement again: "aa" to "b"
        // turns "aaa" into "ba".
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
    // In "abcde", from 4 with count 2 ends at 4 + 2 - 1 = 5 and gives "de"; count 3 would end at 6
    // and gives nothing. For empty text the clamp has left from at 0, so the length test must
    // return before mid.
    if (count < 0 || from + count - 1 > length || length == 0)
        return {};
    return text.mid(from - 1, count);
}

bool IsDigitText(const QString& text)
{
    bool ok = false;
    // toInt takes whole numbers with a sign too, so "12" and "-5" pass as well as single digits.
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
    const qsizetype at = text.indexOf(u'@');
    if (at < 0 || text.contains(u".."_s))
        return false;
    const QStringView local = QStringView(text).left(at);
    const QStringView domain = QStringView(text).mid(at + 1);
    // Only the first '@' splits the text; a second one lands in domain and is refused here.
    if (!EmailPartChars(local) || !EmailPartChars(domain))
        return false;
    if (domain.size() <= 3 || !domain.contains(u'.'))
        return false;
    // The size test above guarantees that the last-but-one character exists. Refusing a dot there
    // demands at least two characters after the last dot: "abc.kr" passes, "abc.k" does not.
    if (domain.front() == u'.' || domain.back() == u'.' || domain.at(domain.size() - 2) == u'.')
        return false;
    return true;
}

JunoCheck CheckJuno(const QString& number, const QDate& today)
{
    // Starts as NoValues, which the bare returns below for non-digits rely on.
    JunoCheck result;
    const QString n = RemoveAll(number, u" "_s);
    if (n.size() != 14) {
        result.outcome = JunoCheck::Outcome::Invalid;
        return result;
    }
    auto digit = [&n](int pos1) -> int {  // 1-based position
        const QChar c = n.at(pos1 - 1);
        return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : -1;
    };
    // Position 7 holds the hyphen and carries no weight, so the list jumps from 6 to 8.
    static constexpr std::array<int, 12> positions{1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13};
    static constexpr std::array<int, 12> weights{2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5};
    int sum = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        const int d = digit(positions[i]);
        if (d < 0)
            return result;  // NoValues
        sum += d * weights[i];
    }
    const int check = digit(14);
    if (check < 0)
        return result;
    // A sum of 107 leaves 8, and 11 - 8 = 3 must be the last digit. The outer % 10 brings the
    // results 10 and 11 (remainders 1 and 0) down to 0 and 1.
    if ((11 - sum % 11) % 10 != check) {
        result.outcome = JunoCheck::Outcome::Invalid;
        return result;
    }
    QString century;
    // This digit gives both sex and century, which the two-digit year needs before a birth date or
    // age can be formed.
    switch (digit(8)) {
        case 1:
            result.sex = u"남"_s;
            century = u"19"_s;
            break;
        case 2:
            result.sex = u"여"_s;
            century = u"19"_s;
            break;
        case 3:
            result.sex = u"남"_s;
            century = u"20"_s;
            break;
        case 4:
            result.sex = u"여"_s;
            century = u"20"_s;
            break;
        default:
            result.sex.clear();
            return result;  // NoValues
    }
    result.outcome = JunoCheck::Outcome::Valid;
    result.birthDate = century + n.mid(0, 2) + u'-' + n.mid(2, 2) + u'-' + n.mid(4, 2);
    // Only the years count: someone born in 1990 is 2024 - 1990 + 1 = 35 throughout 2024.
    result.age = today.year() - (century + n.mid(0, 2)).toInt() + 1;
    return result;
}

JunoCheck CheckJuno(const QString& number)
{
    return CheckJuno(number, Clock::Today());
}

namespace {

// Johab code of the index-th KS X 1001 Hangul syllable, computed from the
// syllable's jamo: 1 + 5 bits initial + 5 bits medial + 5 bits final.
std::array<quint16, 2350> BuildJohabTable()
{
    // The medial codes have gaps and need a list; initials are simply l + 2, and finals skip one
    // code after t = 16.
    static constexpr int medial[21] = {3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 18, 19, 20, 21, 22, 23, 26, 27, 28, 29};
    std::array<quint16, 2350> table{};
    QByteArray all;
    all.reserve(2350 * 2);
    for (int i = 0; i < 2350; ++i) {
        // Lays out 25 rows of 94 two-byte codes from 0xB0A1, the same order in which ToJohab
        // computes its index.
        all.append(char(0xB0 + i / 94));
        all.append(char(0xA1 + i % 94));
    }
    const QString syllables = FromCp949(all);
    for (int i = 0; i < 2350 && i < syllables.size(); ++i) {
        // Unicode orders syllables by initial, medial, final. For 가 (U+AC00) l, v and t are 0, so
        // the code is 0x8000 | 2 << 10 | 3 << 5 | 1 = 0x8861; for 각 t is 1 and the code 0x8862.
        const int s = syllables.at(i).unicode() - 0xAC00;
        const int l = s / (21 * 28), v = (s / 28) % 21, t = s % 28;
        const int fin = t == 0 ? 1 : (t <= 16 ? t + 1 : t + 2);
        table[size_t(i)] = quint16(0x8000 | ((l + 2) << 10) | (medial[v] << 5) | fin);
    }
    return table;
}

const std::array<quint16, 2350>& JohabTable()
{
    static const std::array<quint16, 2350> table = BuildJohabTable();
    return table;
}

}  // namespace

QByteArray ToJohab(const QByteArray& cp949)
{
    const auto& table = JohabTable();
    QByteArray out;
    // Each branch writes as many bytes as it reads, so the output is as long as the input.
    out.reserve(cp949.size());
    for (qsizetype i = 0; i < cp949.size(); ++i) {
        const auto b1 = quint8(cp949.at(i));
        // A lone last byte is copied as it is, which keeps the read of b2 inside the data.
        if (b1 <= 0x87 || i + 1 >= cp949.size()) {
            out.append(char(b1));
            continue;
        }
        const auto b2 = quint8(cp949.at(i + 1));
        ++i;
        if (b1 < 0xA1 && b2 < 0xA1) {
            out.append("  ", 2);
            continue;
        }
        // The pair 0xB0A1 gives index 0 and 0xB1A1 gives 94, one full row later.
        const int index = (int(b1) - 0xB0) * 94 + (int(b2) - 0xA1);
        if (index < 0) {
            out.append(char(b1));
            out.append(char(b2));
        } else if (index >= 2350) {
            out.append("  ", 2);
        } else {
            const quint16 code = table[size_t(index)];
            out.append(char(code >> 8));
            out.append(char(code & 0xFF));
        }
    }
    return out;
}

QByteArray ToJohab(const QString& text)
{
    return ToJohab(ToCp949(text));
}

QString FileVersionText()
{
    const QString version = QStringLiteral(VELMIRA_VERSION_TEXT);
    return version.count(u'.') == 3 ? version : QStringLiteral("알수없음");
}

}  // namespace velmira
