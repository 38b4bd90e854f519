/*
 * Checks both directions of the terminal's byte protocol: the command frames that Zp2000Protocol
 * builds, and how Zp2000Receiver cuts incoming bytes into Zp2000Reply messages. A frame is STX,
 * body, ETX and a check byte, the XOR of the body and ETX without the STX. The receiver keeps an
 * unfinished message between Feed calls, so the receiving tests feed bytes both in one piece and
 * singly and expect the same replies.
 */
#include "core/cardterminal/Zp2000Protocol.h"
#include "core/cardterminal/Zp2000Receiver.h"
#include "core/common/TextCodec.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// A reply frame as the terminal sends it: STX body BCC, BCC over the body.
QByteArray Reply(const QByteArray& statusAndData)
{
    // ETX is appended first because it counts in the check byte: for "P" that is 0x50 ^ 0x03 =
    // 0x53.
    const QByteArray body = statusAndData + '\x03';
    return '\x02' + body + Zp2000Protocol::CheckByte(body);
}

// Needs the same receiver for the whole stream, since a Feed that completes no message returns
// nothing and the bytes wait inside it.
std::vector<Zp2000Reply> ByteByByte(Zp2000Receiver& rx, const QByteArray& bytes)
{
    std::vector<Zp2000Reply> all;
    for (const char b : bytes) {
        auto some = rx.Feed(QByteArray(1, b));
        all.insert(all.end(), some.begin(), some.end());
    }
    return all;
}

}  // namespace

TEST(Zp2000Commands, Frames)
{
    const QByteArray us("\x1F", 1);
    const QByteArray text = us + "2" + ToCp949(u"홍길동"_s) + us + "4004";
    // C70 takes the customer number as it is and pads both numbers to two digits, so 4 and 6
    // become 04 and 06. A9999 shows that a letter in the number is accepted.
    const struct {
        const char* name;
        QByteArray frame;
        QByteArray body;
    } cases[] = {
        {"C20", Zp2000Protocol::ReadCard(), "C20"},
        {"C30", Zp2000Protocol::EjectCard(), "C30"},
        {"C61", Zp2000Protocol::SalesMode(), "C61"},
        {"C70", Zp2000Protocol::WriteCard("00123", 4, 6).value(),
         "C70"
         "1001"
         "00123"
         "04"
         "06"},
        {"C70 widest", Zp2000Protocol::WriteCard("A9999", 99, 99).value(),
         "C70"
         "1001"
         "A9999"
         "99"
         "99"},
        {"C90", Zp2000Protocol::PrintLine(7, text, false).value(),
         "C90"
         "07" +
             text},
        {"C91", Zp2000Protocol::PrintLine(12, "x", true).value(),
         "C91"
         "12"
         "x"},
    };
    // Written out byte by byte, because the cases below take their check byte from CheckByte
    // itself. This line ties it to a fixed value: 0x43 ^ 0x30 ^ 0x30 ^ 0x03 = 0x40.
    EXPECT_EQ(Zp2000Protocol::Reset(), QByteArray::fromHex("024330300340"));
    for (const auto& c : cases) {
        const QByteArray body = c.body + '\x03';
        EXPECT_EQ(c.frame, '\x02' + body + Zp2000Protocol::CheckByte(body)) << c.name;
    }
    EXPECT_EQ(Zp2000Protocol::Enq, '\x05');
}

// The builders return an empty optional instead of a shortened or widened frame, so a caller has
// to test the result before sending.
TEST(Zp2000Commands, ValuesThatDoNotFitSendNothing)
{
    EXPECT_FALSE(Zp2000Protocol::WriteCard("0012", 1, 6));
    EXPECT_FALSE(Zp2000Protocol::WriteCard("001234", 1, 6));
    // Three syllables are six bytes in CP949. Cut to five they have the right length, so the
    // refusal must come from the bytes themselves.
    EXPECT_FALSE(Zp2000Protocol::WriteCard(ToCp949(u"가나다"_s).left(5), 1, 6));
    EXPECT_FALSE(Zp2000Protocol::WriteCard("00123", 100, 6));
    EXPECT_FALSE(Zp2000Protocol::WriteCard("00123", -1, 6));
    EXPECT_FALSE(Zp2000Protocol::WriteCard("00123", 1, 100));
    EXPECT_FALSE(Zp2000Protocol::PrintLine(100, "x", false));
    // 0x03 is ETX, and inside the text it would end the frame early.
    EXPECT_FALSE(Zp2000Protocol::PrintLine(5, "a\x03z", false));
    EXPECT_EQ(Zp2000Protocol::CardValueError(), u"카드에 기록할 수 없는 값입니다."_s);
}

TEST(Zp2000Errors, TextFollowedByStepCode)
{
    // The step is appended as two digits. An unknown code, an empty one and one that is too short
    // add no text, so the operator still sees where it failed. Codes 11 and 12 share one text.
    const struct {
        QByteArray code;
        int step;
        QString message;
    } cases[] = {
        {"00", 1, u"명령 선두 문자가 틀렸습니다.01"_s},
        {"07", 2, u"기기 종류 이상 (SID ERROR)02"_s},
        {"11", 3, u"마그네틱이 손상되어 사용할 수 없습니다.03"_s},
        {"12", 3, u"마그네틱이 손상되어 사용할 수 없습니다.03"_s},
        {"23", 5, u"카드 위치 이상05"_s},
        {"35", 12, u"MARK 번호 이상12"_s},
        {"99", 5, u"05"_s},
        {"", 5, u"05"_s},
        {"2", 4, u"04"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Zp2000Protocol::ErrorMessage(c.code, c.step), c.message) << c.code.constData();
}

TEST(Zp2000Receiving, MessagesStatusesAndErrorCodes)
{
    // The error code is the third and fourth character after the status, whatever the status is:
    // 0023 gives 23 and 12345 gives 34. Data too short for that gives an empty code. ACK and NAK
    // are single bytes without a status, and raw keeps all bytes of the message, framing included.
    const struct {
        const char* name;
        QByteArray bytes;
        Zp2000Reply::Kind kind;
        char status;
        QByteArray errorCode;
    } cases[] = {
        {"ACK", "\x06", Zp2000Reply::Kind::Ack, 0, ""},
        {"NAK", "\x15", Zp2000Reply::Kind::Nak, 0, ""},
        {"done", Reply("P"), Zp2000Reply::Kind::Frame, 'P', ""},
        {"failed with code", Reply("N0023"), Zp2000Reply::Kind::Frame, 'N', "23"},
        {"failed, short", Reply("N"), Zp2000Reply::Kind::Frame, 'N', ""},
        {"other status", Reply("Q12345"), Zp2000Reply::Kind::Frame, 'Q', "34"},
    };
    for (const auto& c : cases) {
        for (const bool byteByByte : {false, true}) {
            Zp2000Receiver rx;
            const auto replies = byteByByte ? ByteByByte(rx, c.bytes) : rx.Feed(c.bytes);
            ASSERT_EQ(replies.size(), 1u) << c.name;
            EXPECT_EQ(replies[0].kind, c.kind) << c.name;
            EXPECT_EQ(replies[0].status, c.status) << c.name;
            EXPECT_EQ(replies[0].ErrorCode(), c.errorCode) << c.name;
            EXPECT_EQ(replies[0].raw, c.bytes) << c.name;
        }
    }
}

TEST(Zp2000Receiving, FramingOverChunksAndBadChecks)
{
    QByteArray wrong = Reply("P");
    wrong.back() = char(wrong.back() + 1);
    // Card data in two messages, joined with an ACK and preceded by noise.
    const QByteArray stream = "\xFFzz" + QByteArray("\x06") + Reply("P1001") + wrong + Reply("P00123") +
                              QByteArray("\x02") + QByteArray(Zp2000Receiver::MaxPayload + 5, '9') + "\x03\x00" +
                              Reply("N0025");
    std::vector<Zp2000Reply::Kind> expected{Zp2000Reply::Kind::Ack, Zp2000Reply::Kind::Frame,
                                            Zp2000Reply::Kind::BadCheck, Zp2000Reply::Kind::Frame,
                                            Zp2000Reply::Kind::Frame};
    for (const bool byteByByte : {false, true}) {
        Zp2000Receiver rx;
        auto replies = byteByByte ? ByteByByte(rx, stream) : rx.Feed(stream);
        // Dropped entries only report skipped bytes. They are left out so that the comparison
        // covers just the messages, whichever way the stream was cut.
        std::erase_if(replies, [](const Zp2000Reply& r) { return r.kind == Zp2000Reply::Kind::Dropped; });
        // Must be fatal, because the lines below index up to replies[4].
        ASSERT_EQ(replies.size(), expected.size()) << byteByByte;
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(replies[i].kind, expected[i]) << i;
        EXPECT_EQ(replies[1].data, "1001");
        EXPECT_EQ(replies[3].data, "00123");
        EXPECT_TRUE(replies[3].EndsFrame());
        EXPECT_EQ(replies[4].ErrorCode(), "25");
    }
    // A check byte that is itself STX, ETX or ACK still closes the message.
    for (const char check : {'\x02', '\x03', '\x06'}) {
        QByteArray body("P");
        // Chooses the byte that makes the XOR come out as check: for 0x02 it is 0x02 ^ 0x50 ^ 0x03
        // = 0x51, the letter Q.
        body += char(check ^ 'P' ^ 0x03);
        body += '\x03';
        ASSERT_EQ(Zp2000Protocol::CheckByte(body), check);
        const QByteArray frame = '\x02' + body + check;
        Zp2000Receiver rx;
        // The second frame shows that the check byte was used up by the first. Taken as the start
        // of a new message or as an ACK, it would change the number or kind of the replies.
        const auto replies = ByteByByte(rx, frame + Reply("P"));
        ASSERT_EQ(replies.size(), 2u) << int(check);
        EXPECT_EQ(replies[0].kind, Zp2000Reply::Kind::Frame);
        EXPECT_EQ(replies[1].kind, Zp2000Reply::Kind::Frame);
    }
}
