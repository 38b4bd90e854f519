#pragma once

#include "core/common/Won.h"
#include "core/db/RowBinding.h"

#include <QString>

namespace velmira {

// One line of the stock-in working list (SangpumInTmp), kept until the list
// is processed or cancelled, also across a restart.
struct StockInLine {
    qint64 no = 0;
    int code = 0;  // product code
    QString barCode{};
    QString name{};
    int su = 0;
    Won danga{};    // unit purchase price
    Won sumPay{};   // su × danga
    Won salePay{};  // the product's sale price (for the labels)
    bool prnStatus = false;

    static const RowBinding<StockInLine>& Binding();
};

}  // namespace velmira
