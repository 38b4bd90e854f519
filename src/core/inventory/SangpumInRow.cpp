/*
 * Maps a supplier ledger row to the columns of the SangpumIn table. Receipts, returns and payments
 * share this one mapping and are told apart by their values, not by a type column.
 */
#include "core/inventory/SangpumInRow.h"

namespace velmira {

const RowBinding<SangpumInRow>& SangpumInRow::Binding()
{
    // The date and the month are separate columns, and nothing here derives one from the other, so
    // code that fills a row has to set both. The supplier's and the product's names are columns of
    // the row itself, beside their codes.
    static const RowBinding<SangpumInRow> binding("SangpumIn", {
                                                                   {"No", &SangpumInRow::no},
                                                                   {"GDate", &SangpumInRow::gDate},
                                                                   {"GMonth", &SangpumInRow::gMonth},
                                                                   {"Companycode", &SangpumInRow::companyCode},
                                                                   {"CompanyName", &SangpumInRow::companyName},
                                                                   {"SangpumCode", &SangpumInRow::sangpumCode},
                                                                   {"BarCode", &SangpumInRow::barCode},
                                                                   {"SangpumName", &SangpumInRow::sangpumName},
                                                                   {"Su", &SangpumInRow::su},
                                                                   {"Danga", &SangpumInRow::danga},
                                                                   {"SumPay", &SangpumInRow::sumPay},
                                                               });
    return binding;
}

}  // namespace velmira
