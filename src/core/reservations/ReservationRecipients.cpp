/*
 * Builds the query that presents the bookings of a period in the columns of a RecipientList.
 */
#include "core/reservations/ReservationRecipients.h"

#include "core/db/SqlDialect.h"

using namespace Qt::StringLiterals;

namespace velmira {

RecipientList ReservationRecipients::Of(Dm& dm, const QString& sDate, const QString& eDate)
{
    const auto q = [](const QString& name) { return SqlDialect::Quote(name); };
    QStringList columns;
    for (const QString& column : RecipientList::Columns()) {
        // A column without a source here still appears, as an empty text, so the result has each
        // column that RecipientList names.
        QString source = u"''"_s;
        if (column == u"Name"_s)
            source = q(u"Name"_s);
        else if (column == u"Tel1"_s)
            source = q(u"Tel"_s);
        else if (column == u"HandPhone"_s)
            source = q(u"Handphone"_s);
        else if (column == u"Dmto"_s)
            source = u"?"_s;
        columns << source + u" AS "_s + q(column);
    }
    const QString day = SqlDialect::NoCase(q(u"YDate"_s));
    // Values are bound in the order the placeholders stand in the text: the Dmto mark in the
    // column list first, then the two days of BETWEEN.
    const QString sql = u"SELECT %1 FROM %2 WHERE %3 BETWEEN ? AND ? ORDER BY %4, %5, %6"_s.arg(
        columns.join(u", "_s), q(u"Yeyak"_s), day, SqlDialect::OrderNoCase(q(u"YDate"_s)),
        SqlDialect::OrderNoCase(q(u"YTime"_s)), q(u"No"_s));
    // Everyone on the list is marked as sent to, as the reservation list does.
    return RecipientList(dm, sql, {u"발송함"_s, sDate, eDate});
}

}  // namespace velmira
