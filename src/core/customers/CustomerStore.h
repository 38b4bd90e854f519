#pragma once

#include "core/db/Dm.h"

#include <QVariantMap>

namespace velmira {

// Customer rows as field → value maps, keyed by the row identity `No`
// (customer numbers are not unique in the table). Field names are checked
// against the table's definition; texts longer than their field are cut.
class CustomerStore {
public:
    // The fields of a new customer, with the automatic number or the given one.
    static QVariantMap NewCustomer(Dm& dm, const QString& name);
    static QVariantMap NewCustomerWithGono(Dm& dm, const QString& gono);

    // Customer number digits: Setup.ReadEnd, 5 when it cannot be read.
    static int CardNumberLength(Dm& dm);
    // The greatest number (text order) + 1, zero-padded to CardNumberLength.
    // Throws AppError when the greatest number is not a number.
    static QString NextCustomerNumber(Dm& dm);

    static QVariantMap Load(Dm& dm, qint64 no);  // empty when missing
    // A field of a loaded row by name ignoring letter case (columns added
    // by an upgrade may be spelt in another case).
    static QVariant Field(const QVariantMap& row, const QString& field);
    static qint64 Insert(Dm& dm, const QVariantMap& fields);
    static void Update(Dm& dm, qint64 no, const QVariantMap& fields);
    static qint64 Count(Dm& dm);

    // Rows whose name is exactly this (ignoring letter case).
    static bool NameExists(Dm& dm, const QString& name);
    static qint64 FindByGono(Dm& dm, const QString& gono);  // 0 when none
};

}  // namespace velmira
