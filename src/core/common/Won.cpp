/*
 * Converts amounts between the stored Float, whole won and text. The limit of MaxStored on either
 * side of zero is checked on reading, on storing and on parsing. A bad stored value throws, while
 * bad typing only gives nullopt.
 */
#include "core/common/Won.h"

#include "core/common/AppError.h"
#include "core/common/NumberFormat.h"

#include <cmath>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void BadStored(const QVariant& stored)
{
    throw AppError(u"저장된 금액이 올바르지 않습니다: %1"_s.arg(stored.toString()));
}

}  // namespace

Won Won::FromStored(const QVariant& stored)
{
    if (stored.isNull())
        return Won();
    // Integers are checked as integers: through a double, 2^53 + 1 would round to 2^53 and pass
    // the limit.
    switch (stored.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong: {
            bool ok = false;
            const qint64 v = stored.toLongLong(&ok);
            if (!ok || v > MaxStored || v < -MaxStored)
                BadStored(stored);
            return Won(v);
        }
        default:
            break;
    }
    bool ok = false;
    const double d = stored.toDouble(&ok);
    if (!ok || !std::isfinite(d) || std::fabs(d) > double(MaxStored))
        BadStored(stored);
    return Won(std::llround(d));
}

QVariant Won::ToStored() const
{
    if (m_won > MaxStored || m_won < -MaxStored)
        throw AppError(u"금액이 너무 큽니다: %1"_s.arg(Text()));
    return double(m_won);
}

QString Won::Text() const
{
    // Negated as unsigned, because the lowest qint64 has no positive counterpart in the signed
    // type.
    const quint64 magnitude = m_won < 0 ? 0 - quint64(m_won) : quint64(m_won);
    const QString digits = GroupThousands(QString::number(magnitude));
    return m_won < 0 ? u'-' + digits : digits;
}

std::optional<Won> Won::Parse(const QString& typed)
{
    QString t = typed.trimmed();
    // Commas go before the empty test, so a text of commas alone also counts as 0.
    t.remove(u',');
    if (t.isEmpty())
        return Won();
    const bool negative = t.startsWith(u'-');
    const QStringView digits = QStringView(t).mid(negative ? 1 : 0);
    // 16 digits already pass MaxStored; more would overflow the check.
    if (digits.isEmpty() || digits.size() > 16)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : digits) {
        // Also turns away "+" and a second "-", since at most one leading "-" was skipped.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value > MaxStored)
        return std::nullopt;
    return Won(negative ? -value : value);
}

}  // namespace velmira
