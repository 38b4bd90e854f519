#pragma once

#include "core/common/Points.h"
#include "core/common/Won.h"
#include "core/db/RowBinding.h"

#include <QString>

namespace velmira {

// One row of a customer's money history (Sales): a product sold in a visit
// ("판매"), a payment of the outstanding balance ("입금") or a stored-value
// deposit ("정액"). Payments and deposits leave code 0, so removing one
// never restocks a product.
struct SalesRow {
    qint64 no = 0;
    QString gono{};
    QString gDate{};   // "YYYY-MM-DD"
    QString gMonth{};  // "YYYY-MM"
    int code = 0;      // product code
    QString gjong{};
    QString barcode{};
    QString sangpumName{};
    Won outPay{};
    Won inPay{};
    Won miPay{};
    Points bonusPoint{};
    QString payGubun{};
    QString damdang{};
    Points damdangPay{};

    static const RowBinding<SalesRow>& Binding();
};

}  // namespace velmira
