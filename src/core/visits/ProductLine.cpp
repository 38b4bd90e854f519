/*
 * Pairs the columns of SalesTemp, which holds the products of a visit still being entered, with
 * the members of ProductLine.
 */
#include "core/visits/ProductLine.h"

namespace velmira {

const RowBinding<ProductLine>& ProductLine::Binding()
{
    // Created on the first call and shared from then on. A new member needs an entry here to take
    // part in the binding; the column names are strings and go unchecked by the compiler.
    static const RowBinding<ProductLine> binding("SalesTemp", {
                                                                  {"No", &ProductLine::no},
                                                                  {"Gono", &ProductLine::gono},
                                                                  {"Code", &ProductLine::code},
                                                                  {"Gjong", &ProductLine::gjong},
                                                                  {"Barcode", &ProductLine::barcode},
                                                                  {"SangpumName", &ProductLine::sangpumName},
                                                                  {"OutPay", &ProductLine::outPay},
                                                              });
    return binding;
}

}  // namespace velmira
