/*
 * Keeps the suppliers in the Company table. A row is loaded, changed and removed by its No, while
 * Code is the number the ledger rows carry. Add, Update and Remove each run in a transaction of
 * their own and announce the table before committing.
 */
#include "core/inventory/SupplierRegister.h"

#include "core/common/AppError.h"
#include "core/db/Dm.h"
#include "core/db/RowStore.h"
#include "core/db/SqlBuilder.h"
#include "core/db/SqlDialect.h"

#include <QSqlQuery>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

const QString kTable = u"Company"_s;

const TableDef& Table()
{
    return Company::Binding().Table();
}

}  // namespace

Company SupplierRegister::NewEntry(Dm& dm)
{
    Company c;
    // Only a proposal for the form: nothing is stored or reserved, and Add asks for a code again.
    c.code = dm.NextCode(kTable, u"Code"_s);
    return c;
}

std::optional<Company> SupplierRegister::Load(Dm& dm, qint64 no)
{
    return RowStore<Company>::Load(dm, no);
}

std::optional<Company> SupplierRegister::FindByCode(Dm& dm, int code)
{
    // Should several rows share a code, the one with the lowest No is taken.
    QSqlQuery q =
        dm.Run(SqlBuilder::Select(
                   Table(), RowStore<Company>::Fields(Company::Binding()), SqlBuilder::Equals(Table(), u"Code"_s),
                   u"ORDER BY "_s + SqlBuilder::Column(Table(), u"No"_s) + u' ' + SqlDialect::LimitOne()),
               {code});
    if (!q.next())
        return std::nullopt;
    Company c = RowStore<Company>::Read(q);
    // Ends the query once the row has been copied out, so no open result is left behind.
    q.finish();
    return c;
}

void SupplierRegister::Add(Dm& dm, Company& entry)
{
    Dm::Transaction t(dm);
    // Replaces whatever code the entry came with, and the caller sees the final code and No
    // through the reference.
    entry.code = dm.NextCode(kTable, u"Code"_s);
    entry.no = RowStore<Company>::Insert(dm, entry);
    dm.NotifyTableChanged(kTable);
    t.Commit();
}

void SupplierRegister::Update(Dm& dm, const Company& entry)
{
    Dm::Transaction t(dm);
    if (!Load(dm, entry.no))
        throw AppError(u"수정할 거래처가 없습니다. 목록을 다시 확인하십시오."_s);
    // Code is left out because ledger rows refer to the supplier by it; a changed code would cut
    // them off.
    RowStore<Company>::UpdateAllBut(dm, entry.no, entry, {&Company::code});
    dm.NotifyTableChanged(kTable);
    t.Commit();
}

void SupplierRegister::Remove(Dm& dm, qint64 no)
{
    Dm::Transaction t(dm);
    // Ledger rows of the supplier stay, but the report by supplier no longer shows them.
    dm.Run(SqlBuilder::Delete(Table(), SqlBuilder::Equals(Table(), u"No"_s)), {no});
    dm.NotifyTableChanged(kTable);
    t.Commit();
}

RowSource SupplierRegister::Rows()
{
    static const RowOrder byCode{"코드", {{"Code"}}};
    return RowSource(kTable).OrderBy(byCode);
}

int SupplierRegister::Count(Dm& dm)
{
    return dm.Scalar(SqlBuilder::SelectValue(Table(), u"count(*)"_s)).toInt();
}

}  // namespace velmira
