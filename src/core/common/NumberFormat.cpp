#include "core/common/NumberFormat.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace velmira {

using namespace Qt::StringLiterals;

QString GroupThousands(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits.at(i);
    }
    return out;
}

namespace {

QString FormatFixed(double value, int decimals)
{
    // Half away from zero, as counters expect of money.
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(std::fabs(value) * scale) / scale;
    const bool negative = value < 0 && rounded != 0.0;
    QString text = QString::number(rounded, 'f', decimals);
    QString whole = text, frac;
    if (decimals > 0) {
        const qsizetype dot = text.indexOf(u'.');
        whole = text.left(dot);
        frac = text.mid(dot);
    }
    return (negative ? u"-"_s : QString()) + GroupThousands(whole) + frac;
}

}  // namespace

QString FormatMoney(double value)
{
    return FormatFixed(value, 0);
}
QString FormatQueryNumber(double value)
{
    return FormatFixed(value, 0);
}
QString FormatHours(double value)
{
    return FormatFixed(value, 2);
}

namespace {

// One section of a display format, read once.
struct FormatSection {
    QString prefix, suffix;  // literal text before the first and after the last placeholder
    int minInteger = 0;      // "0" placeholders before the decimal point
    int minFraction = 0;     // "0" placeholders after it
    int maxFraction = 0;     // "0" and "#" placeholders after it
    bool thousands = false;
};

FormatSection ParseSection(const QString& text)
{
    FormatSection s;
    bool seenPlaceholder = false, afterPoint = false;
    QString pending;  // literal text since the last placeholder
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"' || c == u'\'') {
            const qsizetype close = text.indexOf(c, i + 1);
            const qsizetype stop = close < 0 ? text.size() : close;
            pending += text.mid(i + 1, stop - i - 1);
            i = stop;
            continue;
        }
        const bool placeholder = c == u'0' || c == u'#' || c == u',' || (c == u'.' && !afterPoint);
        if (!placeholder) {
            pending += c;
            continue;
        }
        if (!seenPlaceholder)
            s.prefix = pending;
        pending.clear();
        seenPlaceholder = true;
        if (c == u',') {
            s.thousands = true;
        } else if (c == u'.') {
            afterPoint = true;
        } else if (afterPoint) {
            ++s.maxFraction;
            if (c == u'0')
                s.minFraction = s.maxFraction;
        } else if (c == u'0') {
            ++s.minInteger;
        }
    }
    if (seenPlaceholder)
        s.suffix = pending;
    else
        s.prefix = pending;
    // A printed ".25" reads like a typo; a section with shown decimals keeps
    // one integer digit.
    if (s.minFraction > 0 && s.minInteger == 0)
        s.minInteger = 1;
    return s;
}

// |value| rounded half away from zero to decimals places, as decimal digits
// without a point: the whole part and the fraction. The value is first
// written with a few digits more than asked, so 2.675 rounds as the digits
// read and not as the nearest binary fraction (2.67499999...) would.
void RoundDigits(double value, int decimals, QString* whole, QString* fraction)
{
    // Whole won, the usual case in every grid: nothing to round.
    const double magnitude = std::fabs(value);
    if (magnitude < 1e15 && magnitude == std::floor(magnitude)) {
        *whole = QString::number(qint64(magnitude));
        *fraction = QString(decimals, u'0');
        return;
    }
    QString text = QString::number(magnitude, 'f', decimals + 6);
    const qsizetype dot = text.indexOf(u'.');
    QString w = text.left(dot), f = text.mid(dot + 1);
    const bool up = f.at(decimals) >= u'5';
    f.truncate(decimals);
    if (up) {
        QString digits = w + f;
        qsizetype i = digits.size() - 1;
        for (; i >= 0; --i) {
            if (digits.at(i) == u'9') {
                digits[i] = u'0';
            } else {
                digits[i] = QChar(digits.at(i).unicode() + 1);
                break;
            }
        }
        if (i < 0)
            digits.prepend(u'1');
        w = digits.left(digits.size() - decimals);
        f = digits.right(decimals);
    }
    while (w.size() > 1 && w.startsWith(u'0'))
        w.remove(0, 1);
    *whole = w;
    *fraction = f;
}

QString FormatSectionValue(const FormatSection& s, const QString& wholeDigits, const QString& fractionDigits)
{
    QString whole = wholeDigits == u"0"_s ? QString() : wholeDigits;
    while (whole.size() < s.minInteger)
        whole.prepend(u'0');
    if (s.thousands)
        whole = GroupThousands(whole);
    QString fraction = fractionDigits;
    while (fraction.size() > s.minFraction && fraction.endsWith(u'0'))
        fraction.chop(1);
    return s.prefix + whole + (fraction.isEmpty() ? QString() : u"."_s + fraction) + s.suffix;
}

}  // namespace

namespace {

// A display format split into its sections: positive; negative and zero
// when the format gives them.
struct ParsedFormat {
    FormatSection positive;
    std::optional<FormatSection> negative;
    std::optional<FormatSection> zero;
};

// Grids format every cell of a column with one of a handful of formats;
// each is parsed once instead of once a cell.
const ParsedFormat& Parsed(const QString& format)
{
    static thread_local QHash<QString, ParsedFormat> cache;
    auto it = cache.constFind(format);
    if (it != cache.cend())
        return *it;
    if (cache.size() >= 64)
        cache.clear();
    const QStringList sections = format.split(u';');
    ParsedFormat parsed;
    parsed.positive = ParseSection(sections.at(0));
    if (sections.size() > 1 && !sections.at(1).isEmpty())
        parsed.negative = ParseSection(sections.at(1));
    if (sections.size() > 2 && !sections.at(2).isEmpty())
        parsed.zero = ParseSection(sections.at(2));
    return *cache.insert(format, parsed);
}

}  // namespace

QString FormatByDisplayFormat(double value, const QString& format)
{
    if (format.isEmpty() || !std::isfinite(value))
        return QString::number(value, 'g', 15);
    const ParsedFormat& sections = Parsed(format);
    const FormatSection& positive = sections.positive;
    QString whole, fraction;
    RoundDigits(value, positive.maxFraction, &whole, &fraction);
    const bool zero =
        whole == u"0"_s && std::all_of(fraction.cbegin(), fraction.cend(), [](QChar c) { return c == u'0'; });
    if (zero) {
        if (sections.zero)
            return FormatSectionValue(*sections.zero, whole, fraction);
        return FormatSectionValue(positive, whole, fraction);
    }
    if (value < 0) {
        if (sections.negative) {
            RoundDigits(value, sections.negative->maxFraction, &whole, &fraction);
            return FormatSectionValue(*sections.negative, whole, fraction);
        }
        return u"-"_s + FormatSectionValue(positive, whole, fraction);
    }
    return FormatSectionValue(positive, whole, fraction);
}

bool ParseAmount(const QString& text, double* value)
{
    QString t = text;
    t.remove(u',');
    t = t.trimmed();
    if (t.isEmpty()) {
        *value = 0;
        return true;
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

}  // namespace velmira
