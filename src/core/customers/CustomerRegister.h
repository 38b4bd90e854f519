#pragma once

#include "core/customers/Customer.h"
#include "core/db/Dm.h"

namespace velmira {

// Storing what the register form ("회원 정보") entered: a new customer, or
// the changes to one. A customer number is never stored twice.
class CustomerRegister {
public:
    enum class Outcome { Saved, NumberInUse };

    // Appends a new customer (automatic or given number) and sets *savedNo.
    // The number is trimmed; one longer than the field is refused with
    // AppError, one that a customer already has gives NumberInUse, and
    // nothing is stored in either case.
    static Outcome Register(Dm& dm, const Customer& customer, qint64* savedNo);

    // Writes the edited customer into row no. When its number differs from
    // the stored one, the save is a number change (CustomerNumberChange):
    // refused when the number is in use, and otherwise carried into the
    // history tables and the photo, all in one transaction with the other
    // fields. The photo name (imgpath) is the photo's own business and is
    // not written here.
    static Outcome Save(Dm& dm, qint64 no, const Customer& edited, const QString& imagesDir);
};

}  // namespace velmira
