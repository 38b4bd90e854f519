/*
 * Maps a store-issue ledger row to the columns of the SangpumOut table, with quantities but no
 * prices or supplier.
 */
#include "core/inventory/SangpumOutRow.h"

namespace velmira {

const RowBinding<SangpumOutRow>& SangpumOutRow::Binding()
{
    // The product's code is in the column Code here, while the supplier ledger calls it
    // SangpumCode, so a query written for one table does not fit the other.
    static const RowBinding<SangpumOutRow> binding("SangpumOut", {
                                                                     {"No", &SangpumOutRow::no},
                                                                     {"GDate", &SangpumOutRow::gDate},
                                                                     {"GMonth", &SangpumOutRow::gMonth},
                                                                     {"Code", &SangpumOutRow::code},
                                                                     {"BarCode", &SangpumOutRow::barCode},
                                                                     {"SangpumName", &SangpumOutRow::sangpumName},
                                                                     {"Su", &SangpumOutRow::su},
                                                                 });
    return binding;
}

}  // namespace velmira
