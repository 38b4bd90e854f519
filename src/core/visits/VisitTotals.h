#pragma once

#include "core/common/Won.h"

namespace velmira {

// The five boxes of the visit form's totals panel.
struct VisitTotals {
    Won total;     // clinic + sales
    Won clinic;    // every treatment line
    Won sales;     // every product line
    Won inpay;     // "후불" lines, paid by the settlement button
    Won preInpay;  // "정액" lines, paid from stored value
};

}  // namespace velmira
