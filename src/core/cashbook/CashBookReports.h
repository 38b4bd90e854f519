#pragma once

#include "core/reports/PreparedReport.h"

#include <QString>

namespace velmira {

class Dm;

// The three printed reports of the cash book for a period (first and last
// day, "YYYY-MM-DD", both included). Each throws AppError with
// CashBook::PeriodMessage unless the period is two valid days in order.
class CashBookReports {
public:
    enum class Kind { CashBook, AccountTotals, AccountLedger };

    static PreparedReport Build(Dm& dm, Kind kind, const QString& first, const QString& last);

    // "현금출납부": the period's lines in book order with their balances.
    static PreparedReport CashBookList(Dm& dm, const QString& first, const QString& last);
    // "계정별 합계": one row per code and name with the period's sums.
    static PreparedReport AccountTotals(Dm& dm, const QString& first, const QString& last);
    // "계정별 원장": the period's lines of codes that still exist, grouped by
    // code, numbered from 1 within each group.
    static PreparedReport AccountLedger(Dm& dm, const QString& first, const QString& last);
};

}  // namespace velmira
