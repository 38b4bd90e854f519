#pragma once

#include "support/core/TempHome.h"

#include "core/db/Dm.h"
#include "core/inventory/Company.h"
#include "core/inventory/SangpumInRow.h"
#include "core/inventory/SangpumOutRow.h"

#include <QStringList>

#include <vector>

namespace velmira::test {

// The stock book's fixture: products 1 "샴푸" (purchase 1,000, sale 2,000,
// stock 10) and 2 "린스" (purchase 500, sale 900, stock 5), and supplier 1
// "뷰티상사" who is owed 10,000.
class StockShop {
public:
    StockShop();

    Dm& dm() { return *m_db.dm; }

    static constexpr int Shampoo = 1;
    static constexpr int Rinse = 2;
    static constexpr int Supplier = 1;

    int Stock(int code);
    qint64 JanPay(int supplierCode = Supplier);
    int Count(const QString& table);
    std::vector<SangpumInRow> Ledger();
    std::vector<SangpumOutRow> Issues();
    // Every row of every table the stock book touches, as text.
    QStringList Snapshot();

private:
    TempHome m_home;
    OpenedDatabase m_db;
};

}  // namespace velmira::test
