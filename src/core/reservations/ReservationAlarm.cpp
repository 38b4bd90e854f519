#include "core/reservations/ReservationAlarm.h"

#include "core/db/SqlDialect.h"
#include "core/shell/SetupSettings.h"

namespace velmira {

using namespace Qt::StringLiterals;

int ReservationAlarm::LeadMinutes(Dm& dm)
{
    const std::optional<SetupSettings> setup = SetupSettings::Load(dm);
    const int m = setup ? setup->yhour : 0;
    return m == 0 ? 30 : m;
}

bool ReservationAlarm::CheckUpcomingReservations(Dm& dm, const QDateTime& now)
{
    const QDateTime until = now.addSecs(qint64(LeadMinutes(dm)) * 60);
    const QString fromDay = now.date().toString(u"yyyy-MM-dd"_s);
    const QString fromTime = now.time().toString(u"HH:mm"_s);
    const QString toDay = until.date().toString(u"yyyy-MM-dd"_s);
    const QString toTime = until.time().toString(u"HH:mm"_s);
    // Compared as the day and time index compares, so it serves the check.
    const QString day = SqlDialect::NoCase(SqlDialect::Quote(u"YDate"_s));
    const QString time = SqlDialect::NoCase(SqlDialect::Quote(u"YTime"_s));
    QVariant hit;
    if (fromDay == toDay) {
        hit = dm.Scalar(
            u"SELECT 1 FROM \"Yeyak\" WHERE %1 = ? AND %2 >= ? AND %2 < ? "_s.arg(day, time) + SqlDialect::LimitOne(),
            {fromDay, fromTime, toTime});
    } else {
        // The window runs past midnight: the rest of today and the start of the next day.
        hit = dm.Scalar(u"SELECT 1 FROM \"Yeyak\" WHERE (%1 = ? AND %2 >= ?) OR (%1 = ? AND %2 < ?) "_s.arg(day, time) +
                            SqlDialect::LimitOne(),
                        {fromDay, fromTime, toDay, toTime});
    }
    return hit.isValid();
}

}  // namespace velmira
