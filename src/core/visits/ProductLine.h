#pragma once

#include "core/common/Won.h"
#include "core/db/RowBinding.h"

#include <QString>

namespace velmira {

// One unit of a product in the visit being entered: a SalesTemp row.
struct ProductLine {
    qint64 no = 0;
    QString gono{};   // whose visit the line belongs to
    int code = 0;     // product code
    QString gjong{};  // "후불", "정액" or "서비스"
    QString barcode{};
    QString sangpumName{};
    Won outPay{};

    static const RowBinding<ProductLine>& Binding();
};

}  // namespace velmira
