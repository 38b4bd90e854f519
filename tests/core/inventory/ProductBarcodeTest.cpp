/*
 * Checks the EAN-13 functions: the check digit of twelve digits, the barcode made from a product
 * number, and the test of a finished code. The made barcodes end in the digits that the first
 * table expects.
 */
#include "core/inventory/ProductBarcode.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmira {
namespace {

TEST(ProductBarcodeTest, CheckDigitOfTwelveDigits)
{
    struct Case {
        QString digits;
        int check;
    };
    // Weights 1 and 3 alternate from the left: 880000000001 gives 8 + 24 + 3 = 35, and 5 more
    // reach 40. Input that is not twelve ASCII digits gives -1.
    const Case cases[] = {
        {u"880000000001"_s, 5},  // product 1
        {u"880000000123"_s, 4},  // product 123
        {u"880000000006"_s, 0},  // weighted sum a multiple of ten
        {u"400638133393"_s, 1},  // published codes
        {u"978030640615"_s, 7},
        {u"000000000000"_s, 0},
        {u"88000000001"_s, -1},  // eleven digits
        {u"8800000000015"_s, -1},
        {u""_s, -1},
        {u"88000000000A"_s, -1},
        {u"88000000000-"_s, -1},
        {u"８８０００００００００１"_s, -1},  // full-width digits are not digits here
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ean13CheckDigit(c.digits), c.check) << c.digits.toStdString();
}

TEST(ProductBarcodeTest, ShopBarcodesAndValidity)
{
    EXPECT_EQ(MakeProductBarcode(1), u"8800000000015"_s);
    EXPECT_EQ(MakeProductBarcode(123), u"8800000001234"_s);
    EXPECT_EQ(MakeProductBarcode(6), u"8800000000060"_s);
    // The number fills nine places between 880 and the check digit, so this is the largest that
    // fits; numbers outside 0 to 999,999,999 give an empty string.
    EXPECT_EQ(MakeProductBarcode(999'999'999).size(), 13);
    EXPECT_TRUE(MakeProductBarcode(-1).isEmpty());
    EXPECT_TRUE(MakeProductBarcode(1'000'000'000).isEmpty());

    EXPECT_TRUE(IsValidEan13(u"4006381333931"));
    EXPECT_TRUE(IsValidEan13(u"8800000000015"));
    EXPECT_FALSE(IsValidEan13(u"8800000000016"));
    EXPECT_FALSE(IsValidEan13(u"880000000001"));
    EXPECT_FALSE(IsValidEan13(u"ABC"));
}

}  // namespace
}  // namespace velmira
