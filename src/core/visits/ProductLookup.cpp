/*
 * Finds products for the visit form in the Sangpum table. The three searches differ in condition
 * and order but share one helper, which runs the query and returns the first row or nothing. The
 * name search and the grid both go by name, so a search result can be located in the list.
 */
#include "core/visits/ProductLookup.h"

#include "core/db/Dm.h"
#include "core/db/RowStore.h"
#include "core/db/SqlBuilder.h"
#include "core/db/SqlDialect.h"

#include <QSqlQuery>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

const TableDef& Sangpum()
{
    return Product::Binding().Table();
}

// Expects exactly one placeholder in where, which value is bound to. It reads the first row
// whatever the query yields, so a condition that can match several rows needs an order in tail to
// make the choice definite.
std::optional<Product> First(Dm& dm, const QString& where, const QString& tail, const QVariant& value)
{
    QSqlQuery q =
        dm.Run(SqlBuilder::Select(Sangpum(), RowStore<Product>::Fields(Product::Binding()), where, tail), {value});
    if (!q.next())
        return std::nullopt;
    Product p = RowStore<Product>::Read(q);
    // The product has been copied out by now, so the statement can be released before its
    // remaining rows are read.
    q.finish();
    return p;
}

// Name order as the by-name index keeps it; the code settles equal names.
QString ByName()
{
    return u"ORDER BY "_s + SqlDialect::OrderNoCase(SqlBuilder::Column(Sangpum(), u"Name"_s)) + u", "_s +
           SqlBuilder::Column(Sangpum(), u"Code"_s);
}

}  // namespace

RowSource ProductLookup::Rows()
{
    static const RowOrder byName{"상품명", {{"Name"}}};
    return RowSource(u"Sangpum"_s).OrderBy(byName);
}

std::optional<Product> ProductLookup::NearestByName(Dm& dm, const QString& typed)
{
    const QString name = SqlBuilder::Column(Sangpum(), u"Name"_s);
    // Condition and order must treat letter case alike, or the first row would not be the nearest
    // name. With "Apple" and "banana" stored, typing "B" finds "banana"; text beyond the last name
    // finds nothing.
    return First(dm, SqlDialect::NoCase(name + u" >= ?"_s), ByName() + u' ' + SqlDialect::LimitOne(), typed);
}

std::optional<Product> ProductLookup::FindByBarcode(Dm& dm, const QString& barcode)
{
    const QString column = SqlBuilder::Column(Sangpum(), u"BarCode"_s);
    // Should several products share a barcode, the one with the lowest code is taken.
    return First(dm, SqlDialect::EqualsNoCase(column),
                 u"ORDER BY "_s + SqlBuilder::Column(Sangpum(), u"Code"_s) + u' ' + SqlDialect::LimitOne(), barcode);
}

std::optional<Product> ProductLookup::Load(Dm& dm, int code)
{
    return First(dm, SqlBuilder::Equals(Sangpum(), u"Code"_s), {}, code);
}

}  // namespace velmira
