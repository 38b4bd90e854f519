/*
 * Applies the rules for customer numbers before anything reaches the plain store. A new customer
 * is checked and inserted in one transaction. A save first compares the number with the stored
 * row: a changed number hands the whole save to the number change, an unchanged one writes the
 * other fields directly.
 */
#include "core/customers/CustomerRegister.h"

#include "core/common/AppError.h"
#include "core/customers/CustomerNumberChange.h"
#include "core/customers/CustomerStore.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

void WriteFields(Dm& dm, qint64 no, const Customer& edited)
{
    // The number is left to CustomerNumberChange, which calls this inside its own transaction.
    CustomerStore::UpdateAllBut(dm, no, edited, {&Customer::no, &Customer::gono, &Customer::imgpath});
}

}  // namespace

CustomerRegister::Outcome CustomerRegister::Register(Dm& dm, const Customer& customer, qint64* savedNo)
{
    Customer c = customer;
    c.gono = c.gono.trimmed();
    const int size = Customer::Binding().Require(u"Gono"_s).field->size;
    if (c.gono.size() > size)
        throw AppError(u"고객번호는 %1자를 넘을 수 없습니다: %2"_s.arg(size).arg(c.gono));
    // The in-use test and the insert share this transaction. CustomerStore::Insert opens another
    // inside it, so transactions have to nest.
    Dm::Transaction tx(dm);
    if (CustomerStore::NumberInUse(dm, c.gono))
        return Outcome::NumberInUse;
    const qint64 no = CustomerStore::Insert(dm, c);
    tx.Commit();
    // Set only after the commit, so the caller never gets the identity of a row that was not kept.
    if (savedNo)
        *savedNo = no;
    return Outcome::Saved;
}

CustomerRegister::Outcome CustomerRegister::Save(Dm& dm, qint64 no, const Customer& edited, const QString& imagesDir)
{
    const std::optional<Customer> stored = CustomerStore::Load(dm, no);
    if (!stored)
        throw AppError(u"고객 정보를 찾을 수 없습니다."_s);
    if (edited.gono.trimmed() != stored->gono) {
        const auto outcome =
            CustomerNumberChange::Change(dm, no, edited.gono, imagesDir, [&] { WriteFields(dm, no, edited); });
        return outcome == CustomerNumberChange::Outcome::Changed ? Outcome::Saved : Outcome::NumberInUse;
    }
    Dm::Transaction tx(dm);
    WriteFields(dm, no, edited);
    tx.Commit();
    return Outcome::Saved;
}

}  // namespace velmira
