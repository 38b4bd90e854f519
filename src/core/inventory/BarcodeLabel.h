#pragma once

#include "core/db/RowBinding.h"

#include <QString>

namespace velmira {

// One label of the label queue (a Barcode row), in print order by its
// number. A blank label (kept free on a partly used sheet) has the barcode
// BlankBarcode.
struct BarcodeLabel {
    qint64 no = 0;
    QString barcode{};
    QString sangpumName{};
    QString danga{};  // the sale price as a whole-number text

    static const QString BlankBarcode;

    static const RowBinding<BarcodeLabel>& Binding();
};

}  // namespace velmira
