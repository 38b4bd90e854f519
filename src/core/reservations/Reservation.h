#pragma once

#include "core/db/RowBinding.h"

#include <QString>

namespace velmira {

// One booking: a Yeyak row. It is not tied to a customer number; the name
// and phones are copied in, so walk-in names can be booked too.
struct Reservation {
    qint64 no = 0;  // 0 for one not yet added
    QString name{};
    QString tel{};
    QString handphone{};
    QString gDate{};  // day the booking was taken, "YYYY-MM-DD"
    QString clinicName{};
    QString damdang{};
    QString yDate{};  // booked day "YYYY-MM-DD"
    QString yTime{};  // booked time "hh:mm"
    QString yWeek{};  // weekday letter of yDate
    QString bigo{};

    static const RowBinding<Reservation>& Binding();
};

}  // namespace velmira
