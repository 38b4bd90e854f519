/*
 * Checks a typed time of day and rewrites it with two-digit hours and minutes.
 */
#include "core/reservations/ReservationTime.h"

namespace velmira {

using namespace Qt::StringLiterals;

std::optional<QString> ReservationTime::Normalise(const QString& typed)
{
    if (typed.size() != 5 || typed.at(2) != QChar(u':'))
        return std::nullopt;
    // Tested against ASCII digits because digitValue also accepts the digits of other scripts.
    auto digit = [&typed](int i) { return typed.at(i).unicode() >= '0' && typed.at(i).unicode() <= '9'; };
    const bool firstBlank = typed.at(0) == QChar(u' ') || typed.at(0) == QChar(u'_');
    if (!(digit(0) || firstBlank) || !digit(1) || !digit(3) || !digit(4))
        return std::nullopt;
    // " 9:30" gives 0 + 9 and 30, written as "09:30"; "24:00" passes the digit test and fails the
    // range test.
    const int hour = (firstBlank ? 0 : typed.at(0).digitValue() * 10) + typed.at(1).digitValue();
    const int minute = typed.at(3).digitValue() * 10 + typed.at(4).digitValue();
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return u"%1:%2"_s.arg(hour, 2, 10, QChar(u'0')).arg(minute, 2, 10, QChar(u'0'));
}

}  // namespace velmira
