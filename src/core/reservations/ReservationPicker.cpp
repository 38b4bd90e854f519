/*
 * Supplies the customer picker of a booking and copies the choice into it. One query lists
 * customers by part of their name, a second lists the packages stored under a customer's Gono, and
 * the last step moves the chosen values into a Reservation. The reservation is changed in memory;
 * writing it is left to the caller.
 */
#include "core/reservations/ReservationPicker.h"

#include "core/db/Dm.h"
#include "core/db/Schema.h"
#include "core/db/SqlBuilder.h"
#include "core/db/SqlDialect.h"
#include "core/reservations/Reservation.h"

namespace velmira {

using namespace Qt::StringLiterals;

std::vector<PickerCustomer> ReservationPicker::Customers(Dm& dm, const QString& nameText)
{
    const TableDef& gomast = Schema::Require(u"Gomast"_s);
    const QString name = SqlBuilder::Column(gomast, u"Name"_s);
    // The condition and the value list must switch together: an empty text gives neither, any
    // other text gives one placeholder and one value. The text is bound, not spliced into the SQL.
    const QString where = nameText.isEmpty() ? QString() : SqlDialect::Contains(name, u"?"_s);
    const QVariantList values = nameText.isEmpty() ? QVariantList{} : QVariantList{nameText};
    // The loop below reads the columns by position, so their order must stay that of
    // PickerCustomer's fields. Gono decides the order among customers of the same name.
    QSqlQuery q = dm.Run(SqlBuilder::Select(gomast, {u"No"_s, u"Gono"_s, u"Name"_s, u"Tel1"_s, u"Handphone"_s}, where,
                                            u"ORDER BY "_s + SqlDialect::OrderNoCase(name) + u", "_s +
                                                SqlDialect::OrderNoCase(SqlBuilder::Column(gomast, u"Gono"_s))),
                         values);
    std::vector<PickerCustomer> rows;
    while (q.next())
        rows.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                        q.value(4).toString()});
    q.finish();
    return rows;
}

std::vector<PickerPackage> ReservationPicker::Packages(Dm& dm, const QString& gono)
{
    const TableDef& registry = Schema::Require(u"Registry"_s);
    QSqlQuery q = dm.Run(SqlBuilder::Select(registry, {u"ClinicName"_s, u"JanCnt"_s, u"Damdang"_s},
                                            SqlDialect::EqualsNoCase(SqlBuilder::Column(registry, u"Gono"_s)),
                                            u"ORDER BY "_s + SqlBuilder::Column(registry, u"No"_s)),
                         {gono});
    std::vector<PickerPackage> rows;
    while (q.next())
        rows.push_back({q.value(0).toString(), q.value(1).toInt(), q.value(2).toString()});
    q.finish();
    return rows;
}

// A null pointer leaves its fields as they were, so for a customer without a package the
// reservation keeps the treatment and staff it already had.
void ReservationPicker::Take(Reservation& reservation, const PickerCustomer* customer, const PickerPackage* package)
{
    if (package) {
        reservation.clinicName = package->clinicName;
        reservation.damdang = package->damdang;
    }
    if (customer) {
        reservation.name = customer->name;
        reservation.tel = customer->tel1;
        reservation.handphone = customer->handphone;
    }
}

}  // namespace velmira
