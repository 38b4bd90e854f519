#pragma once

#include "core/db/RowSource.h"
#include "core/reservations/Reservation.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velmira {

class Dm;

// One person of the message list built from the reservations of a period.
struct ReservationRecipient {
    QString name;
    QString tel1;  // the reservation's Tel
    QString handphone;
    QString dmyn;  // always "발송함"
};

// The reservation book: the list of a period and the operations on one
// booking. Every operation runs in one transaction and announces the table.
class ReservationBook {
public:
    static inline const QString TimeMessage = QStringLiteral("예약시간을 정확히 입력하세요.");
    static inline const QString DateMessage = QStringLiteral("예약일을 정확히 입력하세요.");
    static inline const QString GoneMessage = QStringLiteral("이미 취소된 예약입니다. 목록을 다시 확인하십시오.");
    static inline const QString NoRecipientsMessage = QStringLiteral("발송할 명단이 없습니다.");

    // The grid rows of every reservation booked from sDate to eDate
    // ("YYYY-MM-DD", both included, compared as text), by day and time. A
    // start after the end lists nothing.
    static RowSource Find(const QString& sDate, const QString& eDate);
    // The same rows, typed, in the same order.
    static std::vector<Reservation> List(Dm& dm, const QString& sDate, const QString& eDate);

    // A new booking taken and booked today.
    static Reservation NewReservation();
    static std::optional<Reservation> Load(Dm& dm, qint64 no);

    // Checks the booked day and time (AppError with DateMessage or
    // TimeMessage, nothing written), stores the time as "hh:mm" and the
    // weekday of the day, and writes the row. The stored values are put
    // back into reservation; Add returns the new No.
    static qint64 Add(Dm& dm, Reservation& reservation);
    static void Edit(Dm& dm, Reservation& reservation);  // GoneMessage when deleted meanwhile
    static void Cancel(Dm& dm, qint64 no);               // GoneMessage when deleted meanwhile

    // The people booked in the period, for a text message; AppError with
    // NoRecipientsMessage when there is nobody.
    static std::vector<ReservationRecipient> Recipients(Dm& dm, const QString& sDate, const QString& eDate);

    // The treatments of the catalogue by code, the entry dialog's choices.
    static QStringList ClinicNames(Dm& dm);
};

}  // namespace velmira
