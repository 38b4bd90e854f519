/*
 * Points keep their fraction through calculation and storage; only Text and Rounded drop it, one
 * for display and the other for the change to Won.
 */
#include "core/common/Points.h"

#include "core/common/AppError.h"
#include "core/common/NumberFormat.h"

#include <cmath>

namespace velmira {

using namespace Qt::StringLiterals;

Points Points::PercentOf(Won amount, double percent)
{
    return Points(double(amount.Value()) * percent / 100.0);
}

Points Points::FromStored(const QVariant& stored)
{
    if (stored.isNull())
        return Points();
    bool ok = false;
    const double d = stored.toDouble(&ok);
    // "nan" and "inf" convert with ok set, so finiteness needs its own test.
    if (!ok || !std::isfinite(d))
        throw AppError(u"저장된 적립금이 올바르지 않습니다: %1"_s.arg(stored.toString()));
    return Points(d);
}

QString Points::Text() const
{
    return FormatMoney(m_value);
}

Won Points::Rounded() const
{
    return Won(std::llround(m_value));
}

}  // namespace velmira
