#pragma once

#include "core/common/Won.h"
#include "core/db/RowBinding.h"

#include <QString>

namespace velmira {

// One row of the supplier ledger (SangpumIn): a line received (Su and SumPay
// above 0), a line returned (both below 0) or a payment ("결제 처리", Su 0,
// no product).
struct SangpumInRow {
    qint64 no = 0;
    QString gDate{};   // "YYYY-MM-DD"
    QString gMonth{};  // "YYYY-MM"
    int companyCode = 0;
    QString companyName{};
    int sangpumCode = 0;
    QString barCode{};
    QString sangpumName{};
    int su = 0;
    Won danga{};
    Won sumPay{};

    static const RowBinding<SangpumInRow>& Binding();
};

}  // namespace velmira
