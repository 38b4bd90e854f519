#pragma once

#include "GenRandom.h"
#include "HistoryGenerator.h"

#include "core/db/Dm.h"

#include <QDate>

#include <vector>

namespace velmira::bench {

// Stock movements of a generated shop: stock-in lines, returns to the
// supplier, payments ("결제 처리"), store issues ("매장 출고") and their
// return-ins, as the stock book writes them. Supplier 1 is the shop's main
// supplier and gets about a third of the supplier rows. Afterwards every
// product's stock and every supplier's balance are what the rows imply on
// top of the values the registers were generated with.
struct StockMovementInput {
    std::vector<GenProduct> products;
    int suppliers = 0;
    int movements = 0;  // ledger rows of both ledgers together
    QDate from;
    QDate to;
};

void GenerateStockMovements(Dm& dm, GenRandom& g, const StockMovementInput& input);

}  // namespace velmira::bench
