#pragma once

#include "core/common/Won.h"
#include "core/db/RowBinding.h"

#include <QString>

namespace velmira {

// A product of the shop: a Sangpum row (keyed by its code; the table has no
// row number).
struct Product {
    int code = 0;
    QString barCode{};
    QString name{};
    Won outPay{};            // selling price
    Won lastInPay{};         // last purchase price
    double jaego = 0;        // stock on hand; below 0 when sold without stock
    double jukjung = 0;      // target stock
    bool prnStatus = false;  // chosen for label printing

    static const RowBinding<Product>& Binding();
};

}  // namespace velmira
