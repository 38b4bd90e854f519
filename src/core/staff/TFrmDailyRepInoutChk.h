#pragma once

#include "core/reports/PreparedReport.h"

#include <QDate>

namespace velmira {

class Dm;

// "출 퇴 근   기 록 부": every member's attendance row of one day, with the
// sign-off box. A4 portrait, 10 mm margins.
class TFrmDailyRepInoutChk {
public:
    // Throws AppError("정보가 없습니다.") when the day has no rows.
    static PreparedReport Build(Dm& dm, const QDate& day);
};

}  // namespace velmira
