#pragma once

#include "core/common/Points.h"
#include "core/common/Won.h"
#include "core/db/RowBinding.h"

#include <QString>

namespace velmira {

// An open prepaid package: a Registry row. janCnt uses are left of the
// outCnt bought; miPay is what the customer still owes on it.
struct Package {
    qint64 no = 0;
    QString gono{};
    QString gDate{};  // registration date "YYYY-MM-DD"
    QString gTime{};  // "hh:mm"
    QString gWeek{};
    QString gMonth{};  // "YYYY-MM"
    int code = 0;      // treatment code
    QString clinicName{};
    int outCnt = 0;
    int janCnt = 0;
    QString damdang{};
    Points damdangPay{};
    Won outPay{};  // course price
    Won inPay{};   // paid at registration
    Won miPay{};   // outPay - inPay
    QString payGubun{};

    static const RowBinding<Package>& Binding();
};

}  // namespace velmira
