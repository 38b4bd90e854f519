#include "core/common/NumberFormat.h"

#include <cmath>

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

QString FormatByDisplayFormat(double value, const QString& format)
{
    if (format == u",0;-,0"_s || format == u"0,;-,0"_s || format == u",0.;-,0."_s)
        return FormatFixed(value, 0);
    if (format == u",.00"_s)
        return FormatFixed(value, 2);
    return QString::number(value, 'g', 15);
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
