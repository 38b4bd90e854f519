#pragma once

#include "core/reports/PreparedReport.h"

#include <QDate>
#include <QString>

namespace velmira {

class Dm;

// The month's working and overtime hours per member (code and name), with
// their totals.
class TFrmSumRepInoutChk {
public:
    // "디자인너별 " + "MM" + "월 근무 합계표".
    static QString Title(const QDate& reference);
    // Throws AppError("정보가 없습니다.") when the month has no rows.
    static PreparedReport Build(Dm& dm, const QDate& reference);
};

}  // namespace velmira
