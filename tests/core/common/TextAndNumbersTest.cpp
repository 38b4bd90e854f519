/*
 * Checks the functions that convert text to and from CP949, format numbers and dates by display
 * patterns, and read typed amounts. The lenient CP949 conversion puts a question mark for what it
 * cannot convert, while the strict forms return an empty optional. Number patterns have up to
 * three sections split by semicolons, for positive, negative and zero values, and the tables fix
 * how rounding, sign and grouping work together.
 */
#include "core/common/DateText.h"
#include "core/common/NumberFormat.h"
#include "core/common/TextCodec.h"

#include "support/core/QStringPrinter.h"

#include <gtest/gtest.h>

#include <optional>

using namespace velmira;
using namespace Qt::StringLiterals;

TEST(Cp949, ByteLengthsAndRoundTrip)
{
    // The syllable takes two bytes and the letter one, which makes 3.
    EXPECT_EQ(Cp949ByteLength(u"가a"_s), 3);
    EXPECT_EQ(Cp949ByteLength(u""_s), 0);
    EXPECT_EQ(Cp949ByteLength(u"똠방각하"_s), 8);  // extended syllables are two bytes too
    const QString text = u"안녕하세요, 벨미라 미용실입니다 (02-123-4567)"_s;
    EXPECT_EQ(FromCp949(ToCp949(text)), text);
    // A character CP949 lacks becomes one "?", the rest survives.
    EXPECT_EQ(ToCp949(u"a😀b"_s), QByteArray("a?b"));
}

TEST(Cp949, TruncateNeverSplitsACharacter)
{
    // Three syllables need 6 bytes. A limit of 5 has room for two of them, and the fifth byte
    // stays unused rather than holding half a syllable.
    EXPECT_EQ(TruncateCp949(u"가나다"_s, 5), u"가나"_s);
    EXPECT_EQ(TruncateCp949(u"a가"_s, 2), u"a"_s);
    EXPECT_EQ(TruncateCp949(u"abc"_s, 10), u"abc"_s);
}

TEST(Cp949, StrictFormsRefuseWhatDoesNotConvert)
{
    struct Case {
        QByteArray bytes;
        bool utf8;
        std::optional<QString> cp949;
    };
    // The two checks are independent: ASCII passes both, and C0 AF is a good CP949 pair but not
    // UTF-8. One literal is split after \xFF because the b would otherwise be read as another hex
    // digit.
    const Case cases[] = {
        {"plain", true, u"plain"_s},
        {"\xEA\xB0\x80", true, std::nullopt},    // "가" in UTF-8; 0x80 ends no CP949 pair
        {"\xB0\xA1\xC6\x52", false, u"가힣"_s},  // a KS X 1001 and an extended syllable
        {"\xB0", false, std::nullopt},           // a lead byte cut off at the end
        {"a\xFF"
         "b",
         false, std::nullopt},
        {"\xC0\xAF", false, u"유"_s},           // an overlong "/" in UTF-8
        {"\xED\xA0\x80", false, std::nullopt},  // a UTF-16 surrogate in UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(IsValidUtf8(c.bytes), c.utf8);
        EXPECT_EQ(FromCp949Strict(c.bytes), c.cp949);
    }
    EXPECT_EQ(ToCp949Strict(u"가힣a"_s), QByteArray("\xB0\xA1\xC6\x52"
                                                    "a"));
    // The emoji is two UTF-16 units in the QString, yet the lenient form writes a single mark for
    // it; the strict form refuses the whole text.
    EXPECT_EQ(ToCp949Strict(u"a😀b"_s), std::nullopt);
}

TEST(NumberFormat, DisplayFormats)
{
    // A comma anywhere in the digits turns on grouping, even at the very start or end, and the
    // places after the point set the decimals. A value that rounds to zero loses its minus sign,
    // so -0.4 reads "0".
    struct Case {
        double value;
        QString format, expected;
    } cases[] = {
        {1234567.8, u",0.;-,0."_s, u"1,234,568"_s},
        {-5, u",0.;-,0."_s, u"-5"_s},
        {0, u",0;-,0"_s, u"0"_s},
        {999, u",0;-,0"_s, u"999"_s},
        {1000, u",0;-,0"_s, u"1,000"_s},
        {-1234567, u",0;-,0"_s, u"-1,234,567"_s},
        {2.5, u",0;-,0"_s, u"3"_s},  // half away from zero
        {-2.5, u",0;-,0"_s, u"-3"_s},
        {-0.4, u",0;-,0"_s, u"0"_s},  // no "-0"
        {15000, u"0,;-,0"_s, u"15,000"_s},
        {1234.5, u",.00"_s, u"1,234.50"_s},
        {0.25, u",.00"_s, u"0.25"_s},
        {8, u",.00"_s, u"8.00"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatByDisplayFormat(c.value, c.format), c.expected) << c.value << " " << c.format.toStdString();
    EXPECT_EQ(FormatMoney(1234567), u"1,234,567"_s);
    EXPECT_EQ(FormatQueryNumber(1234567.8), u"1,234,568"_s);
    EXPECT_EQ(FormatHours(7.5), u"7.50"_s);
}

TEST(NumberFormat, ReportFormatsOfEverySectionKind)
{
    // A # place prints nothing for a leading zero, while a 0 place prints a digit: zero is empty
    // in "###,###" but "0" in "###,##0". The value is rounded before that choice, so 0.4 is empty
    // too. A negative section supplies its own sign, as in "(5)"; without one a minus is put in
    // front.
    struct Case {
        double value;
        QString format, expected;
    } cases[] = {
        // zeros
        {0, u"###,###"_s, u""_s},
        {0.4, u"###,###"_s, u""_s},
        {0, u"###,##0"_s, u"0"_s},
        {0, u",0.00;-,0.00"_s, u"0.00"_s},
        {0, u"0"_s, u"0"_s},
        {0, u",0.;-,0."_s, u"0"_s},
        // negatives: the second section prints the absolute value
        {-1234.5, u",0.00;-,0.00"_s, u"-1,234.50"_s},
        {-1234, u"###,###"_s, u"-1,234"_s},
        {-0.004, u",0.00;-,0.00"_s, u"0.00"_s},  // rounds to zero: no "-0.00"
        {-5, u"#,##0;(#,##0)"_s, u"(5)"_s},
        {0, u"#,##0;(#,##0);영"_s, u"영"_s},
        // halves round away from zero, as the digits read
        {0.5, u"0"_s, u"1"_s},
        {-0.5, u"0"_s, u"-1"_s},
        {2.675, u",0.00;-,0.00"_s, u"2.68"_s},
        {1.005, u",.00"_s, u"1.01"_s},
        {999.5, u"###,##0"_s, u"1,000"_s},
        // grouping and plain digits
        {1234567, u"###,###"_s, u"1,234,567"_s},
        {1234567, u"0"_s, u"1234567"_s},
        {15000, u"###,##0"_s, u"15,000"_s},
        {7.5, u",0.00;-,0.00"_s, u"7.50"_s},
        {1234.5, u"\"가격 : \",0"_s, u"가격 : 1,235"_s},
    };
    // 2.675 has no exact double, and the nearest one lies slightly below it, so rounding the raw
    // binary value would give 2.67. The expected 2.68 comes from rounding the decimal digits.
    for (const Case& c : cases)
        EXPECT_EQ(FormatByDisplayFormat(c.value, c.format), c.expected) << c.value << " " << c.format.toStdString();
}

TEST(DateFormat, ReportDateFormats)
{
    const QDate date(2024, 3, 1);
    // Lower-case mm is the month here, whereas Qt's own formats use MM for it. A single m or d has
    // no leading zero, other characters such as "(" are copied, and an invalid date gives empty
    // text.
    EXPECT_EQ(FormatDateByDisplayFormat(date, u"yyyy-mm-dd"_s), u"2024-03-01"_s);
    EXPECT_EQ(FormatDateByDisplayFormat(date, u"MMDD"_s), u"0301"_s);
    EXPECT_EQ(FormatDateByDisplayFormat(date, u"(MMDD"_s), u"(0301"_s);
    EXPECT_EQ(FormatDateByDisplayFormat(date, u"yy.m.d"_s), u"24.3.1"_s);
    EXPECT_EQ(FormatDateByDisplayFormat(QDate(), u"MMDD"_s), u""_s);
}

TEST(NumberFormat, ParseAmount)
{
    // The start value is none of the expected results, so a success that wrote nothing would be
    // noticed.
    double v = -1;
    EXPECT_TRUE(ParseAmount(u"1,234,500"_s, &v));
    EXPECT_EQ(v, 1234500);
    EXPECT_TRUE(ParseAmount(u" -5 "_s, &v));
    EXPECT_EQ(v, -5);
    EXPECT_TRUE(ParseAmount(u""_s, &v));
    EXPECT_EQ(v, 0);
    v = 7;
    EXPECT_FALSE(ParseAmount(u"12a"_s, &v));
    EXPECT_FALSE(ParseAmount(u"만원"_s, &v));
    EXPECT_EQ(v, 7);  // untouched on refusal
}
