/*
 * Ties the fields of a stock-in line to their columns in SangpumInTmp, so that the generic row
 * code can read and write lines without SQL of their own.
 */
#include "core/inventory/StockInLine.h"

namespace velmira {

const RowBinding<StockInLine>& StockInLine::Binding()
{
    // Built on the first call and shared from then on, so the returned reference stays valid. The
    // quoted names are column names: renaming a C++ field leaves them unchanged.
    static const RowBinding<StockInLine> binding("SangpumInTmp", {
                                                                     {"No", &StockInLine::no},
                                                                     {"Code", &StockInLine::code},
                                                                     {"BarCode", &StockInLine::barCode},
                                                                     {"Name", &StockInLine::name},
                                                                     {"Su", &StockInLine::su},
                                                                     {"Danga", &StockInLine::danga},
                                                                     {"SumPay", &StockInLine::sumPay},
                                                                     {"SalePay", &StockInLine::salePay},
                                                                     {"prnstatus", &StockInLine::prnStatus},
                                                                 });
    return binding;
}

}  // namespace velmira
