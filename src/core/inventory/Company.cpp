/*
 * Maps a supplier's members to the columns of the Company table, so that generic row code can read
 * and write suppliers without naming the columns itself.
 */
#include "core/inventory/Company.h"

namespace velmira {

const RowBinding<Company>& Company::Binding()
{
    // Each pair joins a column name to the member that holds its value. A member added to the
    // struct has no column until it is listed here. The object is built once, on the first call.
    static const RowBinding<Company> binding("Company", {
                                                            {"No", &Company::no},
                                                            {"Code", &Company::code},
                                                            {"Sangho", &Company::sangho},
                                                            {"SaNo", &Company::saNo},
                                                            {"Name", &Company::name},
                                                            {"Tel", &Company::tel},
                                                            {"Fax", &Company::fax},
                                                            {"Damdang", &Company::damdang},
                                                            {"HandPhone", &Company::handPhone},
                                                            {"JanPay", &Company::janPay},
                                                        });
    return binding;
}

}  // namespace velmira
