/*
 * Feeds terminal bytes to a Tp3700Receiver and checks the events it returns: how frames are found
 * in the stream, and what each payload means. A frame with a correct check byte gets an ACK as its
 * reply and, if the payload is known, a report with a code and a value. The receiver shares state
 * with its Tp3700Link: it reads the ID mode to decode card data and the last command to tell what
 * an "oW" completes, and it clears that command afterwards. Framing tests run the same bytes whole
 * and one at a time, since splitting must not change the frames.
 */
#include "core/cardterminal/Tp3700Link.h"
#include "core/cardterminal/Tp3700Receiver.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

const QByteArray Ack("\x06", 1);

// A receiver on a link with the given ID mode, fed whole or one byte at a time.
struct Rx {
    // The link is declared before the receiver, which is built on it. The ID mode is set after
    // that, so the receiver has to read it from the link when data arrives.
    explicit Rx(int idMode = 0) : receiver(link) { link.SetIdMode(idMode); }

    std::vector<Tp3700Event> Whole(const QByteArray& bytes) { return receiver.Feed(bytes); }
    // Collects the events of all calls into one list, which makes the result comparable with
    // Whole.
    std::vector<Tp3700Event> ByteByByte(const QByteArray& bytes)
    {
        std::vector<Tp3700Event> all;
        for (const char b : bytes) {
            auto some = receiver.Feed(QByteArray(1, b));
            all.insert(all.end(), some.begin(), some.end());
        }
        return all;
    }

    Tp3700Link link;
    Tp3700Receiver receiver;
};

std::vector<Tp3700Event> FramesOnly(std::vector<Tp3700Event> events)
{
    // Dropped events are removed and the rest stay, including bare ACK, NAK and control bytes as
    // well as bad checks. One list of expected kinds then serves both ways of feeding.
    std::erase_if(events, [](const Tp3700Event& e) { return e.kind == Tp3700Event::Kind::Dropped; });
    return events;
}

QByteArray F(const QByteArray& payload)
{
    return Tp3700Link::Frame(payload);
}

}  // namespace

TEST(Tp3700Dispatch, EveryResponseRow)
{
    // Code 0 means that no report is made: an unknown letter after "e" or "o", or an "i" without
    // exactly five digits. The frame itself is still valid and gets its ACK.
    const struct {
        QByteArray payload;
        int code;  // 0: ignored
        int value;
    } cases[] = {
        {"ea", 101, 'a'}, {"em", 101, 'm'},    {"eq", 101, 'q'},   {"ev", 101, 'v'},       {"en", 0, 0},
        {"ez", 0, 0},     {"e", 0, 0},         {"i00001", 105, 1}, {"i12345", 105, 12345}, {"i1234", 0, 0},
        {"i12a45", 0, 0}, {"j", 106, 0},       {"oC", 111, 'C'},   {"oP", 111, 'P'},       {"oQ", 111, 'Q'},
        {"oR", 111, 'R'}, {"oU", 111, 'U'},    {"oV", 111, 'V'},   {"oX", 111, 'X'},       {"oA", 0, 0},
        {"oW", 111, 'W'}, {"q 1 2 3", 113, 3}, {"q", 113, 0},      {"s", 115, 0},          {"z", 0, 0},
        {"S", 0, 0},
    };
    for (const auto& c : cases) {
        // A new link has no last command, so "oW" counts as plain status 111 here and not as a
        // completion.
        Rx rx;
        const auto events = rx.Whole(F(c.payload));
        ASSERT_EQ(events.size(), 1u) << c.payload.constData();
        const Tp3700Event& e = events.front();
        EXPECT_EQ(e.kind, Tp3700Event::Kind::Frame) << c.payload.constData();
        EXPECT_EQ(e.reply, Ack) << c.payload.constData();
        // Two log lines are written per frame: the payload, then the payload without its command
        // letter.
        EXPECT_EQ(e.log, (QStringList{u"mData : "_s + QString::fromLatin1(c.payload),
                                      u"mData : "_s + QString::fromLatin1(c.payload.mid(1))}));
        EXPECT_EQ(e.report.has_value(), c.code != 0) << c.payload.constData();
        if (e.report) {
            EXPECT_EQ(e.report->code, c.code) << c.payload.constData();
            EXPECT_EQ(e.report->value, c.value) << c.payload.constData();
        }
    }
    Rx rx;
    rx.Whole(F("q 12 34 "));
    // Blanks are removed from the typed input and the rest is joined: " 12 34 " becomes "1234".
    EXPECT_EQ(rx.link.InputValue(), "1234");
}

TEST(Tp3700Dispatch, CompletionFollowsTheLastCommandOnce)
{
    Rx rx;
    Tp3700Settings s;
    s.printMode = 1;
    s.downloadId = 1;
    s.clock = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    // The settings are needed first, because PrintCard refuses with 65 on a link that has none.
    ASSERT_EQ(rx.link.SetInitial(s).code, 0);

    Tp3700IssueRecord issue;
    issue.customerId = 777;
    ASSERT_EQ(rx.link.IssueCard(issue).code, 0);
    auto events = rx.Whole(F("oW"));
    ASSERT_TRUE(events.at(0).report);
    EXPECT_EQ(events.at(0).report->code, 116);
    // The report carries the record the link stored at sending time, since "oW" itself names no
    // customer.
    EXPECT_EQ(events.at(0).report->issue.customerId, 777);
    // The completion is reported once; a second "W" is a plain status.
    events = rx.Whole(F("oW"));
    EXPECT_EQ(events.at(0).report->code, 111);

    Tp3700PrintRecord print{6, 50, "x"};
    ASSERT_EQ(rx.link.PrintCard(1, print).code, 0);
    events = rx.Whole(F("oW"));
    EXPECT_EQ(events.at(0).report->code, 117);
    // The line reported is the one printed on, not the 6 passed in: print mode 1 adds two.
    EXPECT_EQ(events.at(0).report->print.line, 8);

    // An error, and a terminal ID report, end the wait for a completion too.
    for (const QByteArray& clearing : {QByteArray("ec"), QByteArray("i00001")}) {
        ASSERT_EQ(rx.link.IssueCard(issue).code, 0);
        rx.Whole(F(clearing));
        EXPECT_EQ(rx.link.Last(), Tp3700Link::LastCommand::None) << clearing.constData();
    }
    // Set directly, because the link refuses the mark print operation and so would not record it
    // as sent.
    rx.link.SetLast(Tp3700Link::LastCommand::MarkPrint);
    EXPECT_EQ(rx.Whole(F("oW")).at(0).report->code, 118);
}

TEST(Tp3700CardData, LengthByIdModeTypeAndFields)
{
    const QByteArray x = F("X");
    // The length counts without the command letter: 1 type, 1 issue digit, 5 unused, the ID, 2 for
    // the line and 8 for the sum, so 24 with seven-digit IDs and 26 with nine. The five unused
    // bytes may hold letters or blanks. A wrong length and a non-digit in the sum share value 70;
    // an unknown card type gives 71. "g" reports 103 and "r" 114 when the data is good.
    const struct {
        const char* name;
        int idMode;
        QByteArray payload;
        int code;
        int value;
        bool eject;
    } cases[] = {
        {"seven-digit card, 24", 0,
         "g1"
         "3"
         "abcde"
         "1234567"
         "12"
         "00004321",
         103, 0, false},
        {"nine-digit card, 26", 1,
         "r3"
         "0"
         "     "
         "123456789"
         "56"
         "99999999",
         114, 0, false},
        {"25 in seven-digit mode", 0,
         "g1"
         "3"
         "abcde"
         "12345678"
         "12"
         "00004321",
         101, 70, true},
        {"24 in nine-digit mode", 1,
         "g1"
         "3"
         "abcde"
         "1234567"
         "12"
         "00004321",
         101, 70, true},
        {"empty", 0, "g", 101, 70, true},
        {"card type 2", 0,
         "r2"
         "3"
         "abcde"
         "1234567"
         "12"
         "00004321",
         101, 71, true},
        {"letters in the sum", 0,
         "g1"
         "3"
         "abcde"
         "1234567"
         "12"
         "0000432x",
         101, 70, true},
    };
    for (const auto& c : cases) {
        Rx rx(c.idMode);
        const auto events = rx.Whole(F(c.payload));
        ASSERT_EQ(events.size(), 1u) << c.name;
        const Tp3700Event& e = events.front();
        ASSERT_TRUE(e.report) << c.name;
        EXPECT_EQ(e.report->code, c.code) << c.name;
        EXPECT_EQ(e.report->value, c.value) << c.name;
        // Refused data has the eject command sent right behind the ACK, in the same reply; a
        // readable card stays in.
        EXPECT_EQ(e.reply, c.eject ? Ack + x : Ack) << c.name;
    }
    Rx seven;
    // The card is copied out within this statement, because the event list it comes from is a
    // temporary.
    const Tp3700CardInfo card = seven
                                    .Whole(F("g13abcde123456712"
                                             "00004321"))
                                    .at(0)
                                    .report->card;
    EXPECT_EQ(card.cardType, 1);
    EXPECT_EQ(card.issueDigit, 3);
    EXPECT_EQ(card.customerId, 1234567);
    EXPECT_EQ(card.line, 8);  // stored 12, minus 4
    EXPECT_EQ(card.sum, 4321);
    Rx nine(1);
    const Tp3700CardInfo mark = nine.Whole(F("r30     12345678956"
                                             "99999999"))
                                    .at(0)
                                    .report->card;
    EXPECT_EQ(mark.cardType, 3);
    EXPECT_EQ(mark.customerId, 123456789);
    // Stored 56 minus 4 gives 52.
    EXPECT_EQ(mark.line, 52);
    EXPECT_EQ(mark.sum, 99999999);
}

// Replies whose check byte is itself a control byte: ACK, STX, ETX and 0x0F.
TEST(Tp3700Framing, ControlByteChecksDecodeOnce)
{
    // The check is the exclusive or of STX, payload and ETX. For "eb" that is 0x02 ^ 0x65 ^ 0x62 ^
    // 0x03 = 0x06, the ACK value. The byte after ETX must therefore be taken as the check whatever
    // it is, without treating it as a control byte.
    const struct {
        QByteArray payload;
        char check;
    } cases[] = {{"eb", 0x06}, {"ef", 0x02}, {"eg", 0x03}, {"ek", 0x0F}};
    QByteArray joined;
    for (const auto& c : cases) {
        const QByteArray frame = F(c.payload);
        // Confirms that the payload really yields the control byte it was chosen for; otherwise
        // the case would prove nothing.
        ASSERT_EQ(frame.back(), c.check) << c.payload.constData();
        joined += frame;
        for (const bool byteByByte : {false, true}) {
            Rx rx;
            const auto events = byteByByte ? rx.ByteByByte(frame) : rx.Whole(frame);
            ASSERT_EQ(events.size(), 1u) << c.payload.constData() << byteByByte;
            EXPECT_EQ(events[0].kind, Tp3700Event::Kind::Frame);
            EXPECT_EQ(events[0].report->value, c.payload.at(1));
            // The frame must be closed after its check byte, or the next reply would be read as
            // its continuation.
            EXPECT_FALSE(rx.receiver.InFrame());
        }
    }
    for (const bool byteByByte : {false, true}) {
        Rx rx;
        // Joined, the check byte 0x02 of "ef" stands directly before the STX of the next frame.
        // Reading it as a start, or dropping one of the two, would lose or damage a reply.
        const auto events = byteByByte ? rx.ByteByByte(joined) : rx.Whole(joined);
        ASSERT_EQ(events.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(events[i].report->value, cases[i].payload.at(1));
    }
}

TEST(Tp3700Framing, GarbageBadChecksAndBareBytes)
{
    QByteArray wrong = F("j");
    // Flipping one bit leaves the frame complete but makes its check byte wrong.
    wrong.back() = char(wrong.back() ^ 0x20);
    // One byte above the limit, so the frame has to be given up and the receiver must find the
    // next STX.
    const QByteArray overLong = F(QByteArray(Tp3700Receiver::MaxPayload + 1, 'q'));
    // Most cases end with a good "s" frame, which shows that the receiver has recovered from what
    // came before. In the case with STX in mid-frame, the unfinished "oC" must not report
    // anything. A frame with no payload passes its check (0x02 ^ 0x03 = 0x01) and counts as a
    // frame.
    const struct {
        const char* name;
        QByteArray bytes;
        std::vector<Tp3700Event::Kind> kinds;
    } cases[] = {
        {"noise before STX", "zz\x01" + F("s"), {Tp3700Event::Kind::Frame}},
        {"wrong check byte", wrong + F("s"), {Tp3700Event::Kind::BadCheck, Tp3700Event::Kind::Frame}},
        {"over-long frame", overLong + F("s"), {Tp3700Event::Kind::Frame}},
        {"STX mid-frame starts over", "\x02oC" + F("s"), {Tp3700Event::Kind::Frame}},
        {"bare ACK, NAK and 0x0F",
         QByteArray("\x06\x15\x0F", 3) + F("s"),
         {Tp3700Event::Kind::Ack, Tp3700Event::Kind::Nak, Tp3700Event::Kind::Control, Tp3700Event::Kind::Frame}},
        {"empty frame is still a frame", F("") + F("s"), {Tp3700Event::Kind::Frame, Tp3700Event::Kind::Frame}},
        {"ACK inside a frame is data", F(QByteArray("q\x06", 2)), {Tp3700Event::Kind::Frame}},
    };
    for (const auto& c : cases) {
        for (const bool byteByByte : {false, true}) {
            Rx rx;
            const auto all = byteByByte ? rx.ByteByByte(c.bytes) : rx.Whole(c.bytes);
            const auto events = FramesOnly(all);
            ASSERT_EQ(events.size(), c.kinds.size()) << c.name << byteByByte;
            for (size_t i = 0; i < events.size(); ++i)
                EXPECT_EQ(events[i].kind, c.kinds[i]) << c.name << i;
            // Only a checked frame is answered or acted on.
            for (const auto& e : all) {
                if (e.kind != Tp3700Event::Kind::Frame) {
                    EXPECT_TRUE(e.reply.isEmpty()) << c.name;
                    EXPECT_FALSE(e.report) << c.name;
                }
            }
            // The last event has to be the report 115 for "s" exactly when the input ends with
            // that frame. The case with an ACK inside the payload does not, so there the left side
            // must be false.
            EXPECT_EQ(events.back().kind == Tp3700Event::Kind::Frame && events.back().report &&
                          events.back().report->code == 115,
                      c.bytes.endsWith(F("s")))
                << c.name;
        }
    }
    Rx rx;
    const auto bad = rx.Whole(wrong);
    ASSERT_EQ(bad.size(), 1u);
    // Fed alone, the bad frame yields a single event, and its log text is compared by its
    // beginning only.
    EXPECT_TRUE(bad[0].log.at(0).startsWith(u"mData check byte wrong"_s));
}

TEST(Tp3700Framing, SendingKeepsAHalfReceivedFrame)
{
    Rx rx;
    const QByteArray frame = F("oX");
    // The first two bytes are STX and "o", so the frame is open and no event is due yet.
    EXPECT_TRUE(rx.Whole(frame.left(2)).empty());
    EXPECT_TRUE(rx.receiver.InFrame());
    // The program sends in the middle of the terminal's reply.
    EXPECT_EQ(rx.link.Buzzer(2).code, 0);
    // Building commands goes through the link, while the partly received frame is held by the
    // receiver; the two must stay independent, because the terminal may be in the middle of a
    // reply when a command goes out.
    EXPECT_EQ(rx.link.CheckTerminal().code, 0);
    const auto events = rx.Whole(frame.mid(2));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].report->value, 'X');
}
