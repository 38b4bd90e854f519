#pragma once

#include "core/db/Dm.h"

namespace velmira::bench {

// Sizes of a generated shop. Visits are spread over the customers.
struct ShopSize {
    int customers = 1000;
    int visits = 10000;  // Clinic rows
    int sales = 3000;    // Sales rows
    int packages = 500;  // Registry rows
    int products = 200;
    int staff = 8;
    int suppliers = 20;
    int attendanceDays = 365;
    int cashLines = 2000;
    // Bookings over the year before and the year after the shop's "today"
    // (2026-12-15), opening hours in quarter hours.
    int reservations = 2000;
    // Rows of the supplier ledger and the store-issue ledger together.
    int stockMovements = 2000;
    // Customers 1..n with a long history: 1,000 Clinic rows and 20 open
    // packages each (HeavyCustomers says how many the size allows).
    int heavyCustomers = 3;
    unsigned seed = 20261215;
};

// How many long-history customers a shop of this size gets: as many as
// asked, but at most a tenth of the customers and no more than a quarter of
// the visit rows go to them.
int HeavyCustomers(const ShopSize& size);

// Fills an opened home with a plausible shop: Korean names, phones and
// dates, visits, sales, packages, payments, products, staff, attendance and
// cash-book lines. The history rows are what the visit, payment, deposit
// and package operations write, and every customer's totals are what those
// rows imply when posted in date order. Writes in large transactions.
void GenerateShop(Dm& dm, const ShopSize& size);

// A generated home kept between benchmark runs, under $VELMIRA_BENCH_DIR
// (default /tmp/velmira-bench)/<name>; made on first use. Returns its path.
QString GeneratedHome(const QString& name, const ShopSize& size);

// The large shop most goals are stated for: 100,000 customers and
// 1,000,000 visit rows (with sales, packages and the rest in proportion),
// times VELMIRA_BENCH_SCALE when set (10: 1,000,000 customers).
QString BigShopHome();
int BenchScale();
int BigShopCustomers();
// The customer number of the i-th generated customer (1-based).
QString BigShopGono(int i);

}  // namespace velmira::bench
