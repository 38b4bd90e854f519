/*
 * Runs the SQL behind the working lines in ClinicTemp and SalesTemp and keeps the remaining count
 * (JanCnt) of the Registry rows in step with them. A use is taken by TakeUse before a prepaid line
 * is stored and returned by DeleteTreatmentLine when that line goes. The bulk deletes send
 * treatment lines through that same method, while product lines hold no use and are deleted in one
 * statement. Callers supply the transaction, since a count and its line must change together.
 */
#include "core/visits/VisitLineStore.h"

#include "core/db/Dm.h"
#include "core/db/RowStore.h"
#include "core/db/SqlBuilder.h"
#include "core/visits/Package.h"

#include <QSqlQuery>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// The table comes from the row type's own binding, so statements and row reads name the same one.
const TableDef& ClinicTemp()
{
    return TreatmentLine::Binding().Table();
}
const TableDef& SalesTemp()
{
    return ProductLine::Binding().Table();
}
const TableDef& Registry()
{
    return Package::Binding().Table();
}

// The owner of a line; lines of an older release have none (NULL).
QString OwnerOf(const TableDef& table)
{
    return u"coalesce(%1, '')"_s.arg(SqlBuilder::Column(table, u"Gono"_s));
}

// Rows are copied into a vector before the caller goes on, so it may delete from the same table
// while looping over the result.
template <class Row>
std::vector<Row> ReadAll(Dm& dm, const QString& where = {}, const QVariantList& values = {})
{
    const auto& b = Row::Binding();
    QSqlQuery q = dm.Run(SqlBuilder::Select(b.Table(), RowStore<Row>::Fields(b), where,
                                            u"ORDER BY "_s + SqlBuilder::Column(b.Table(), u"No"_s)),
                         values);
    std::vector<Row> rows = RowStore<Row>::ReadAll(q);
    return rows;
}

}  // namespace

std::vector<TreatmentLine> VisitLineStore::TreatmentLines(Dm& dm)
{
    return ReadAll<TreatmentLine>(dm);
}

std::vector<ProductLine> VisitLineStore::ProductLines(Dm& dm)
{
    return ReadAll<ProductLine>(dm);
}

QStringList VisitLineStore::OtherCustomers(Dm& dm, const QString& gono)
{
    QStringList others;
    for (const TableDef* table : {&ClinicTemp(), &SalesTemp()}) {
        // Without the coalesce in OwnerOf a NULL owner would fail the <> test and its line would
        // be missed.
        QSqlQuery q = dm.Run(u"SELECT %1 FROM %2 WHERE %1 <> ? ORDER BY %3"_s.arg(
                                 OwnerOf(*table), Schema::Quote(table->Name()), SqlBuilder::Column(*table, u"No"_s)),
                             {gono});
        while (q.next()) {
            const QString owner = q.value(0).toString();
            if (!others.contains(owner))
                others << owner;
        }
        q.finish();
    }
    return others;
}

bool VisitLineStore::HasLinesOf(Dm& dm, const QString& gono)
{
    for (const TableDef* table : {&ClinicTemp(), &SalesTemp()}) {
        const QVariant v =
            dm.Scalar(SqlBuilder::SelectValue(*table, u"count(*)"_s, OwnerOf(*table) + u" = ?"_s), {gono});
        if (v.toLongLong() > 0)
            return true;
    }
    return false;
}

bool VisitLineStore::TakeUse(Dm& dm, const QString& gono, qint64 registryNo)
{
    const TableDef& r = Registry();
    const QString jan = SqlBuilder::Column(r, u"JanCnt"_s);
    // The row must match by number and owner and have a use left. With JanCnt 1 the first call
    // leaves 0 and returns true; a second matches no row and returns false.
    QSqlQuery q =
        dm.Run(u"UPDATE %1 SET %2 = %2 - 1 WHERE %3 AND %4 AND %2 >= 1"_s.arg(
                   Schema::Quote(r.Name()), jan, SqlBuilder::Equals(r, u"No"_s), SqlBuilder::Equals(r, u"Gono"_s)),
               {registryNo, gono});
    return q.numRowsAffected() == 1;
}

void VisitLineStore::GiveUseBack(Dm& dm, const TreatmentLine& line)
{
    // The use goes back to the row it was taken from. A package deleted
    // meanwhile has nothing to take it back; a line left by an older release
    // names no row (nor customer), so nothing can be given back for it.
    if (line.registryNo <= 0)
        return;
    const TableDef& r = Registry();
    const QString jan = SqlBuilder::Column(r, u"JanCnt"_s);
    dm.Run(u"UPDATE %1 SET %2 = %2 + 1 WHERE %3"_s.arg(Schema::Quote(r.Name()), jan, SqlBuilder::Equals(r, u"No"_s)),
           {line.registryNo});
}

void VisitLineStore::DeleteTreatmentLine(Dm& dm, const TreatmentLine& line)
{
    // The line must still be in the table: passing one already deleted would raise the package
    // count a second time.
    if (line.gjong == Prepaid)
        GiveUseBack(dm, line);
    dm.Run(SqlBuilder::Delete(ClinicTemp(), SqlBuilder::Equals(ClinicTemp(), u"No"_s)), {line.no});
}

void VisitLineStore::DeleteLinesOf(Dm& dm, const QString& gono)
{
    // Lines go one by one because each prepaid line may point to a different package row.
    for (const TreatmentLine& line : ReadAll<TreatmentLine>(dm, OwnerOf(ClinicTemp()) + u" = ?"_s, {gono}))
        DeleteTreatmentLine(dm, line);
    dm.Run(SqlBuilder::Delete(SalesTemp(), OwnerOf(SalesTemp()) + u" = ?"_s), {gono});
}

void VisitLineStore::DeleteAllLines(Dm& dm)
{
    for (const TreatmentLine& line : TreatmentLines(dm))
        DeleteTreatmentLine(dm, line);
    dm.Run(SqlBuilder::Delete(SalesTemp(), {}));
}

Won VisitLineStore::Sum(Dm& dm, const QString& table, const QString& kind)
{
    const TableDef& t = Schema::Require(table);
    const QString sum = u"sum(%1)"_s.arg(SqlBuilder::Column(t, u"OutPay"_s));
    // Tests for null, not empty: the default argument means no filter, while a non-null empty
    // string would look for lines with an empty Gjong.
    if (kind.isNull())
        return Won::FromStored(dm.Scalar(SqlBuilder::SelectValue(t, sum)));
    return Won::FromStored(dm.Scalar(SqlBuilder::SelectValue(t, sum, SqlBuilder::Equals(t, u"Gjong"_s)), {kind}));
}

}  // namespace velmira
