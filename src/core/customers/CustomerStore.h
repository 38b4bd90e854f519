#pragma once

#include "core/customers/Customer.h"
#include "core/db/Dm.h"
#include "core/db/RowStore.h"

#include <optional>

namespace velmira {

// Customer rows (Gomast) as Customer values, keyed by the row identity
// `No` (old data may hold a customer number twice). The plain store: it
// checks no rules; registering and saving a customer go through
// CustomerRegister, which refuses a number already in use.
class CustomerStore {
public:
    using Member = RowStore<Customer>::Member;

    // A new customer's starting values, with the automatic number or the
    // given one: one visit, nothing owed, registered and last seen today,
    // mail to the home address, empty dates.
    static Customer NewCustomer(Dm& dm, const QString& name);
    static Customer NewCustomerWithGono(Dm& dm, const QString& gono);

    // Customer number digits: Setup.ReadEnd, 5 when it cannot be read.
    static int CardNumberLength(Dm& dm);
    // One more than the greatest of the all-digit numbers, compared as
    // numbers (so "00012" and "100000" count as 12 and 100000 whatever their
    // length), zero-padded to CardNumberLength; a longer number is written
    // in full. Numbers with other characters are ignored. Being greater than
    // every number in use, it is never one of them.
    static QString NextCustomerNumber(Dm& dm);

    static std::optional<Customer> Load(Dm& dm, qint64 no);
    // Appends the customer as given (its `no` is ignored) and returns the
    // new identity.
    static qint64 Insert(Dm& dm, const Customer& customer);
    // Writes the chosen members of the customer into row no.
    static void Update(Dm& dm, qint64 no, const Customer& customer, std::initializer_list<Member> members);
    // Writes every member but the identity and the skipped ones.
    static void UpdateAllBut(Dm& dm, qint64 no, const Customer& customer, std::initializer_list<Member> skipped);
    static qint64 Count(Dm& dm);

    // Rows whose name is exactly this (ignoring letter case).
    static bool NameExists(Dm& dm, const QString& name);
    static qint64 FindByGono(Dm& dm, const QString& gono);  // 0 when none
    // Another customer than exceptNo already has this number (ignoring case).
    static bool NumberInUse(Dm& dm, const QString& gono, qint64 exceptNo = 0);
};

}  // namespace velmira
