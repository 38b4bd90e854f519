/*
 * Checks how card numbers are put together from the two kinds of reader. Serial readers go through
 * Feed, which takes chunks of bytes and can return several reads at once; keyboard-type readers go
 * through Key, one press at a time. Both collect text in the buffer until a return arrives and
 * then cut the number out by the start and length given to the constructor. They differ for short
 * input: serial text is padded with zeros, typed text is not.
 */
#include "core/cardterminal/CardNumberBuffer.h"

#include <gtest/gtest.h>

#include <Qt>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

using K = CardRead::Kind;

CardRead Num(const QString& n)
{
    return {K::Number, n};
}
const CardRead Bad{K::Unreadable, {}};

// Serial readers: chunks as the port delivers them, and the reads they make.
struct SerialCase {
    const char* name;
    // Counted from 1: start 3 and length 5 take "34567" out of "1234567".
    int start;
    int length;
    QList<QByteArray> chunks;
    QList<CardRead> reads;
    QString leftOver;
};

class SerialReads : public ::testing::TestWithParam<SerialCase> {};

TEST_P(SerialReads, CompleteAtCarriageReturn)
{
    const SerialCase& c = GetParam();
    // One buffer serves all chunks of a case, so a number split into "1", "23", "45" and a return
    // still gives a single read, and unfinished text stays in Text().
    CardNumberBuffer buffer(c.start, c.length);
    QList<CardRead> reads;
    for (const QByteArray& chunk : c.chunks)
        reads += buffer.Feed(chunk);
    EXPECT_EQ(reads, c.reads);
    EXPECT_EQ(buffer.Text(), c.leftOver);
}

// Four digits more than the buffer accepts. If the text were merely dropped at the limit, the
// digits after it could be read as a short number and padded.
const QByteArray LongDigits = QByteArray(CardNumberBuffer::MaxLength, '1') + "2345";

// Padding comes before the cut: "42" becomes "00042", and three characters from the third give
// "042". Only the part cut out has to be digits, so "12345;X" is read while "12A45" is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, SerialReads,
    ::testing::Values(
        SerialCase{"SevenDigitsFromThird", 3, 5, {"1234567\r"}, {Num(u"34567"_s)}, {}},
        SerialCase{"ShortTextZeroPadded", 1, 5, {"42\r"}, {Num(u"00042"_s)}, {}},
        SerialCase{"ShortTextPaddedBeforeCut", 3, 3, {"42\r"}, {Num(u"042"_s)}, {}},
        SerialCase{"SplitAnywhere", 1, 5, {"1", "23", "45", "\r"}, {Num(u"12345"_s)}, {}},
        SerialCase{"JoinedTwoCards", 1, 5, {"12345\r67890\r"}, {Num(u"12345"_s), Num(u"67890"_s)}, {}},
        SerialCase{
            "LineFeedAfterReturnIgnored", 1, 5, {"12345\r\n", "6789", "0\r\n"}, {Num(u"12345"_s), Num(u"67890"_s)}, {}},
        SerialCase{"TailWaitsForItsReturn", 1, 5, {"12345\r678"}, {Num(u"12345"_s)}, u"678"_s},
        SerialCase{"LettersInNumber", 1, 5, {"12A45\r"}, {Bad}, {}},
        SerialCase{"LettersOutsideNumberDoNotMatter", 1, 5, {"12345;X\r"}, {Num(u"12345"_s)}, {}},
        SerialCase{"ShortTextNotANumber", 1, 5, {"4x\r"}, {Bad}, {}},
        SerialCase{"ShortTextNegative", 1, 5, {"-42\r"}, {Bad}, {}}, SerialCase{"ReturnAlone", 1, 5, {"\r"}, {Bad}, {}},
        SerialCase{"StartBeyondText", 7, 5, {"123456\r"}, {Bad}, {}},
        SerialCase{"HighBytesAreNotDigits",
                   1,
                   5,
                   {"1\xB2"
                    "345\r"},
                   {Bad},
                   {}},
        SerialCase{"UnreadableThenGood", 1, 5, {"12A45\r12345\r"}, {Bad, Num(u"12345"_s)}, {}},
        // An over-long text is refused once; its tail up to the return must
        // not pass for a card of its own.
        SerialCase{"OverLongRefusedWithItsTail",
                   1,
                   5,
                   {LongDigits.left(40), LongDigits.mid(40) + "\r", "54321\r"},
                   {Bad, Num(u"54321"_s)},
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Keyboard-type readers: key presses (Qt key and text) and what each makes.
struct Press {
    int key;
    QString text;
};
Press Digit(char d)
{
    // Qt numbers the digit keys in sequence from Key_0, so '7' becomes Key_0 + 7. The argument
    // must be a digit.
    return {Qt::Key_0 + (d - '0'), QString(QLatin1Char(d))};
}
const Press Enter{Qt::Key_Return, u"\r"_s};

// Presses that complete no read return Nothing and are left out, so the tests compare finished
// reads alone.
QList<CardRead> Type(CardNumberBuffer& buffer, const QList<Press>& presses)
{
    QList<CardRead> out;
    for (const Press& p : presses) {
        const CardRead r = buffer.Key(p.key, p.text);
        if (r.kind != K::Nothing)
            out.append(r);
    }
    return out;
}

QList<Press> Digits(const QByteArray& s)
{
    QList<Press> out;
    for (char c : s)
        out.append(Digit(c));
    return out;
}

TEST(KeyboardReads, NumberAsTypedWithoutPadding)
{
    CardNumberBuffer buffer(1, 5);
    EXPECT_EQ(Type(buffer, {Digit('7'), Enter}), (QList<CardRead>{Num(u"7"_s)}));
    EXPECT_TRUE(buffer.Text().isEmpty());
}

TEST(KeyboardReads, CutFromStartForLength)
{
    CardNumberBuffer buffer(3, 5);
    EXPECT_EQ(Type(buffer, Digits("1234567") << Enter), (QList<CardRead>{Num(u"34567"_s)}));
}

TEST(KeyboardReads, EnterWithNothingTypedAsksForVisitEntry)
{
    CardNumberBuffer buffer(1, 5);
    EXPECT_EQ(Type(buffer, {Enter}), (QList<CardRead>{CardRead{K::EmptyEnter, {}}}));
    // Also right after a completed number: the buffer was emptied.
    EXPECT_EQ(Type(buffer, {Digit('1'), Enter, {Qt::Key_Enter, u"\r"_s}}),
              (QList<CardRead>{Num(u"1"_s), CardRead{K::EmptyEnter, {}}}));
}

TEST(KeyboardReads, OtherKeysAreNotTheReaders)
{
    CardNumberBuffer buffer(1, 5);
    EXPECT_FALSE(CardNumberBuffer::IsReaderKey(Qt::Key_A, u"a"_s));
    EXPECT_FALSE(CardNumberBuffer::IsReaderKey(Qt::Key_Down, {}));
    EXPECT_TRUE(CardNumberBuffer::IsReaderKey(Qt::Key_5, u"5"_s));
    // Enter is known by its key code, even when the press carries no text.
    EXPECT_TRUE(CardNumberBuffer::IsReaderKey(Qt::Key_Enter, {}));
    // Foreign keys in the middle are skipped without spoiling the number, so 1, a, -, 2 gives
    // "12". Serial text is stricter, as "-42" is unreadable there.
    EXPECT_EQ(Type(buffer, {Digit('1'), {Qt::Key_A, u"a"_s}, {Qt::Key_Minus, u"-"_s}, Digit('2'), Enter}),
              (QList<CardRead>{Num(u"12"_s)}));
}

TEST(KeyboardReads, StartBeyondTypedTextIsUnreadable)
{
    CardNumberBuffer buffer(3, 5);
    // A single typed digit has no third character to start from, and no zeros are added to supply
    // one.
    EXPECT_EQ(Type(buffer, {Digit('7'), Enter}), (QList<CardRead>{Bad}));
    EXPECT_TRUE(buffer.Text().isEmpty());
}

TEST(KeyboardReads, OverLongInputRefusedOnceAndDroppedToEnter)
{
    CardNumberBuffer buffer(1, 5);
    // Ten digits beyond the limit give one unreadable read. The Enter that ends them must add
    // neither a second one nor an EmptyEnter, and the next number has to be read normally.
    const QList<CardRead> reads = Type(buffer, Digits(QByteArray(CardNumberBuffer::MaxLength + 10, '9')) << Enter);
    EXPECT_EQ(reads, (QList<CardRead>{Bad}));
    EXPECT_LE(buffer.Text().size(), CardNumberBuffer::MaxLength);
    EXPECT_EQ(Type(buffer, {Digit('7'), Enter}), (QList<CardRead>{Num(u"7"_s)}));
}

}  // namespace
