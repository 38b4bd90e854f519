#pragma once

#include "core/reports/PreparedReport.h"

#include <QDate>
#include <QString>

namespace velmira {

class Dm;

// A member's attendance book of the month of a reference date, found by
// the exact name stored in the rows, with the sums of hours.
class TFrmPersonRepInoutChk {
public:
    // name + " " + "MM" + "월 출퇴근 기록부".
    static QString Title(const QString& name, const QDate& reference);
    // Throws AppError("정보가 없습니다.") when there are no rows.
    static PreparedReport Build(Dm& dm, const QDate& reference, const QString& name);
};

}  // namespace velmira
