/*
 * Reads the staff names from the database with one query sorted by number and returns them in that
 * order.
 */
#include "core/analysis/StaffIncentive.h"

#include "core/db/Dm.h"

#include <QSqlQuery>

namespace velmira {

using namespace Qt::StringLiterals;

QStringList StaffIncentive::StaffNames(Dm& dm)
{
    QSqlQuery q = dm.Run(u"SELECT \"Name\" FROM \"Damdang\" ORDER BY \"No\""_s);
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    q.finish();
    return names;
}

}  // namespace velmira
