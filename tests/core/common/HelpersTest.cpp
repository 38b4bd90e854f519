/*
 * Checks the text, date, version and resident-number helpers, mostly by running a table of inputs
 * and expected results through one loop. The tests need no database or fixture and share no state,
 * so they can run in any order. The Johab conversion has no table for its syllables: SystemConvert
 * obtains the expected bytes from the system's iconv.
 */
#include "core/common/AppVersion.h"
#include "core/common/DateText.h"
#include "core/common/Johab.h"
#include "core/common/TextHelpers.h"
#include "core/customers/ResidentNumber.h"

#include <gtest/gtest.h>

#include <iconv.h>

using namespace velmira;
using namespace Qt::StringLiterals;

TEST(WeekdayName, EveryDayOfOneWeek)
{
    // 2026-12-13 is a Sunday.
    const QStringList expected{u"일"_s, u"월"_s, u"화"_s, u"수"_s, u"목"_s, u"금"_s, u"토"_s};
    // Starting on a Sunday lets the day offset serve as the index into the expected names.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(WeekdayName(QDate(2026, 12, 13).addDays(i)), expected.at(i)) << i;
    // An invalid date gives an empty name, not an error.
    EXPECT_EQ(WeekdayName(QDate()), QString());
}

TEST(IsDateText, Cases)
{
    // The 29 February pair tells a calendar check from a mere format check: 2004 is a leap year,
    // 2003 is not.
    struct Case {
        QString text;
        bool expected;
    } cases[] = {
        {u"2004-03-03"_s, true}, {u"2004-02-29"_s, true},  {u"2003-02-29"_s, false}, {u"    -  -  "_s, false},
        {u"2004-3-3"_s, false},  {u"2004-13-01"_s, false}, {u""_s, false},           {u"abcd-ef-gh"_s, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsDateText(c.text), c.expected) << c.text.toStdString();
}

TEST(IsBlankDate, OnlyTheEmptyMask)
{
    // Blank means exactly two dashes and otherwise only spaces, however many. An empty text has no
    // dashes and so is not blank, and a third dash rules it out as well.
    const struct {
        QString text;
        bool blank;
    } cases[] = {
        {u"    -  -  "_s, true}, {u" - -"_s, true},        {u"--"_s, true},          {u""_s, false},
        {u"-"_s, false},         {u"2026-01-01"_s, false}, {u"    -01-  "_s, false}, {u"- - -"_s, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsBlankDate(c.text), c.blank) << '"' << c.text.toStdString() << '"';
}

TEST(RemoveAndReplaceAll, ScanLeftToRight)
{
    EXPECT_EQ(RemoveAll(u"010-1234-5678"_s, u"-"_s), u"01012345678"_s);
    EXPECT_EQ(RemoveAll(u"aaa"_s, u"aa"_s), u"a"_s);  // no overlapping matches
    // Each comma is replaced on its own, so two in a row become four semicolons.
    EXPECT_EQ(ReplaceAll(u"a,b,,c"_s, u","_s, u";;"_s), u"a;;b;;;;c"_s);
    EXPECT_EQ(ReplaceAll(u"xyz"_s, u"q"_s, u"r"_s), u"xyz"_s);
    EXPECT_EQ(ReplaceAll(u"가나가"_s, u"가"_s, u"다"_s), u"다나다"_s);
}

TEST(SafeCopy, ClampsStartAndRefusesOverrun)
{
    // Positions count from 1. A start outside the text moves to the nearest end: 0 reads from A, 9
    // reads E. A count that runs past the end gives nothing, not the rest: from 4, three
    // characters would need position 6 of 5.
    struct Case {
        int from, count;
        QString expected;
    } cases[] = {
        {4, 3, u""_s},  {0, 2, u"AB"_s}, {1, 5, u"ABCDE"_s}, {2, 3, u"BCD"_s},
        {9, 1, u"E"_s}, {3, -1, u""_s},  {5, 1, u"E"_s},     {1, 0, u""_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SafeCopy(u"ABCDE"_s, c.from, c.count), c.expected) << c.from << "," << c.count;
    // An empty text has no character to move the start to.
    EXPECT_EQ(SafeCopy(QString(), 1, 1), QString());
}

TEST(IsDigitText, SingleCharactersAndTheFallbackValue)
{
    for (char c = '0'; c <= '9'; ++c)
        EXPECT_TRUE(IsDigitText(QString(QLatin1Char(c)))) << c;
    // 99 is refused although it consists of digits, while the longer 123 below passes.
    for (const QString& s : {u"a"_s, u"-"_s, u","_s, u" "_s, u""_s, u"가"_s, u"99"_s})
        EXPECT_FALSE(IsDigitText(s)) << s.toStdString();
    EXPECT_TRUE(IsDigitText(u"123"_s));
}

TEST(IsValidEmail, Cases)
{
    struct Case {
        QString text;
        bool expected;
    } cases[] = {
        {u"kim@mail.co.kr"_s, true},
        {u"hong.gil-dong_1@example.kr"_s, true},
        {u"@host.kr"_s, true},        // the part before "@" may be empty
        {u"kim@a.k"_s, false},        // part after "@" of 3 characters
        {u"kim@example.c"_s, false},  // one-letter top-level part
        {u"kim@example."_s, false},
        {u"kim@.example.kr"_s, false},
        {u"kim..lee@example.kr"_s, false},
        {u"kimexample.kr"_s, false},
        {u"kim@examplekr"_s, false},
        {u"김@example.kr"_s, false},
        {u"kim@exa mple.kr"_s, false},
        {u"kim@ex@ample.kr"_s, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidEmail(c.text), c.expected) << c.text.toStdString();
}

TEST(CheckJuno, Cases)
{
    using O = JunoCheck::Outcome;
    // The age counts the birth year as one: 2026 - 1990 + 1 = 37. The month and day play no part,
    // so the birth date 2010-12-31 gives 17 although that birthday is still to come.
    const QDate today(2026, 12, 15);
    struct Case {
        QString number;
        O outcome;
        QString sex, birth;
        int age;
    } cases[] = {
        {u"900101-1234568"_s, O::Valid, u"남"_s, u"1990-01-01"_s, 37},
        {u"850315-2345678"_s, O::Valid, u"여"_s, u"1985-03-15"_s, 42},
        {u"050707-3123451"_s, O::Valid, u"남"_s, u"2005-07-07"_s, 22},
        {u"101231-4123457"_s, O::Valid, u"여"_s, u"2010-12-31"_s, 17},
        {u" 900101-1234568 "_s, O::Valid, u"남"_s, u"1990-01-01"_s, 37},  // spaces removed
        {u"900101-1234567"_s, O::Invalid, u""_s, u""_s, 0},               // wrong check digit
        {u"900101-123456"_s, O::Invalid, u""_s, u""_s, 0},                // too short
        {u"900101-5234569"_s, O::NoValues, u""_s, u""_s, 0},              // unknown century digit
        {u"9001a1-1234568"_s, O::NoValues, u""_s, u""_s, 0},              // non-digit
    };
    for (const Case& c : cases) {
        const JunoCheck r = CheckJuno(c.number, today);
        SCOPED_TRACE(c.number.toStdString());
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.sex, c.sex);
        EXPECT_EQ(r.birthDate, c.birth);
        EXPECT_EQ(r.age, c.age);
    }
}

namespace {
// iconv moves op past the bytes it writes, so its distance from the start is the length to keep.
// The buffer is generous so that the conversion cannot stop for lack of room. The const_cast is
// there because iconv takes a non-const input pointer.
QByteArray SystemConvert(const char* to, const char* from, const QByteArray& in)
{
    iconv_t cd = iconv_open(to, from);
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    QByteArray out(in.size() * 4 + 8, '\0');
    char* ip = const_cast<char*>(in.constData());
    size_t il = size_t(in.size());
    char* op = out.data();
    size_t ol = size_t(out.size());
    EXPECT_NE(iconv(cd, &ip, &il, &op, &ol), size_t(-1));
    iconv_close(cd);
    out.resize(op - out.data());
    return out;
}
}  // namespace

TEST(ToJohab, AllHangulSyllablesMatchTheSystemConversion)
{
    // 25 rows of 94 cells make 2,350. The last index, 2349, is row 24 and cell 93, which gives the
    // bytes C8 FE.
    for (int i = 0; i < 2350; ++i) {
        const QByteArray ks{char(0xB0 + i / 94), char(0xA1 + i % 94)};
        const QByteArray expected = SystemConvert("JOHAB", "CP949", ks);
        ASSERT_EQ(ToJohab(ks), expected) << "syllable " << i;
    }
    EXPECT_EQ(ToJohab(u"가"_s), QByteArray("\x88\x61"));
}

TEST(ToJohab, OtherBytes)
{
    EXPECT_EQ(ToJohab(QByteArray("Kim 123")), QByteArray("Kim 123"));
    // Both bytes below 0xA1: two spaces.
    EXPECT_EQ(ToJohab(QByteArray("\x90\x50", 2)), QByteArray("  "));
    // KS X 1001 symbols (row 0xA1) lie before the syllables: left as they are.
    EXPECT_EQ(ToJohab(QByteArray("\xA1\xA4", 2)), QByteArray("\xA1\xA4", 2));
    // Hanja (row 0xCA and up) are past the syllables: two spaces.
    EXPECT_EQ(ToJohab(QByteArray("\xCA\xA1", 2)), QByteArray("  "));
    // A lone lead byte at the end is copied.
    EXPECT_EQ(ToJohab(QByteArray("A\xB0", 2)), QByteArray("A\xB0", 2));
    // The literal is split because a hex escape takes every hex digit that follows, and B is one.
    EXPECT_EQ(ToJohab(u"A가B"_s), QByteArray("A\x88\x61"
                                             "B"));
}

TEST(FileVersionText, FourNumbers)
{
    const QStringList parts = FileVersionText().split(u'.');
    // Two dots side by side would still give four parts, but one would be empty and fail the
    // number check below.
    ASSERT_EQ(parts.size(), 4);
    for (const QString& p : parts) {
        bool ok = false;
        p.toInt(&ok);
        EXPECT_TRUE(ok) << p.toStdString();
    }
}
