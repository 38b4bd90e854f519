/*
 * Ties the columns of the Account table to the members of CashLine; CashBookView::List uses this
 * one binding both to choose its columns and to read the rows.
 */
#include "core/cashbook/CashLine.h"

namespace velmira {

const RowBinding<CashLine>& CashLine::Binding()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid while
    // the program runs. A new stored field needs an entry here, or List neither selects nor fills
    // it.
    static const RowBinding<CashLine> binding("Account", {
                                                             {"No", &CashLine::no},
                                                             {"No2", &CashLine::no2},
                                                             {"GDate", &CashLine::gDate},
                                                             {"GaejungCode", &CashLine::gaejungCode},
                                                             {"GaejungName", &CashLine::gaejungName},
                                                             {"InOutText", &CashLine::inOutText},
                                                             {"Inpay", &CashLine::inpay},
                                                             {"Outpay", &CashLine::outpay},
                                                             {"Janpay", &CashLine::janpay},
                                                         });
    return binding;
}

}  // namespace velmira
