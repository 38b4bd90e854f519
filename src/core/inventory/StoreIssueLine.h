#pragma once

#include "core/db/RowBinding.h"

#include <QString>

namespace velmira {

// One line of the store-issue working list (SangpumOutTmp).
struct StoreIssueLine {
    qint64 no = 0;
    int code = 0;
    QString barCode{};
    QString sangpumName{};
    int su = 0;

    static const RowBinding<StoreIssueLine>& Binding();
};

}  // namespace velmira
