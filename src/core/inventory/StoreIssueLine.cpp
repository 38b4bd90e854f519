/*
 * Ties the fields of a store-issue line to their columns in SangpumOutTmp for the generic row
 * code.
 */
#include "core/inventory/StoreIssueLine.h"

namespace velmira {

const RowBinding<StoreIssueLine>& StoreIssueLine::Binding()
{
    // The product name's column is SangpumName here but Name in SangpumInTmp, so the two bindings
    // cannot be swapped. The object is built once and shared by later calls.
    static const RowBinding<StoreIssueLine> binding("SangpumOutTmp", {
                                                                         {"No", &StoreIssueLine::no},
                                                                         {"Code", &StoreIssueLine::code},
                                                                         {"BarCode", &StoreIssueLine::barCode},
                                                                         {"SangpumName", &StoreIssueLine::sangpumName},
                                                                         {"Su", &StoreIssueLine::su},
                                                                     });
    return binding;
}

}  // namespace velmira
