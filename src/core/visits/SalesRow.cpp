/*
 * Ties each member of SalesRow to a column of the Sales table, so that generic row code such as
 * RowStore can insert a posted product line without SQL written for this type.
 */
#include "core/visits/SalesRow.h"

namespace velmira {

const RowBinding<SalesRow>& SalesRow::Binding()
{
    // The static is built on the first call, once even if threads race for it, and later calls
    // return the same object, so callers may keep the reference. A member added to the struct
    // needs its own pair here: the compiler does not notice one that is left out.
    static const RowBinding<SalesRow> binding("Sales", {
                                                           {"No", &SalesRow::no},
                                                           {"Gono", &SalesRow::gono},
                                                           {"GDate", &SalesRow::gDate},
                                                           {"GMonth", &SalesRow::gMonth},
                                                           {"Code", &SalesRow::code},
                                                           {"Gjong", &SalesRow::gjong},
                                                           {"Barcode", &SalesRow::barcode},
                                                           {"SangpumName", &SalesRow::sangpumName},
                                                           {"OutPay", &SalesRow::outPay},
                                                           {"InPay", &SalesRow::inPay},
                                                           {"MiPay", &SalesRow::miPay},
                                                           {"BonusPoint", &SalesRow::bonusPoint},
                                                           {"Paygubun", &SalesRow::payGubun},
                                                           {"Damdang", &SalesRow::damdang},
                                                           {"Damdangpay", &SalesRow::damdangPay},
                                                       });
    return binding;
}

}  // namespace velmira
