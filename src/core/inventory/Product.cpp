/*
 * Maps a product's members to the columns of the Sangpum table; ProductRegister takes its table
 * and its field list from here.
 */
#include "core/inventory/Product.h"

namespace velmira {

const RowBinding<Product>& Product::Binding()
{
    // ProductRegister::Update walks this list and writes each column but Code, so a pair added
    // here is written there too, with no change to that method.
    static const RowBinding<Product> binding("Sangpum", {
                                                            {"Code", &Product::code},
                                                            {"BarCode", &Product::barCode},
                                                            {"Name", &Product::name},
                                                            {"OutPay", &Product::outPay},
                                                            {"LastInPay", &Product::lastInPay},
                                                            {"Jaego", &Product::jaego},
                                                            {"Jukjung", &Product::jukjung},
                                                            {"prnstatus", &Product::prnStatus},
                                                        });
    return binding;
}

}  // namespace velmira
