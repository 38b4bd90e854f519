#include "core/cashbook/CashBookReports.h"

#include "core/common/AppError.h"

using namespace Qt::StringLiterals;

namespace velmira {

PreparedReport CashBookReports::Build(Dm& dm, Kind kind, const QString& first, const QString& last)
{
    switch (kind) {
        case Kind::CashBook:
            return CashBookList(dm, first, last);
        case Kind::AccountTotals:
            return AccountTotals(dm, first, last);
        case Kind::AccountLedger:
            break;
    }
    return AccountLedger(dm, first, last);
}

PreparedReport CashBookReports::CashBookList(Dm&, const QString&, const QString&)
{
    throw AppError(u"아직 준비되지 않았습니다."_s);
}

PreparedReport CashBookReports::AccountTotals(Dm&, const QString&, const QString&)
{
    throw AppError(u"아직 준비되지 않았습니다."_s);
}

PreparedReport CashBookReports::AccountLedger(Dm&, const QString&, const QString&)
{
    throw AppError(u"아직 준비되지 않았습니다."_s);
}

}  // namespace velmira
