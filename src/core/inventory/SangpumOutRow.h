#pragma once

#include "core/db/RowBinding.h"

#include <QString>

namespace velmira {

// One row of the store-issue ledger (SangpumOut): products taken to the
// shop floor (Su above 0) or brought back to stock (Su below 0).
struct SangpumOutRow {
    qint64 no = 0;
    QString gDate{};
    QString gMonth{};
    int code = 0;
    QString barCode{};
    QString sangpumName{};
    int su = 0;

    static const RowBinding<SangpumOutRow>& Binding();
};

}  // namespace velmira
