/*
 * Checks the bytes Tp3700Link builds for each command, and the codes it returns when it refuses
 * one. A link first takes its settings through SetInitial; later commands draw on the stored ID
 * mode, print mode and download ID, and a successful one is remembered as the last command along
 * with its record. Text arrives in CP949, is fitted to fixed byte widths without splitting a
 * two-byte character, and is converted to Johab for issuing and printing. The tests unwrap frames
 * with PayloadOf and compare the payload field by field.
 */
#include "core/cardterminal/CardBytes.h"
#include "core/cardterminal/Tp3700Link.h"
#include "core/common/Clock.h"
#include "core/common/Johab.h"
#include "core/common/TextCodec.h"

#include <gtest/gtest.h>

#include <functional>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// The link measures and cuts text in CP949 bytes, where a Hangul takes two, so expected widths
// have to be built from this form.
QByteArray Cp(const QString& text)
{
    return ToCp949(text);
}

// A link set up as the workspace leaves it after "S": seven-digit IDs, print mode as given.
Tp3700Link InitialisedLink(int printMode = 1, int idMode = 0)
{
    // The values lie inside the accepted ranges: print mode 1 or 2, download ID 1 to 999, an
    // eight-digit password. Download ID 7 reappears as "007" in the issue command.
    Tp3700Link link;
    Tp3700Settings settings;
    settings.idMode = idMode;
    settings.printMode = printMode;
    settings.downloadId = 7;
    settings.clock = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
    settings.password = "12345678";
    EXPECT_EQ(link.SetInitial(settings).code, 0);
    return link;
}

// EXPECT is used rather than ASSERT because a fatal assertion needs a function returning void. The
// check byte is computed over the frame without its last byte, STX and ETX included.
QByteArray PayloadOf(const QByteArray& frame)
{
    // STX payload ETX BCC
    EXPECT_GE(frame.size(), 3);
    EXPECT_EQ(frame.front(), '\x02');
    EXPECT_EQ(frame.at(frame.size() - 2), '\x03');
    EXPECT_EQ(Tp3700Link::CheckByte(frame.chopped(1)), frame.back());
    return frame.mid(1, frame.size() - 3);
}

}  // namespace

TEST(Tp3700Frame, CheckTerminalIsTheFourKnownBytes)
{
    // The last byte is the exclusive or of those before it: 0x02 ^ 0x4F ^ 0x03 = 0x4E.
    EXPECT_EQ(Tp3700Link{}.CheckTerminal().bytes, QByteArray::fromHex("024f034e"));
    EXPECT_EQ(PayloadOf(Tp3700Link{}.Eject().bytes), "X");
    EXPECT_EQ(PayloadOf(Tp3700Link{}.Buzzer(3).bytes), "F3");
}

TEST(Tp3700Checks, RefusedOperationsSendNothing)
{
    Tp3700IssueRecord issue;
    issue.customerId = 1234567;
    // Each call builds a fresh link and copies a valid record, so the one field altered by the
    // functor is the sole reason for a refusal.
    const auto issueWith = [issue](std::function<void(Tp3700IssueRecord&)> change, int idMode = 0) {
        Tp3700Link link = InitialisedLink(1, idMode);
        Tp3700IssueRecord r = issue;
        change(r);
        return link.IssueCard(r);
    };
    const auto printWith = [](int kind, int line, qint64 sum, int printMode = 1) {
        // Print mode 0 stands here for a link that never got settings, because SetInitial refuses
        // that mode with 77; such a link answers a print with 65.
        Tp3700Link link = printMode == 0 ? Tp3700Link{} : InitialisedLink(printMode);
        Tp3700PrintRecord r{line, sum, "x"};
        const Tp3700Result result = link.PrintCard(kind, r);
        // PrintCard writes the line it used back into the caller's record. On a refusal the record
        // must keep its line, or a retry would skip part of the card.
        EXPECT_EQ(r.line, result.code == 0 ? Tp3700Link::NextLine(printMode, line) : line);
        return result;
    };
    // The password is left at its default, which SetInitial accepts, as the download ID 999 case
    // shows.
    const auto initialWith = [](int printMode, int downloadId) {
        Tp3700Link link;
        Tp3700Settings s;
        s.printMode = printMode;
        s.downloadId = downloadId;
        s.clock = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
        return link.SetInitial(s);
    };
    // The cases sit on both sides of each limit. In print mode 1 a print lands two lines further
    // on, so 97 still reaches 99, while 98 would reach 100, which has no two-digit form.
    const struct {
        const char* name;
        std::function<Tp3700Result()> run;
        int code;
    } cases[] = {
        {"print mode 0", [&] { return initialWith(0, 1); }, 77},
        {"print mode 3", [&] { return initialWith(3, 1); }, 77},
        {"download id 0", [&] { return initialWith(1, 0); }, 67},
        {"download id 1000", [&] { return initialWith(2, 1000); }, 67},
        {"download id 999", [&] { return initialWith(2, 999); }, 0},
        {"buzzer 0", [] { return Tp3700Link{}.Buzzer(0); }, 68},
        {"buzzer 10", [] { return Tp3700Link{}.Buzzer(10); }, 68},
        {"buzzer 9", [] { return Tp3700Link{}.Buzzer(9); }, 0},
        {"issue mark card", [&] { return issueWith([](auto& r) { r.cardType = 3; }); }, 72},
        {"issue card type 2", [&] { return issueWith([](auto& r) { r.cardType = 2; }); }, 71},
        {"issue digit 10", [&] { return issueWith([](auto& r) { r.issueDigit = 10; }); }, 76},
        {"issue digit -1", [&] { return issueWith([](auto& r) { r.issueDigit = -1; }); }, 76},
        {"id 10,000,000 with 7 digits", [&] { return issueWith([](auto& r) { r.customerId = 10'000'000; }); }, 66},
        {"id 9,999,999 with 7 digits", [&] { return issueWith([](auto& r) { r.customerId = 9'999'999; }); }, 0},
        {"id 999,999,999 with 9 digits", [&] { return issueWith([](auto& r) { r.customerId = 999'999'999; }, 1); }, 0},
        {"id 10^9 with 9 digits", [&] { return issueWith([](auto& r) { r.customerId = 1'000'000'000; }, 1); }, 66},
        {"id negative", [&] { return issueWith([](auto& r) { r.customerId = -1; }); }, 66},
        {"issue sum 100,000,000", [&] { return issueWith([](auto& r) { r.sum = 100'000'000; }); }, 69},
        {"issue sum negative", [&] { return issueWith([](auto& r) { r.sum = -1; }); }, 69},
        {"print mark card", [&] { return printWith(3, 6, 0); }, 72},
        {"print kind 2", [&] { return printWith(2, 6, 0); }, 71},
        {"print line 5", [&] { return printWith(1, 5, 0); }, 74},
        {"print before settings", [&] { return printWith(1, 6, 0, 0); }, 65},
        {"print sum 100,000,000", [&] { return printWith(1, 6, 100'000'000); }, 69},
        {"print sum 99,999,999", [&] { return printWith(1, 6, 99'999'999); }, 0},
        {"print past line 99", [&] { return printWith(1, 98, 0); }, 74},
        {"print line 97 to 99", [&] { return printWith(1, 97, 0); }, 0},
        {"mark print", [] { return Tp3700Link::MarkPrint(); }, 72},
        {"unused command", [] { return Tp3700Link::Unused('R'); }, 73},
    };
    for (const auto& c : cases) {
        const Tp3700Result result = c.run();
        EXPECT_EQ(result.code, c.code) << c.name;
        // Bytes are present exactly when the code is 0, so a caller cannot send a refused command
        // by mistake.
        EXPECT_EQ(result.bytes.isEmpty(), c.code != 0) << c.name;
    }
    EXPECT_EQ(Tp3700Link::CheckPort(0), 75);
    EXPECT_EQ(Tp3700Link::CheckPort(1), 0);
}

TEST(Tp3700Checks, RefusalKeepsTheRecordsAndLastCommand)
{
    Tp3700Link link = InitialisedLink();
    Tp3700IssueRecord good;
    good.customerId = 42;
    ASSERT_EQ(link.IssueCard(good).code, 0);
    Tp3700IssueRecord bad;
    bad.customerId = 43;
    // The negative sum is refused with 69 before the record is stored, so the link still holds
    // customer 42. A later completion report carries the stored record, and it must name the card
    // that was really sent.
    bad.sum = -5;
    EXPECT_EQ(link.IssueCard(bad).code, 69);
    EXPECT_EQ(link.Issue().customerId, 42);
    EXPECT_EQ(link.Last(), Tp3700Link::LastCommand::Issue);
}

TEST(Tp3700Log, ResultTexts)
{
    // The texts are compared literally, including 76 and 77, which log just a letter.
    const struct {
        int code;
        QString text;
    } cases[] = {
        {0, u"-> OK!!"_s},
        {-1, u"-> FAILED!!"_s},
        {65, u"-> NOT INITIALIZE"_s},
        {66, u"-> CUSTOMER ID RANGE( 7 or 9 )"_s},
        {67, u"-> DOWNLOADID RANGE( 1 ~ 999 )"_s},
        {68, u"-> BUZZER RANGE( 1 ~ 9 )"_s},
        {69, u"-> SUM RANGE( 0 ~ 99999999 )"_s},
        {70, u"-> READ DATA SIZE"_s},
        {71, u"-> UNKNOWN CARDTYPE"_s},
        {72, u"-> RESERVED FOR USE CARDTYPE( MARK CARD )"_s},
        {73, u"-> NO USE COMMAND"_s},
        {74, u"-> PRINT LINE NO ERROR"_s},
        {75, u"-> PORT RANGE( 1 ~ )"_s},
        {76, u"-> L"_s},
        {77, u"-> M"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tp3700Link::ResultLogText(c.code), c.text) << c.code;
}

TEST(Tp3700Initial, ClockPasswordAndDownloadId)
{
    Clock::Fix(QDateTime(QDate(2026, 3, 4), QTime(15, 6, 7)));
    Tp3700Link link;
    Tp3700Settings s;
    s.idMode = 1;
    s.printMode = 2;
    s.downloadId = 7;
    s.clock = Clock::Now();
    s.password = "24680135";
    const Tp3700Result result = link.SetInitial(s);
    // The clock is released before the first ASSERT, because a failing ASSERT leaves the function
    // and would keep the time fixed for the tests after it.
    Clock::Fix(std::nullopt);
    ASSERT_EQ(result.code, 0);
    // The payload is the download ID, the clock as yyMMddhhmmss and the password. ID mode 1 and
    // print mode 2 are not sent; they stay in the link and shape later commands.
    EXPECT_EQ(PayloadOf(result.bytes),
              "S007"
              "260304150607"
              "24680135");
    EXPECT_EQ(link.Settings().printMode, 2);

    // A password that is not 8 digits would shift the frame: refused.
    s.password = "1234";
    EXPECT_EQ(link.SetInitial(s).code, -1);
}

TEST(Tp3700Issue, BlockLinesAtFiftyByteStepsInJohab)
{
    Tp3700Link link = InitialisedLink();
    Tp3700IssueRecord r;
    r.issueDigit = 3;
    r.customerId = 12345;
    r.sum = 6789;
    // A long title: 25 ASCII then Hangul, the 13th of which would straddle byte 50.
    const QByteArray title = QByteArray(25, 'T') + Cp(QString(20, QChar(u'가')));
    // The explicit size 8 keeps the NUL and the text behind it in the array; the block must end
    // that line at the NUL. The empty entry still takes up its full width.
    r.lines = {title, Cp(u"홍길동 님"_s), QByteArray("a\0hidden", 8), {}, "1234", Cp(u"끝"_s)};

    const QByteArray block = Tp3700Link::IssueBlock(r);
    ASSERT_EQ(block.size(), 300);
    // 25 letters and 12 Hangul fill 49 bytes. The 13th would need bytes 50 and 51, so it is left
    // out and a blank fills byte 50.
    EXPECT_EQ(block.left(50), QByteArray(25, 'T') + Cp(QString(12, QChar(u'가'))) + ' ');
    EXPECT_EQ(block.mid(50, 50), Cp(u"홍길동 님"_s).leftJustified(50, ' '));
    EXPECT_EQ(block.mid(100, 50), QByteArray("a").leftJustified(50, ' '));
    EXPECT_EQ(block.mid(150, 50), QByteArray(50, ' '));
    EXPECT_EQ(block.mid(250, 50), Cp(u"끝"_s).leftJustified(50, ' '));

    const Tp3700Result result = link.IssueCard(r);
    ASSERT_EQ(result.code, 0);
    // In order: card type 1 with issue digit 3, download ID, seven-digit customer ID, the count of
    // six lines, the eight-digit sum, then the 300-byte block in Johab. IssueBlock itself returns
    // CP949, so the conversion comes after the cutting.
    EXPECT_EQ(PayloadOf(result.bytes),
              "I13"
              "007"
              "0012345"
              "06"
              "00006789" +
                  ToJohab(block));
    EXPECT_NE(ToJohab(block), block);  // the Hangul really was converted
    EXPECT_EQ(link.Last(), Tp3700Link::LastCommand::Issue);

    // Nine-digit mode widens only the ID.
    Tp3700Link nine = InitialisedLink(1, 1);
    // The ID starts at offset 6, after "I13" and the three-digit download ID, and is now nine
    // digits wide.
    EXPECT_EQ(PayloadOf(nine.IssueCard(r).bytes).mid(6, 9), "000012345");
}

TEST(Tp3700Print, LineNumbersAndTextInBothModes)
{
    const QByteArray hangul = Cp(u"가"_s);
    // The "zz" behind the Hangul shows that text after the cut is dropped and does not move up
    // into the free byte.
    const QByteArray at50 = QByteArray(49, 'a') + hangul + "zz";  // Hangul starts at byte 50
    const QByteArray at49 = QByteArray(48, 'a') + hangul + "zz";  // Hangul ends at byte 50
    const QByteArray at25 = QByteArray(24, 'b') + hangul + "zz";
    // Mode 1 prints across 50 bytes and adds 2 to the line. Mode 2 prints 25 bytes and adds 1, but
    // starts no lower than 8; even lines fill the left half and odd lines the right, so 8 gives 9
    // on the right. A character that would cross the edge is replaced by '>', unlike in the issue
    // block, where a blank takes its place.
    const struct {
        const char* name;
        int mode;
        int line;
        QByteArray text;
        int newLine;
        QByteArray sent;  // before Johab
    } cases[] = {
        {"mode 1 short text padded", 1, 6, "abc", 8, QByteArray("abc").leftJustified(50, ' ')},
        {"mode 1 character at byte 50", 1, 10, at50, 12, QByteArray(49, 'a') + '>'},
        {"mode 1 character ending at 50", 1, 10, at49, 12, QByteArray(48, 'a') + hangul},
        {"mode 1 long ASCII cut", 1, 7, QByteArray(60, 'c'), 9, QByteArray(50, 'c')},
        {"mode 2 first line at least 8, left half", 2, 6, "abc", 8,
         QByteArray("abc").leftJustified(25, ' ') + QByteArray(25, ' ')},
        {"mode 2 odd line right half", 2, 8, "abc", 9, QByteArray(25, ' ') + QByteArray("abc").leftJustified(25, ' ')},
        {"mode 2 character at byte 25", 2, 9, at25, 10, QByteArray(24, 'b') + '>' + QByteArray(25, ' ')},
    };
    for (const auto& c : cases) {
        Tp3700Link link = InitialisedLink(c.mode);
        Tp3700PrintRecord r{c.line, 1234, c.text};
        const Tp3700Result result = link.PrintCard(1, r);
        ASSERT_EQ(result.code, 0) << c.name;
        // The new line is returned in the caller's record and kept in the link, so the next print
        // can continue from it.
        EXPECT_EQ(r.line, c.newLine) << c.name;
        EXPECT_EQ(link.Print().line, c.newLine) << c.name;
        EXPECT_EQ(link.Last(), Tp3700Link::LastCommand::NormalPrint) << c.name;
        const QByteArray payload = PayloadOf(result.bytes);
        EXPECT_EQ(payload.left(11), "P" + CardBytes::Digits(c.newLine, 2) + "00001234") << c.name;
        EXPECT_EQ(payload.mid(11), ToJohab(c.sent)) << c.name;
        // 61 is "P" (1), line (2), sum (8) and text (50); the Johab conversion must not change the
        // width.
        EXPECT_EQ(payload.size(), 61) << c.name;
    }
}

TEST(Tp3700Lcd, GreetingOrTwoFittedLines)
{
    // With both lines empty a fixed text is sent, already 30 bytes long, so it fills both display
    // lines.
    EXPECT_EQ(Tp3700Link::LcdText({}, {}), "  K O R A L E  S T A M P B O X");
    // Line 1: 14 ASCII + a Hangul that would end at byte 16 is left out.
    const QByteArray line1 = QByteArray(14, 'x') + Cp(u"가"_s);
    const QByteArray line2 = Cp(u"전화 02-123-4567 내선"_s);
    const QByteArray text = Tp3700Link::LcdText(line1, line2);
    ASSERT_EQ(text.size(), 30);
    EXPECT_EQ(text.left(15), QByteArray(14, 'x') + ' ');
    // The second line is 21 bytes long and is cut after 15, inside the phone number. Fit only
    // shortens; the blanks come from leftJustified.
    EXPECT_EQ(text.mid(15), CardBytes::Fit(line2, 15).leftJustified(15, ' '));
    EXPECT_EQ(PayloadOf(Tp3700Link{}.ShowLCD("A", "B").bytes),
              "C" + QByteArray("A").leftJustified(15, ' ') + QByteArray("B").leftJustified(15, ' '));
}

TEST(CardBytesFit, NeverSplitsACharacter)
{
    const QByteArray ga = Cp(u"가"_s);
    // A two-byte character needs both bytes inside the width: "ab" plus a Hangul gives "ab" at
    // width 3 and the whole text at 4.
    const struct {
        QByteArray in;
        int width;
        QByteArray fit;
    } cases[] = {
        {"abc", 5, "abc"},         {"abcdef", 3, "abc"}, {"ab" + ga, 3, "ab"},
        {"ab" + ga, 4, "ab" + ga}, {ga + ga, 3, ga},     {"abc", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CardBytes::Fit(c.in, c.width), c.fit) << c.in.toHex().constData() << " " << c.width;
    // A stray lead byte at the end never swallows the padding.
    EXPECT_EQ(CardBytes::FitMarked(QByteArray("ab\xB0", 3), 5), "ab   ");
}
