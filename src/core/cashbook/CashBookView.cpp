#include "core/cashbook/CashBookView.h"

#include "core/common/AppError.h"

using namespace Qt::StringLiterals;

namespace velmira {

const RowOrder& CashBookView::BookOrder()
{
    static const RowOrder order{"book", {{"GDate"}, {"No2"}}};
    return order;
}

RowSource CashBookView::Find(const QString& first, const QString& last)
{
    return RowSource(u"Account"_s, {u"GDate"_s, u"GaejungCode"_s, u"GaejungName"_s, u"InOutText"_s, u"Inpay"_s,
                                    u"Outpay"_s, u"Janpay"_s, u"No2"_s})
        .Between(u"GDate"_s, first, last)
        .OrderBy(BookOrder());
}

QStringList CashBookView::Captions()
{
    return {u"월일"_s, u"계정코드"_s, u"계정명"_s, u"내  역"_s, u"입금"_s, u"출금"_s, u"잔금"_s, u"No2"_s};
}

std::vector<CashLine> CashBookView::List(Dm&, const QString&, const QString&)
{
    throw AppError(u"아직 준비되지 않았습니다."_s);
}

CashBookTotals CashBookView::Totals(Dm&, const QString&, const QString&)
{
    throw AppError(u"아직 준비되지 않았습니다."_s);
}

}  // namespace velmira
