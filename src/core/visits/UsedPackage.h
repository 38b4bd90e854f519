#pragma once

#include "core/common/Points.h"
#include "core/common/Won.h"
#include "core/db/RowBinding.h"

#include <QString>

namespace velmira {

// A completed package: a UsedRegistry row. gDate is the day it was retired;
// rDate … rMonth are the registration stamps of the package it was.
struct UsedPackage {
    qint64 no = 0;
    QString gono{};
    QString gDate{};
    QString rDate{};
    QString rTime{};
    QString rWeek{};
    QString rMonth{};
    int code = 0;
    QString clinicName{};
    int outCnt = 0;
    int janCnt = 0;
    QString damdang{};
    Points damdangPay{};
    Won outPay{};
    Won inPay{};
    Won miPay{};
    QString payGubun{};

    static const RowBinding<UsedPackage>& Binding();
};

}  // namespace velmira
