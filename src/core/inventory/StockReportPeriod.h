#pragma once

#include <QDate>

namespace velmira {

// The period of the ledger-of-a-period report, as the report choice dialog
// offers and checks it.
struct StockReportPeriod {
    QDate from;
    QDate to;

    // The first to the last day of the month of today (what the dialog
    // shows when it opens).
    static StockReportPeriod MonthOf(const QDate& today);

    // Throws AppError naming the fault when a date is missing or impossible
    // or the start lies after the end.
    static void Check(const QDate& from, const QDate& to);
};

}  // namespace velmira
