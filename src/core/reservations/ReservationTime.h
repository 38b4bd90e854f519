#pragma once

#include <QString>

#include <optional>

namespace velmira {

// The booked time as the time box gives it: five characters "hh:mm" where
// the first hour digit may be left blank (" 9:30"); "_" counts as a blank.
class ReservationTime {
public:
    // "hh:mm" with a two-digit hour (" 9:30" → "09:30"), or nothing when a
    // required place is blank or the time does not exist (hour above 23,
    // minutes above 59). A one-digit hour is padded because the list's
    // order and the alarm compare times as text.
    static std::optional<QString> Normalise(const QString& typed);
};

}  // namespace velmira
