#pragma once

#include "core/common/Points.h"
#include "core/common/Won.h"
#include "core/db/RowBinding.h"

#include <QString>

namespace velmira {

// One treatment of a customer's history: a Clinic row.
struct ClinicRow {
    qint64 no = 0;
    QString gono{};
    QString gDate{};   // "YYYY-MM-DD"
    QString gTime{};   // "hh:mm"
    QString gWeek{};   // weekday name
    QString gMonth{};  // "YYYY-MM"
    QString gjong{};   // line kind: "후불", "정액", "서비스", "선불"
    QString code{};    // treatment code, stored as text
    QString clinicName{};
    Won outPay{};
    Won inPay{};
    Won miPay{};
    Points bonusPoint{};
    QString payGubun{};
    QString damdang{};
    Points damdangPay{};
    QString bigo{};

    static const RowBinding<ClinicRow>& Binding();
};

}  // namespace velmira
