#pragma once

#include "core/common/Won.h"
#include "core/reports/PreparedReport.h"

#include <QDate>
#include <QString>

namespace velmira {

class Dm;

// The two printed reports of the supplier ledger (SangpumIn), A4 portrait.
class StockReports {
public:
    static QString PeriodTitle();      // "기간 거래내역 출력"
    static QString BySupplierTitle();  // "거래처별 거래 내역 출력"

    // The kind of a ledger row ("구 분"), by the signs the movements write:
    // "결제" for a payment (quantity 0, named "결제 처리"); "반품" for a
    // return (quantity below 0, or quantity 0 with a negative amount);
    // "입고" for everything else.
    static QString KindText(int su, Won sumPay, const QString& sangpumName);

    // Every supplier's ledger rows dated from to to (both included), by
    // date and then in the order they were written; the sum of every amount
    // (purchases, returns and payments alike) at the end. Throws AppError
    // for a period StockReportPeriod::Check refuses.
    static PreparedReport Period(Dm& dm, const QDate& from, const QDate& to);

    // Every ledger row of every registered supplier, one group per supplier
    // in code order headed by its code, name, telephone and fax and closed
    // by the group's count of rows; rows by date and then in the order they
    // were written. The print date and page number head every page.
    static PreparedReport BySupplier(Dm& dm);
};

}  // namespace velmira
