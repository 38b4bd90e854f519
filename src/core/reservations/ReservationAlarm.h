#pragma once

#include "core/db/Dm.h"

#include <QDateTime>

namespace velmira {

// Whether a reservation falls due within the lead time (Setup.yhour
// minutes, 30 when 0): booked at or after now and before now + lead.
class ReservationAlarm {
public:
    static int LeadMinutes(Dm& dm);
    static bool CheckUpcomingReservations(Dm& dm, const QDateTime& now);
};

}  // namespace velmira
