#pragma once

#include <QString>
#include <QStringView>

namespace velmira {

// EAN-13 check digit of twelve digits: weight 1 for the 1st, 3rd, … digit and
// 3 for the 2nd, 4th, …; the digit that brings the weighted sum to a multiple
// of ten. Returns -1 for anything that is not exactly twelve ASCII digits.
int Ean13CheckDigit(QStringView twelveDigits);

// True for thirteen ASCII digits whose last digit is their check digit.
bool IsValidEan13(QStringView barcode);

// The barcode the shop gives a product that has none: "880", the code in
// nine digits, then the check digit. Empty for a code that does not fit in
// nine digits or is negative.
QString MakeProductBarcode(int code);

}  // namespace velmira
