#pragma once

#include "core/reports/PreparedReport.h"

#include <QDate>
#include <QString>

namespace velmira {

class Dm;

// The printed list of the reservations of a period: A4 portrait, one line
// per booking in the list's order, and the number of people at the end.
class TFrmRepYeyak {
public:
    // "(0301~0331) 일  예약자 명단" for 1 to 31 March.
    static QString Title(const QDate& from, const QDate& to);
    static PreparedReport Build(Dm& dm, const QDate& from, const QDate& to);
};

}  // namespace velmira
