/*
 * Computes, checks and makes EAN-13 barcodes; checking and making both rely on the one check digit
 * function.
 */
#include "core/inventory/ProductBarcode.h"

using namespace Qt::StringLiterals;

namespace velmira {

int Ean13CheckDigit(QStringView twelveDigits)
{
    if (twelveDigits.size() != 12)
        return -1;
    int sum = 0;
    for (qsizetype i = 0; i < twelveDigits.size(); ++i) {
        const char16_t c = twelveDigits.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        sum += (c - u'0') * (i % 2 == 0 ? 1 : 3);
    }
    // The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
    return (10 - sum % 10) % 10;
}

bool IsValidEan13(QStringView barcode)
{
    if (barcode.size() != 13)
        return false;
    const char16_t last = barcode.at(12).unicode();
    // The digit test matters: '/' minus '0' is -1, which would equal the error result.
    return last >= u'0' && last <= u'9' && Ean13CheckDigit(barcode.first(12)) == last - u'0';
}

QString MakeProductBarcode(int code)
{
    if (code < 0 || code > 999'999'999)
        return {};
    const QString twelve = u"880"_s + QString::number(code).rightJustified(9, u'0');
    // Code 1 gives 880000000001, sum 8 + 24 + 3 = 35, check digit 5.
    return twelve + QString::number(Ean13CheckDigit(twelve));
}

}  // namespace velmira
