#pragma once

#include "core/reports/PreparedReport.h"

#include <QString>

#include <array>

namespace velmira {

class Dm;

// The barcode label sheet: A4 with 5 × 13 labels, filled row by row from
// the label queue. Each label shows the product name, the EAN-13 symbol of
// its barcode and "가격 : " with the price; a blank label shows nothing.
class BarcodeLabelSheet {
public:
    static constexpr double MarginLeftMm = 5;
    static constexpr double MarginRightMm = 2;
    static constexpr double MarginTopMm = 12;
    static constexpr double MarginBottomMm = 8;
    static constexpr std::array<double, 5> ColumnsMm{0, 40.6, 81.2, 121.8, 162.4};
    static constexpr double LabelWidthMm = 40.6;
    // The sheet's rows are 80.126 units of 1/96 inch apart (21.2 mm).
    static constexpr double RowPitchMm = 80.126 / 96 * 25.4;
    static constexpr int LabelsPerSheet = 65;

    // Which barcodes get bars: thirteen digits with their check digit. Any
    // other text (a typed code is not checked) prints as text, since bars
    // must never stand for other digits than the stored ones.
    static bool GetsBars(const QString& barcode);

    // The sheet's layout over rows with the fields Barcode, SangpumName and
    // Danga.
    static ReportDefinition Definition();
    // The sheet of the label queue as it stands, in queue order.
    static PreparedReport Build(Dm& dm);
};

}  // namespace velmira
