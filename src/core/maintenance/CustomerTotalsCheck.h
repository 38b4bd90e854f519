#pragma once

#include <QString>

#include <vector>

namespace velmira {

class Dm;

// A customer whose stored running total is not what their rows imply.
struct CustomerTotalsFinding {
    QString gono;
    QString field;     // "Outpay", "MiPay", "BonusJanPay", "LastDate" or "Incount"
    QString stored;    // as the customer row holds it
    QString expected;  // as the rows imply it
};

// Recomputes every customer's running totals from their history rows and
// lists each total that differs. The money totals follow from the rows
// whatever order they were written in:
//
//   Outpay       the amounts of Clinic and Sales rows not paid from the
//                stored value (PayGubun "정액": counted when the deposit was
//                made), plus the price of every package (Registry and
//                UsedRegistry);
//   MiPay        the MiPay of all those rows (payments carry it negative);
//   BonusJanPay  the BonusPoint of Clinic and Sales rows (to a hundredth:
//                points are fractional and sums depend on their order).
//
// The visit count cannot be told from rows alone (a payment counts on the
// day it is entered, a settlement without lines counts with no row), so by
// default only LastDate is checked, for not being before the customer's
// latest row. With `postedInDateOrder` — a shop whose rows were all
// posted on their own dates, in order, like a generated one — LastDate must
// be the later of FirstDate and the latest row, and Incount one (the
// registration) plus the days with rows after FirstDate.
//
// Rows are matched to customers by number. One aggregate statement: a shop
// of 100,000 customers and 1.4 million rows takes about 5 s of processor.
struct CustomerTotalsCheck {
    bool postedInDateOrder = false;
    // Stop listing after this many findings (the count still runs on).
    int maxFindings = 1000;

    struct Result {
        int customers = 0;
        int mismatches = 0;  // findings, including those not listed
        std::vector<CustomerTotalsFinding> findings;
    };
    Result Run(Dm& dm) const;
};

}  // namespace velmira
