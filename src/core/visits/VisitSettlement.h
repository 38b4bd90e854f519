#pragma once

#include "core/visits/SettleMode.h"
#include "core/visits/VisitResult.h"

#include <QDate>
#include <QString>

namespace velmira {

class Dm;

// Posting the visit being entered into the customer's history.
class VisitSettlement {
public:
    // True when the form must ask "적립금액이 부족합니다.\r\r계속 진행하시겠습니까?":
    // in StoredValue mode everything charged ("후불" and "정액") is compared
    // with the customer's stored value, in the other modes the "정액" lines only.
    static bool StoredValueShort(Dm& dm, const QString& gono, SettleMode mode);

    // Writes every Clinic and Sales row, takes the stock, updates the
    // customer's totals and empties the working lines, in one transaction,
    // and returns the VisitResult (gono set). On failure nothing changes and
    // every working line stays.
    static VisitResult SettleVisit(Dm& dm, const QString& gono, SettleMode mode, const QDate& visitDate);
};

}  // namespace velmira
