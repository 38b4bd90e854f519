/*
 * Deletes a customer with the history, or a single history row whose effect on the customer's
 * totals, package counts or stock is taken back. Each public method loads the customer inside a
 * transaction and commits after its last database change, so an exception on the way skips the
 * commit. The methods for single rows call RowOf before they change anything, because it checks
 * that the row belongs to the customer.
 */
#include "core/customers/CustomerDeletes.h"

#include "core/common/AppError.h"
#include "core/customers/CustomerPhoto.h"
#include "core/customers/CustomerStore.h"
#include "core/db/SqlBuilder.h"
#include "core/db/SqlDialect.h"

#include <QSqlRecord>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

constexpr const char* kHistoryTables[] = {"Clinic", "Sales", "Registry", "UsedRegistry"};

Customer CustomerOf(Dm& dm, qint64 customerNo)
{
    std::optional<Customer> c = CustomerStore::Load(dm, customerNo);
    if (!c)
        throw AppError(u"고객 정보를 찾을 수 없습니다."_s);
    return *c;
}

// The amounts of one history row, checked to be the customer's.
struct HistoryRow {
    QSqlRecord record;
    Won OutPay() const { return Won::FromStored(record.value(u"OutPay"_s)); }
    Won MiPay() const { return Won::FromStored(record.value(u"MiPay"_s)); }
    Points Bonus() const { return Points::FromStored(record.value(u"BonusPoint"_s)); }
};

// fields must name every column the caller reads later: an OutPay or MiPay left out would be
// missing from the record and read as 0. Gono is added here for the ownership check.
HistoryRow RowOf(Dm& dm, const Customer& customer, const QString& tableName, qint64 no, const QStringList& fields)
{
    const TableDef& table = Schema::Require(tableName);
    QSqlQuery q =
        dm.Run(SqlBuilder::Select(table, QStringList{u"Gono"_s} + fields, SqlBuilder::Equals(table, u"No"_s)), {no});
    if (!q.next())
        throw AppError(u"삭제할 내역을 찾을 수 없습니다."_s);
    HistoryRow row{q.record()};
    // The record is a copy, so the query can be released before the caller's updates run.
    q.finish();
    if (row.record.value(u"Gono"_s).toString().compare(customer.gono, Qt::CaseInsensitive) != 0)
        throw AppError(u"선택한 내역은 이 고객(%1)의 것이 아닙니다. 아무것도 지우지 않았습니다."_s.arg(customer.gono));
    return row;
}

void DeleteRow(Dm& dm, const QString& tableName, qint64 no)
{
    const TableDef& table = Schema::Require(tableName);
    dm.Run(SqlBuilder::Delete(table, SqlBuilder::Equals(table, u"No"_s)), {no});
    dm.NotifyTableChanged(table.Name());
}

// customer must be freshly loaded in the same transaction, since the new totals are computed from
// it and not in SQL. It is passed by value, so the caller's copy keeps the old amounts.
void LowerTotals(Dm& dm, Customer customer, Won outPay, Points bonus, Won miPay)
{
    customer.outpay -= outPay;
    customer.bonusJanPay -= bonus;
    customer.miPay -= miPay;
    CustomerStore::Update(dm, customer.no, customer, {&Customer::outpay, &Customer::bonusJanPay, &Customer::miPay});
}

// count + 1 in every row of table matching where (a count kept in a column).
void AddOne(Dm& dm, const TableDef& table, const QString& field, const QString& where, const QVariantList& values)
{
    // Only where may contain placeholders, and values must follow their order. A NULL count is
    // taken as 0 and becomes 1; NULL + 1 would stay NULL.
    const QString column = SqlBuilder::Column(table, field);
    const QSqlQuery q = dm.Run(u"UPDATE %1 SET %2 = %3 + 1 WHERE %4"_s.arg(SqlDialect::Quote(table.Name()), column,
                                                                           SqlDialect::ZeroIfNull(column), where),
                               values);
    // No matching row is not an error; there is just nothing to report.
    if (q.numRowsAffected() > 0)
        dm.NotifyTableChanged(table.Name());
}

}  // namespace

void CustomerDeletes::DeleteCustomer(Dm& dm, qint64 customerNo, const QString& imagesDir)
{
    Dm::Transaction tx(dm);
    const Customer customer = CustomerOf(dm, customerNo);
    // History rows refer to the customer number, which old data can hold more than once. They stay
    // while NumberInUse reports the number as taken, or another customer would lose them.
    if (!CustomerStore::NumberInUse(dm, customer.gono, customerNo)) {
        for (const char* name : kHistoryTables) {
            const TableDef& table = Schema::Require(QString::fromLatin1(name));
            dm.Run(SqlBuilder::Delete(table, SqlDialect::EqualsNoCase(SqlBuilder::Column(table, u"Gono"_s))),
                   {customer.gono});
            dm.NotifyTableChanged(table.Name());
        }
    }
    DeleteRow(dm, u"Gomast"_s, customerNo);
    dm.NotifyCustomerChanged(customer.gono);
    const QString photo = CustomerPhoto::PhotoFile(imagesDir, customer.imgpath);
    // Asked after DeleteRow, so the row just deleted no longer counts as an owner of the photo.
    const bool photoShared = !photo.isEmpty() && CustomerPhoto::BelongsToACustomer(dm, customer.imgpath.trimmed());
    tx.Commit();
    // The file goes only after the commit, because a rollback could not bring it back.
    if (!photo.isEmpty() && !photoShared)
        CustomerPhoto::Discard(imagesDir, photo);
}

void CustomerDeletes::DeletePackage(Dm& dm, qint64 customerNo, qint64 registryNo)
{
    Dm::Transaction tx(dm);
    const Customer customer = CustomerOf(dm, customerNo);
    const HistoryRow row = RowOf(dm, customer, u"Registry"_s, registryNo, {u"OutPay"_s, u"MiPay"_s});
    // No bonus is read from a Registry row, so an empty Points is passed.
    LowerTotals(dm, customer, row.OutPay(), Points(), row.MiPay());
    DeleteRow(dm, u"Registry"_s, registryNo);
    tx.Commit();
}

void CustomerDeletes::DeleteVisit(Dm& dm, qint64 customerNo, qint64 clinicNo)
{
    Dm::Transaction tx(dm);
    const Customer customer = CustomerOf(dm, customerNo);
    const HistoryRow row =
        RowOf(dm, customer, u"Clinic"_s, clinicNo, {u"OutPay"_s, u"MiPay"_s, u"BonusPoint"_s, u"Gjong"_s, u"Code"_s});
    LowerTotals(dm, customer, row.OutPay(), row.Bonus(), row.MiPay());
    // A "선불" visit gives one use back to JanCnt of this customer's package with the same code.
    if (row.record.value(u"Gjong"_s).toString() == u"선불"_s) {
        // The visit line keeps the treatment code as text, the package as a number.
        bool ok = false;
        const int code = row.record.value(u"Code"_s).toString().trimmed().toInt(&ok);
        // A code that is not a number skips the package count, but the visit is still deleted.
        if (ok) {
            const TableDef& registry = Schema::Require(u"Registry"_s);
            AddOne(dm, registry, u"JanCnt"_s,
                   SqlDialect::EqualsNoCase(SqlBuilder::Column(registry, u"Gono"_s)) + u" AND "_s +
                       SqlBuilder::Equals(registry, u"Code"_s),
                   {customer.gono, code});
        }
    }
    DeleteRow(dm, u"Clinic"_s, clinicNo);
    tx.Commit();
}

void CustomerDeletes::DeleteSale(Dm& dm, qint64 customerNo, qint64 salesNo)
{
    Dm::Transaction tx(dm);
    const Customer customer = CustomerOf(dm, customerNo);
    const HistoryRow row =
        RowOf(dm, customer, u"Sales"_s, salesNo, {u"OutPay"_s, u"MiPay"_s, u"BonusPoint"_s, u"Code"_s});
    const QVariant code = row.record.value(u"Code"_s);
    // A sale with a code puts one unit back into Jaego; with a NULL code there is no product to
    // look for, and only the totals and the row change.
    if (!code.isNull()) {
        const TableDef& sangpum = Schema::Require(u"Sangpum"_s);
        AddOne(dm, sangpum, u"Jaego"_s, SqlBuilder::Equals(sangpum, u"Code"_s), {code});
    }
    LowerTotals(dm, customer, row.OutPay(), row.Bonus(), row.MiPay());
    DeleteRow(dm, u"Sales"_s, salesNo);
    tx.Commit();
}

}  // namespace velmira
