#pragma once

#include "core/common/Points.h"
#include "core/common/Won.h"
#include "core/visits/VisitResult.h"

#include <QString>

namespace velmira {

class Dm;

// What the operator typed into the payment or deposit form.
struct PaymentInput {
    QString date{};         // "YYYY-MM-DD"
    QString description{};  // "내    용"
    Won amount{};           // paid in
    QString kind{};         // "현금" or "카드"
    Points bonus{};         // credited to the stored value
    QString staff{};        // deposits only
    Points incentive{};     // deposits only
};

// Money a customer pays outside a visit: one Sales row and the customer's
// totals, in one transaction. The row leaves the product code empty, so
// deleting it later never puts a product back into stock.
class PaymentPosting {
public:
    // The two payment kinds the forms offer.
    static bool IsPaymentKind(const QString& kind);

    // A payment of the outstanding balance ("입금"): MiPay goes down by the
    // amount, even below zero. It counts as a visit when the customer was
    // last seen before today, whatever date was typed.
    static VisitResult PostPayment(Dm& dm, qint64 customerNo, const PaymentInput& input);

    // A stored-value deposit ("정액"): turnover goes up by the amount, the
    // stored value by the typed bonus (not by the amount). It counts as a
    // visit when the typed date is later than the last one.
    static VisitResult PostDeposit(Dm& dm, qint64 customerNo, const PaymentInput& input);
};

}  // namespace velmira
