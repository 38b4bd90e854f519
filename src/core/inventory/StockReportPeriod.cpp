/*
 * Works out the month a report period starts with and rejects unusable periods.
 */
#include "core/inventory/StockReportPeriod.h"

#include "core/common/AppError.h"

namespace velmira {

using namespace Qt::StringLiterals;

StockReportPeriod StockReportPeriod::MonthOf(const QDate& today)
{
    const QDate first(today.year(), today.month(), 1);
    // Going through the next month's first day finds the right month length: 2024-02-01,
    // 2024-03-01, then 2024-02-29.
    return {first, first.addMonths(1).addDays(-1)};
}

void StockReportPeriod::Check(const QDate& from, const QDate& to)
{
    if (!from.isValid())
        throw AppError(u"시작일이 올바르지 않습니다."_s);
    if (!to.isValid())
        throw AppError(u"종료일이 올바르지 않습니다."_s);
    // Equal dates pass, as a period of one day.
    if (from > to)
        throw AppError(u"시작일이 종료일보다 늦습니다."_s);
}

}  // namespace velmira
