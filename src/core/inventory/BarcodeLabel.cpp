/*
 * Ties the members of a label to the columns of the Barcode table, for both the queue that writes
 * labels and the sheet that reads them.
 */
#include "core/inventory/BarcodeLabel.h"

namespace velmira {

const QString BarcodeLabel::BlankBarcode = QStringLiteral("0");

const RowBinding<BarcodeLabel>& BarcodeLabel::Binding()
{
    // Built on the first call and shared by later ones.
    static const RowBinding<BarcodeLabel> binding("Barcode", {
                                                                 {"No", &BarcodeLabel::no},
                                                                 {"Barcode", &BarcodeLabel::barcode},
                                                                 {"SangpumName", &BarcodeLabel::sangpumName},
                                                                 {"Danga", &BarcodeLabel::danga},
                                                             });
    return binding;
}

}  // namespace velmira
