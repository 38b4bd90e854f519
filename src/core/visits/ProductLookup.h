#pragma once

#include "core/db/RowSource.h"
#include "core/inventory/Product.h"

#include <QString>

#include <optional>

namespace velmira {

class Dm;

// The product grid and search of the visit form.
class ProductLookup {
public:
    // Every product, ordered by name (the order the by-name search moves in).
    static RowSource Rows();
    // The first product whose name is not lower than typed (ignoring letter case).
    static std::optional<Product> NearestByName(Dm& dm, const QString& typed);
    // The product with exactly this barcode.
    static std::optional<Product> FindByBarcode(Dm& dm, const QString& barcode);
    static std::optional<Product> Load(Dm& dm, int code);
};

}  // namespace velmira
