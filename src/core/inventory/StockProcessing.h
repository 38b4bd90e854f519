#pragma once

#include "core/common/Won.h"
#include "core/db/RowSource.h"

#include <QDate>

namespace velmira {

class Dm;

// The stock book's movements. Each runs in one transaction: on failure
// stock, balances, ledgers and the working list stay exactly as they were,
// so trying again books nothing twice. Stock is not checked and may fall
// below zero.
class StockProcessing {
public:
    // Books the stock-in working list for the supplier: JanPay + total, one
    // SangpumIn row per line (+Su, +SumPay), each product's stock + Su, then
    // the list is emptied. total is the form's total T, which the user may
    // have typed over; the rows keep their own line sums. A product deleted
    // meanwhile keeps its ledger row and has no stock to change. Returns
    // false, writing nothing, for an empty list. Throws AppError when the
    // supplier or the date is not usable.
    static bool ProcessStockIn(Dm& dm, int supplierCode, const QDate& date, Won total);
    // The same as a return to the supplier: JanPay − total, rows with −Su
    // and −SumPay, stock − Su.
    static bool ProcessSupplierReturn(Dm& dm, int supplierCode, const QDate& date, Won total);
    // Books the store-issue working list: one SangpumOut row per line (+Su),
    // stock − Su; then the list is emptied.
    static bool ProcessStoreIssue(Dm& dm, const QDate& date);
    // Products back from the shop floor: rows with −Su, stock + Su.
    static bool ProcessReturnIn(Dm& dm, const QDate& date);
    // One ledger row "결제 처리" (Su 0, Danga 0, SumPay amount, no product
    // code or barcode) and JanPay − amount.
    static void PaySupplier(Dm& dm, int supplierCode, const QDate& date, Won amount);
    // Empty a working list; nothing else is written. False when it was empty.
    static bool CancelStockInList(Dm& dm);
    static bool CancelStoreIssueList(Dm& dm);

    // The supplier's ledger rows in date order, then order of entry.
    static RowSource SupplierLedger(int supplierCode);
    // Every store-issue row in date order, then order of entry.
    static RowSource StoreIssueLedger();

    // The name of a payment row.
    static inline const QString PaymentName = QStringLiteral("결제 처리");
};

}  // namespace velmira
