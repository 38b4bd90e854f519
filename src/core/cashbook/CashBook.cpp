#include "core/cashbook/CashBook.h"

#include "core/common/AppError.h"

using namespace Qt::StringLiterals;

namespace velmira {

bool CashBook::IsPeriod(const QString&, const QString&)
{
    return false;
}

CashLine CashBook::NewLine()
{
    return {};
}

std::optional<CashLine> CashBook::Load(Dm&, qint64)
{
    return std::nullopt;
}

qint64 CashBook::SaveCashLine(Dm&, CashLine&)
{
    throw AppError(u"아직 준비되지 않았습니다."_s);
}

void CashBook::DeleteCashLine(Dm&, qint64)
{
    throw AppError(u"아직 준비되지 않았습니다."_s);
}

CashLine CashBook::DeleteCashPeriod(Dm&, const QString&, const QString&, const CashBookProgress&)
{
    throw AppError(u"아직 준비되지 않았습니다."_s);
}

qint64 CashBook::RecomputeBalances(Dm&, const CashBookProgress&)
{
    throw AppError(u"아직 준비되지 않았습니다."_s);
}

}  // namespace velmira
