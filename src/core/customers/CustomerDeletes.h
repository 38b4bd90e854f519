#pragma once

#include "core/db/Dm.h"

namespace velmira {

// Deleting a customer or one row of their history, with the corrections of
// the customer's totals, package counts and stock that go with it. Each
// runs in one transaction: it happens whole or not at all. Rows are named
// by their identity `No`; customerNo is the customer on screen, and a row
// that is not that customer's (another number) is refused with AppError,
// nothing changed.
class CustomerDeletes {
public:
    // The customer and every visit, sale, package and used package under
    // their number. When old data gives another customer the same number,
    // that history is theirs too and stays. After the commit the photo file
    // goes out of the way (CustomerPhoto::Discard) unless another customer
    // shows it. Reservations hold names, not numbers, and stay.
    static void DeleteCustomer(Dm& dm, qint64 customerNo, const QString& imagesDir);

    // A package: the customer's sales and outstanding totals go down by its amounts.
    static void DeletePackage(Dm& dm, qint64 customerNo, qint64 registryNo);

    // A visit line: totals, bonus and outstanding go down; a package use
    // ("선불") gives one session back to every package of that treatment.
    static void DeleteVisit(Dm& dm, qint64 customerNo, qint64 clinicNo);

    // A sale line: totals, bonus and outstanding go down; a product sold
    // goes back into stock.
    static void DeleteSale(Dm& dm, qint64 customerNo, qint64 salesNo);
};

}  // namespace velmira
