#pragma once

#include "core/common/Won.h"
#include "core/db/RowBinding.h"

#include <QString>

namespace velmira {

// A supplier of the shop: a Company row.
struct Company {
    qint64 no = 0;  // 0 for one not yet added
    int code = 0;
    QString sangho{};  // trade name
    QString saNo{};    // business registration number
    QString name{};    // representative
    QString tel{};
    QString fax{};
    QString damdang{};  // contact person
    QString handPhone{};
    Won janPay{};  // what the shop owes the supplier

    static const RowBinding<Company>& Binding();
};

}  // namespace velmira
