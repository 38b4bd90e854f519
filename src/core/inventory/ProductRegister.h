#pragma once

#include "core/db/RowSource.h"
#include "core/inventory/Product.h"

#include <QString>

#include <optional>

namespace velmira {

class Dm;

// The product register: new codes, changes, deletes and the orders and
// searches of its grid. Ledger rows copy what they need of a product, so a
// change or a delete here never touches rows already written.
class ProductRegister {
public:
    // The orders of the popup "자료 정렬": "상품코드", "상품명", "바코드".
    enum class Order { Code, Name, Barcode };

    static constexpr int MaxBarcodeLength = 15;
    static constexpr int MaxNameLength = 40;

    // A new product: the next code, label printing off, every number 0.
    static Product NewEntry(Dm& dm);
    static std::optional<Product> Load(Dm& dm, int code);
    // Appends the product. Its code is read again just before the row is
    // written (largest code + 1) and put back into entry.
    static void Add(Dm& dm, Product& entry);
    // Writes every field but the code; stock may be corrected here.
    static void Update(Dm& dm, const Product& entry);
    // Deletes the product; ledger rows naming it stay.
    static void Remove(Dm& dm, int code);

    static RowSource Rows(Order order = Order::Code);
    // The first product whose name is not lower than typed (ignoring case).
    static std::optional<Product> NearestByName(Dm& dm, const QString& typed);
    // The first product (lowest code) with exactly this barcode.
    static std::optional<Product> FindByBarcode(Dm& dm, const QString& barcode);
    static int Count(Dm& dm);
};

}  // namespace velmira
