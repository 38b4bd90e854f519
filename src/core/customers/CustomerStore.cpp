/*
 * Reads and writes customer rows through RowStore and adds the change notices. Each write runs in
 * a transaction that also announces the changed table and the customer's number; when a caller
 * already has one open, as CustomerRegister does, it runs inside that. New customers are only
 * filled in as values here, and nothing is stored or reserved until they are inserted. The lookups
 * compare names and numbers without regard to letter case.
 */
#include "core/customers/CustomerStore.h"

#include "core/common/Clock.h"
#include "core/db/SqlBuilder.h"
#include "core/db/SqlDialect.h"
#include "core/shell/SetupSettings.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

const TableDef& Gomast()
{
    return Customer::Binding().Table();
}

Customer Defaults(const QString& gono, const QString& name)
{
    // Read once, so the first and last visit cannot fall on different days around midnight.
    const QString today = Clock::Today().toString(u"yyyy-MM-dd"_s);
    Customer c;
    c.gono = gono;
    c.name = name;
    c.incount = 1;
    c.firstDate = today;
    c.lastDate = today;
    c.dmto = u"자택"_s;
    c.dmyn = u"발송함"_s;
    c.birthDay = Customer::EmptyDate;
    c.marryDay = Customer::EmptyDate;
    return c;
}

}  // namespace

int CustomerStore::CardNumberLength(Dm& dm)
{
    const std::optional<SetupSettings> setup = SetupSettings::Load(dm);
    const double d = setup ? setup->readEnd : 0;
    // The setting is a floating-point value, so it must be whole and from 1 to 16: 7 is used as 7,
    // while 4.5, 0 or a missing setup gives 5. The range is tested first so that the cast to int
    // fits.
    if (d < 1 || d > 16 || d != double(int(d)))
        return 5;
    return int(d);
}

// Only reads, so two callers asking before either inserts get the same number; the in-use test in
// CustomerRegister::Register settles that.
QString CustomerStore::NextCustomerNumber(Dm& dm)
{
    const int n = CardNumberLength(dm);
    const QString gono = SqlBuilder::Column(Gomast(), u"Gono"_s);
    const QVariant greatest = dm.Scalar(SqlBuilder::SelectValue(
        Gomast(), u"max(%1)"_s.arg(SqlDialect::AsWholeNumber(gono)), SqlDialect::IsAllDigits(gono)));
    // max() is null when no number is all digits, and numbering then starts at 1 ("00001" with
    // length 5). After 99999 comes "100000", since padding never shortens.
    const qint64 k = greatest.isNull() ? 1 : greatest.toLongLong() + 1;
    return QString::number(k).rightJustified(n, QLatin1Char('0'));
}

Customer CustomerStore::NewCustomer(Dm& dm, const QString& name)
{
    return Defaults(NextCustomerNumber(dm), name);
}

Customer CustomerStore::NewCustomerWithGono(Dm&, const QString& gono)
{
    return Defaults(gono, QString());
}

std::optional<Customer> CustomerStore::Load(Dm& dm, qint64 no)
{
    return RowStore<Customer>::Load(dm, no);
}

qint64 CustomerStore::Insert(Dm& dm, const Customer& customer)
{
    Dm::Transaction tx(dm);
    const qint64 no = RowStore<Customer>::Insert(dm, customer);
    dm.NotifyTableChanged(Gomast().Name());
    dm.NotifyCustomerChanged(customer.gono);
    tx.Commit();
    return no;
}

namespace {

// Writes, then tells everyone showing the customer, in one transaction.
template <class Write>
void Written(Dm& dm, qint64 no, Write write)
{
    Dm::Transaction tx(dm);
    write();
    dm.NotifyTableChanged(Gomast().Name());
    // The number is read back from the row because the customer passed to Update may hold a gono
    // that was not among the written members. If the row does not exist, only the table notice
    // goes out.
    if (const std::optional<Customer> stored = RowStore<Customer>::Load(dm, no))
        dm.NotifyCustomerChanged(stored->gono);
    tx.Commit();
}

}  // namespace

void CustomerStore::Update(Dm& dm, qint64 no, const Customer& customer, std::initializer_list<Member> members)
{
    Written(dm, no, [&] { RowStore<Customer>::Update(dm, no, customer, members); });
}

void CustomerStore::UpdateAllBut(Dm& dm, qint64 no, const Customer& customer, std::initializer_list<Member> skipped)
{
    Written(dm, no, [&] { RowStore<Customer>::UpdateAllBut(dm, no, customer, skipped); });
}

qint64 CustomerStore::Count(Dm& dm)
{
    return dm.Scalar(SqlBuilder::SelectValue(Gomast(), u"count(*)"_s)).toLongLong();
}

bool CustomerStore::NameExists(Dm& dm, const QString& name)
{
    return dm
        .Scalar(
            SqlBuilder::Select(Gomast(), {u"No"_s}, SqlDialect::EqualsNoCase(SqlBuilder::Column(Gomast(), u"Name"_s)),
                               SqlDialect::LimitOne()),
            {name})
        .isValid();
}

qint64 CustomerStore::FindByGono(Dm& dm, const QString& gono)
{
    const QString column = SqlBuilder::Column(Gomast(), u"Gono"_s);
    // Numbers that differ only in case sort as equal, so among duplicates the lowest No wins and
    // repeated lookups give the same customer.
    const QVariant v =
        dm.Scalar(SqlBuilder::Select(Gomast(), {u"No"_s}, SqlDialect::EqualsNoCase(column),
                                     u"ORDER BY "_s + SqlDialect::OrderNoCase(column) + u", "_s +
                                         SqlBuilder::Column(Gomast(), u"No"_s) + u' ' + SqlDialect::LimitOne()),
                  {gono});
    return v.isValid() ? v.toLongLong() : 0;
}

bool CustomerStore::NumberInUse(Dm& dm, const QString& gono, qint64 exceptNo)
{
    // The values are bound in the order of the placeholders, number first and then exceptNo. The
    // default 0 excludes nobody, as 0 stands for "no customer" in FindByGono too.
    const QString where = SqlDialect::EqualsNoCase(SqlBuilder::Column(Gomast(), u"Gono"_s)) + u" AND "_s +
                          SqlBuilder::Column(Gomast(), u"No"_s) + u" <> ?"_s;
    return dm.Scalar(SqlBuilder::Select(Gomast(), {u"No"_s}, where, SqlDialect::LimitOne()), {gono, exceptNo})
        .isValid();
}

}  // namespace velmira
