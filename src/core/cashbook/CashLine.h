#pragma once

#include "core/common/Won.h"
#include "core/db/RowBinding.h"

#include <QString>

namespace velmira {

// One line of the cash book: an Account row. The account code and name are
// copied from the account codes when the line is entered, so a code deleted
// later leaves its lines as they were.
struct CashLine {
    qint64 no = 0;    // identity; 0 for a line not yet saved
    double no2 = 0;   // book order among lines of one day: the No it was saved as
    QString gDate{};  // "YYYY-MM-DD"
    QString gaejungCode{};
    QString gaejungName{};
    QString inOutText{};
    Won inpay{};
    Won outpay{};
    Won janpay{};  // balance after this line, over the whole book

    static const RowBinding<CashLine>& Binding();
};

}  // namespace velmira
