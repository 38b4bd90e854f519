#pragma once

#include "core/db/RowBinding.h"

#include <QString>

namespace velmira {

// One member of staff: a Damdang row without its photo (read and written
// with the register's own form).
struct StaffMember {
    qint64 no = 0;
    int code = 0;
    QString name{};
    QString inDate{};
    QString outDate{};
    QString tel{};
    QString handPhone{};
    QString juso1{};
    QString juso2{};
    bool status = false;  // clocked in

    static const RowBinding<StaffMember>& Binding();
};

}  // namespace velmira
