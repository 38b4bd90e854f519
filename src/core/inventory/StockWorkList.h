#pragma once

#include "core/common/Won.h"
#include "core/db/RowSource.h"
#include "core/inventory/StockInLine.h"
#include "core/inventory/StoreIssueLine.h"

#include <optional>
#include <vector>

namespace velmira {

class Dm;

// The working lists of the stock-in form (SangpumInTmp) and of the
// store-issue form (SangpumOutTmp). Each operation is one transaction and
// announces the table it changed.
class StockWorkList {
public:
    // Stock-in: a line of quantity 1 at the product's purchase price. The
    // same product may be added again as a line of its own. Throws when the
    // product does not exist.
    static StockInLine AddStockInLine(Dm& dm, int productCode);
    static void DeleteStockInLine(Dm& dm, qint64 no);
    // Su := su, SumPay := su × Danga.
    static void SetStockInQuantity(Dm& dm, qint64 no, int su);
    // The sum of the lines' SumPay: the total the form proposes.
    static Won StockInTotal(Dm& dm);
    static std::vector<StockInLine> StockInLines(Dm& dm);
    static RowSource StockInRows();

    // Store issue: a line of quantity 1.
    static StoreIssueLine AddStoreIssueLine(Dm& dm, int productCode);
    static void DeleteStoreIssueLine(Dm& dm, qint64 no);
    static void SetStoreIssueQuantity(Dm& dm, qint64 no, int su);
    static std::vector<StoreIssueLine> StoreIssueLines(Dm& dm);
    static RowSource StoreIssueRows();
};

}  // namespace velmira
