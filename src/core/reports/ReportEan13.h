#pragma once

#include "core/reports/LaidOutReport.h"

#include <QRectF>
#include <QString>

#include <vector>

namespace velmira {

class ReportFonts;

// An EAN-13 symbol laid out as rectangles and texts: zint encodes the
// digits and gives its vector drawing (bars, quiet zones, the digits'
// places); the bars become filled boxes and the digits ordinary report text,
// so they print on a PDF and a printer alike and a text reader finds them.
class ReportEan13 {
public:
    // Narrower bars than this do not scan reliably from a label printer.
    static constexpr double MinModuleMm = 0.25;
    // Modules across the whole symbol: 95 of bars, 11 of quiet zone on the
    // left and 7 on the right.
    static constexpr int SymbolModules = 113;

    // True for thirteen ASCII digits whose last is their check digit: the
    // only texts that get bars.
    static bool Encodable(const QString& digits);

    // Adds the symbol of digits to out, fitted into box (mm): the module as
    // wide as the box allows but never under MinModuleMm, the symbol centred
    // across the box, the bars stretched down to leave room for the digits
    // at the box's foot. Adds nothing and returns false when the digits are
    // not Encodable or zint refuses them.
    static bool Place(const QRectF& box, const QString& digits, const ReportFonts& fonts, std::vector<PlacedItem>& out);
};

}  // namespace velmira
