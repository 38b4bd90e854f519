#pragma once

namespace velmira {

class Dm;

// What the sample shop was made of.
struct DemoShopSummary {
    int staff = 0;
    int treatments = 0;
    int products = 0;
    int customers = 0;
    int visits = 0;
    int treatmentLines = 0;
    int productLines = 0;
    int packages = 0;
    int packageUses = 0;
    int retiredPackages = 0;
    int payments = 0;
    int deposits = 0;
};

// A sample shop to try the program with at once: staff, a treatment
// catalogue with courses, products in stock, thirty customers (one has a
// birthday today) and two months of their visits, settled each of the four
// ways with every kind of line, packages sold, used and one completed,
// payments and deposits. Everything goes through the operations the forms
// use, so the figures agree with each other as a real shop's would.
class DemoShop {
public:
    // Throws AppError, writing nothing, when the shop already has customers.
    static DemoShopSummary Build(Dm& dm);
};

}  // namespace velmira
