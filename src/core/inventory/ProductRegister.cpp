/*
 * Reads and changes the products of the Sangpum table. Searches go through one helper that returns
 * the first matching row or nothing, while Add, Update and Remove each run in their own
 * transaction and announce the changed table. Add and Update check the text lengths before they
 * open it. The column list comes from Product's binding.
 */
#include "core/inventory/ProductRegister.h"

#include "core/common/AppError.h"
#include "core/db/Dm.h"
#include "core/db/RowStore.h"
#include "core/db/SqlBuilder.h"
#include "core/db/SqlDialect.h"

#include <QSqlQuery>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

const QString kTable = u"Sangpum"_s;

const TableDef& Sangpum()
{
    return Product::Binding().Table();
}

// The where text must hold exactly one placeholder, for value. Finishing the query after the first
// row leaves no read open.
std::optional<Product> First(Dm& dm, const QString& where, const QString& tail, const QVariant& value)
{
    QSqlQuery q =
        dm.Run(SqlBuilder::Select(Sangpum(), RowStore<Product>::Fields(Product::Binding()), where, tail), {value});
    if (!q.next())
        return std::nullopt;
    Product p = RowStore<Product>::Read(q);
    q.finish();
    return p;
}

void CheckTexts(const Product& p)
{
    if (p.name.size() > ProductRegister::MaxNameLength)
        throw AppError(u"상품명은 %1자 이내로 입력하십시오."_s.arg(ProductRegister::MaxNameLength));
    if (p.barCode.size() > ProductRegister::MaxBarcodeLength)
        throw AppError(u"바코드는 %1자 이내로 입력하십시오."_s.arg(ProductRegister::MaxBarcodeLength));
}

}  // namespace

// Writes nothing, so the code is only a proposal: two entries opened together can show the same
// one, and Add settles it.
Product ProductRegister::NewEntry(Dm& dm)
{
    Product p;
    p.code = dm.NextCode(kTable, u"Code"_s);
    return p;
}

std::optional<Product> ProductRegister::Load(Dm& dm, int code)
{
    return First(dm, SqlBuilder::Equals(Sangpum(), u"Code"_s), {}, code);
}

void ProductRegister::Add(Dm& dm, Product& entry)
{
    CheckTexts(entry);
    Dm::Transaction t(dm);
    entry.code = dm.NextCode(kTable, u"Code"_s);
    RowStore<Product>::Insert(dm, entry);
    dm.NotifyTableChanged(kTable);
    t.Commit();
}

void ProductRegister::Update(Dm& dm, const Product& entry)
{
    CheckTexts(entry);
    Dm::Transaction t(dm);
    // Looked up inside the transaction, so that a product deleted meanwhile gives an error instead
    // of an update that changes no row.
    if (!Load(dm, entry.code))
        throw AppError(u"수정할 상품이 없습니다. 목록을 다시 확인하십시오."_s);
    const auto& b = Product::Binding();
    QStringList fields;
    QVariantList values;
    for (const auto& c : b.Columns()) {
        // Code is the key in the condition, not a field to set.
        if (c.field->Name() == u"Code"_s)
            continue;
        fields << c.field->Name();
        const QVariant v = RowBinding<Product>::Get(entry, c);
        values << (c.field->type == FieldType::String ? QVariant(v.toString().isNull() ? u""_s : v.toString()) : v);
    }
    // The key goes last because the condition's placeholder follows those of the fields.
    values << entry.code;
    dm.Run(SqlBuilder::Update(Sangpum(), fields, SqlBuilder::Equals(Sangpum(), u"Code"_s)), values);
    dm.NotifyTableChanged(kTable);
    t.Commit();
}

void ProductRegister::Remove(Dm& dm, int code)
{
    Dm::Transaction t(dm);
    dm.Run(SqlBuilder::Delete(Sangpum(), SqlBuilder::Equals(Sangpum(), u"Code"_s)), {code});
    dm.NotifyTableChanged(kTable);
    t.Commit();
}

RowSource ProductRegister::Rows(Order order)
{
    static const RowOrder byCode{"상품코드", {{"Code"}}};
    static const RowOrder byName{"상품명", {{"Name"}}};
    static const RowOrder byBarcode{"바코드", {{"BarCode"}}};
    // Any order other than Name or Barcode falls back to the product code.
    const RowOrder& chosen = order == Order::Name ? byName : order == Order::Barcode ? byBarcode : byCode;
    return RowSource(kTable).OrderBy(chosen);
}

// The comparison and the sort must both ignore case, or the first row would not be the nearest.
// Typing "b" among Apple, Banana and Cola finds Banana; text beyond the last name finds nothing.
// Equal names are settled by the lower code.
std::optional<Product> ProductRegister::NearestByName(Dm& dm, const QString& typed)
{
    const QString name = SqlBuilder::Column(Sangpum(), u"Name"_s);
    const QString order = u"ORDER BY "_s + SqlDialect::OrderNoCase(name) + u", "_s +
                          SqlBuilder::Column(Sangpum(), u"Code"_s) + u' ' + SqlDialect::LimitOne();
    return First(dm, SqlDialect::NoCase(name + u" >= ?"_s), order, typed);
}

std::optional<Product> ProductRegister::FindByBarcode(Dm& dm, const QString& barcode)
{
    const QString column = SqlBuilder::Column(Sangpum(), u"BarCode"_s);
    // Several products may carry the same barcode, so the sort makes the result the same each
    // time.
    return First(dm, column + u" = ?"_s,
                 u"ORDER BY "_s + SqlBuilder::Column(Sangpum(), u"Code"_s) + u' ' + SqlDialect::LimitOne(), barcode);
}

int ProductRegister::Count(Dm& dm)
{
    return dm.Scalar(SqlBuilder::SelectValue(Sangpum(), u"count(*)"_s)).toInt();
}

}  // namespace velmira
