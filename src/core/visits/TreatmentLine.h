#pragma once

#include "core/common/Points.h"
#include "core/common/Won.h"
#include "core/db/RowBinding.h"

#include <QString>

namespace velmira {

// A treatment line of the visit being entered: a ClinicTemp row. A "선불"
// line remembers the package row its use came from (registryNo), so the use
// goes back to that very row; other lines keep 0 there.
struct TreatmentLine {
    qint64 no = 0;
    QString gono{};   // whose visit the line belongs to
    QString gjong{};  // "후불", "정액", "서비스" or "선불"
    int code = 0;     // treatment code
    QString clinicName{};
    Won outPay{};
    QString damdang{};
    Points damdangPay{};
    QString bigo{};
    qint64 registryNo = 0;

    static const RowBinding<TreatmentLine>& Binding();
};

}  // namespace velmira
