#include "core/visits/VisitSettlement.h"

#include "core/common/AppError.h"

namespace velmira {

using namespace Qt::StringLiterals;

bool VisitSettlement::StoredValueShort(Dm&, const QString&, SettleMode)
{
    return false;
}
VisitResult VisitSettlement::SettleVisit(Dm&, const QString&, SettleMode, const QDate&)
{
    throw AppError(u"준비 중입니다."_s);
}

}  // namespace velmira
