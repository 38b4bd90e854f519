#pragma once

#include "core/messaging/RecipientList.h"

#include <QString>

namespace velmira {

class Dm;

// The people of the reservations of a period as a recipient list for the
// message form: the reserved name, the telephone as Tel1 and the mobile, in
// the order of the reservation list; the other columns are empty.
class ReservationRecipients {
public:
    // sDate, eDate: "yyyy-MM-dd", both days included.
    static RecipientList Of(Dm& dm, const QString& sDate, const QString& eDate);
};

}  // namespace velmira
