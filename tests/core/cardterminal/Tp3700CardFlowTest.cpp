/*
 * Plays the terminal's side of the card dialogue against a Tp3700CardFlow and compares the events
 * that come out, in order. Framed payloads go in through OnBytes, the flow works on the CardShop
 * data, and the recorder turns sent commands, messages and customer changes into strings. Time
 * moves by AdvanceMs, and a due action appears at the next Tick. The fixture takes the flow
 * through start-up first, so a test begins with a ready terminal and an empty recorder. Issues and
 * prints are complete once the terminal answers "oW", so the tests feed that reply by hand.
 */
#include "CardShop.h"

#include "support/core/QStringPrinter.h"

#include "core/cardterminal/Tp3700CardFlow.h"
#include "core/cardterminal/Tp3700Link.h"
#include "core/common/Johab.h"
#include "core/common/TextCodec.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Framing is the same in both directions, so TransactionPrints also uses this to build the frames
// it expects the flow to send.
QByteArray Reply(const QByteArray& payload)
{
    return Tp3700Link::Frame(payload);
}

// "r" card data: type 1, the issue digit, five unused, the seven-digit ID,
// the stored line (the line printed last + 4) and the points sum.
QByteArray IssuedCard(int digit, int id, int lastPrinted, int sum = 0)
{
    // With lastPrinted 6 the card stores "10", with 48 it stores "52". After the letter "r" the
    // fields make 24 characters (1+1+5+7+2+8), the length accepted with seven-digit IDs.
    // rightJustified pads but does not cut, so an ID above 9,999,999 would lengthen the record.
    return "r1" + QByteArray::number(digit) + "00000" + QByteArray::number(id).rightJustified(7, '0') +
           QByteArray::number(lastPrinted + 4).rightJustified(2, '0') + QByteArray::number(sum).rightJustified(8, '0');
}

class Tp3700Flow : public ::testing::Test {
public:
    // Declaration order matters: the flow is built from the shop data and the settings, and the
    // recorder from the flow.
    CardShop shop;
    CardTerminalSettings settings{.password = u"47110815"_s, .brandLine = u"벨미라"_s, .serviceLine = u"02-123-4567"_s};
    Tp3700CardFlow flow{shop.data, settings};
    FlowRecorder rec{flow};

    // The display text is due 100 ms after the terminal's ID arrives. The closing Take empties the
    // recorder; otherwise these events would show up in a test's first comparison.
    void SetUp() override
    {
        ASSERT_TRUE(flow.Start(u"COM1"_s));
        flow.PortOpened(true, {});
        flow.OnBytes(Reply("i00001"));
        shop.AdvanceMs(100);
        flow.Tick();  // the display text
        rec.Take();
    }
    void Terminal(const QByteArray& payload) { flow.OnBytes(Reply(payload)); }
    // Commands sent, without the ACKs that answer every frame.
    QStringList Commands()
    {
        // Taking the events empties the recorder, so a bare Commands() call is the way to discard
        // what earlier steps caused.
        QStringList out;
        for (const QString& e : rec.Take())
            if (e != u"send:<06>"_s)
                out << e;
        return out;
    }
    VisitResult Visit(const QString& gono, qint64 amount)
    {
        return {.visitPosted = true,
                .visitDay = u"1215"_s,
                .visitBonus = Points(100),
                .visitAmount = Won(amount),
                .gono = gono};
    }
    // The digit must match the customer's issue count (3 for 00002, 0 for 00001). With another
    // digit the flow ejects the card, and the discarded events would hide that.
    void InsertCard(int digit, int id, int lastPrinted)
    {
        Terminal(IssuedCard(digit, id, lastPrinted));
        Commands();
    }
};

TEST_F(Tp3700Flow, StartUpSetsTheTerminalUpAndShowsTheDisplayAfterItsId)
{
    CardShop other;
    Tp3700CardFlow fresh(other.data, settings);
    FlowRecorder r(fresh);
    EXPECT_FALSE(fresh.Start(u"NONE"_s));
    EXPECT_EQ(r.Take(), QStringList({u"msg:포트설정을 정확히 하세요"_s}));
    ASSERT_TRUE(fresh.Start(u"COM8"_s));
    fresh.PortOpened(true, {});
    // "S" carries download ID 001, the clock as yyMMddhhmmss (10:30:00 on 15 December 2026) and
    // the eight-digit password.
    EXPECT_EQ(r.Take(), QStringList({u"send:S001261215103000"
                                     "47110815"_s,
                                     u"send:O"_s}));
    fresh.OnBytes(Reply("i02001"));
    EXPECT_TRUE(r.log.contains(u"USER ID: TERMINAL ID(02), DOWNLOAD ID(001)"_s));
    r.Take();
    // 99 ms is one short of the delay, so this Tick must stay silent; the next millisecond makes
    // the text due.
    other.AdvanceMs(99);
    fresh.Tick();
    EXPECT_TRUE(r.Take().isEmpty());
    other.AdvanceMs(1);
    fresh.Tick();
    // Each display line is 15 bytes: three Hangul take 6 and get 9 blanks, the 11-character number
    // gets 4.
    EXPECT_EQ(r.Take(), QStringList({u"send:C벨미라         02-123-4567    "_s}));
    for (const QString& line : r.log)
        EXPECT_FALSE(line.contains(u"47110815"_s)) << line.toStdString();
}

TEST_F(Tp3700Flow, AnIssuedCardMakesItsCustomerCurrentOrIsEjected)
{
    struct Case {
        const char* what;
        QByteArray terminalId;
        int digit;
        int id;
        QStringList events;
    };
    // Customer 00002 has an issue count of 3, so digit 3 is the valid card and digit 2 a replaced
    // one. The replaced card still makes its customer current before it is refused and ejected.
    const Case cases[] = {
        {"our card", "i00001", 3, 2, {u"current:00002"_s}},
        {"an older issue",
         "i00001",
         2,
         2,
         {u"current:00002"_s, u"msg:재 발급되어 사용이 중지된 카드입니다."_s, u"send:X"_s}},
        {"unknown number", "i00001", 0, 77, {u"msg:고객번호[00077]을 찾을 수 없습니다."_s, u"send:X"_s}},
        {"terminal ID other than 1", "i00002", 3, 2, {u"msg:단말기 ID[2] 와 설정된 ID[1]가 다릅니다."_s, u"send:X"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Terminal(c.terminalId);
        Commands();
        Terminal(IssuedCard(c.digit, c.id, 6));
        EXPECT_EQ(Commands(), c.events);
        // A lone "current" event means the card was accepted. The older issue starts with the same
        // event but has three, so CardRead must be false there.
        EXPECT_EQ(flow.CardRead(), c.events.size() == 1 && c.events.front().startsWith(u"current"_s));
        flow.Reset();
        Commands();
    }
}

TEST_F(Tp3700Flow, TheIssueDigitRepeatsEveryTenCards)
{
    // 11 cards issued leave the digit 11 % 10 = 1.
    shop.SetIssueCnt(u"00001"_s, 11);
    Terminal(IssuedCard(1, 1, 6));  // the first card's digit is the eleventh's too
    EXPECT_EQ(Commands(), QStringList({u"current:00001"_s}));
    EXPECT_TRUE(flow.CardRead());
}

TEST_F(Tp3700Flow, IssueIsCountedOnlyOnTheTerminalsConfirmation)
{
    // No blank card has been announced with "j" yet, so the flow asks for one and sends no
    // command.
    flow.Issue(u"00002"_s);
    EXPECT_EQ(Commands(), QStringList({u"msg:새로운 카드를 단말기에 넣고 발급하세요. "_s}));

    Terminal("j");
    ASSERT_TRUE(flow.NewCard());
    Commands();
    flow.Issue(u"00002"_s);
    const QStringList sent = Commands();
    ASSERT_EQ(sent.size(), 1);
    // digit 4, download ID 1, ID 2, six lines, points 0 for a negative balance
    EXPECT_EQ(sent[0].mid(5, 23), u"I1400100000020600000000"_s);
    // The command already carries digit 4, but the stored count stays at 3 until "oW" arrives.
    EXPECT_EQ(shop.IssueCnt(u"00002"_s), 3);
    Terminal("oW");
    EXPECT_EQ(Commands(), QStringList({u"issue:00002=4"_s, u"send:X"_s}));
    EXPECT_EQ(shop.IssueCnt(u"00002"_s), 4);
    EXPECT_FALSE(flow.CardRead());
    EXPECT_FALSE(flow.NewCard());
}

TEST_F(Tp3700Flow, AFailedOrSilentIssueLeavesTheCount)
{
    Terminal("j");
    flow.Issue(u"00001"_s);
    Commands();
    Terminal("eg");  // 103: no card data
    EXPECT_EQ(Commands(), QStringList({u"msg:ERROR: 카드 데이터 오류, 데이터 없음"_s, u"send:F2"_s}));
    Terminal("oW");  // a late status completes nothing
    EXPECT_EQ(shop.IssueCnt(u"00001"_s), 0);

    Terminal("j");
    flow.Issue(u"00001"_s);
    Commands();
    // The wait ends at exactly 20,000 ms, noticed by the next Tick; the pending issue is then
    // dropped, so the late "oW" below changes nothing.
    shop.AdvanceMs(20000);
    flow.Tick();
    EXPECT_EQ(Commands(), QStringList({u"msg:단말기가 응답하지 않습니다."_s, u"send:X"_s}));
    Terminal("oW");
    EXPECT_EQ(shop.IssueCnt(u"00001"_s), 0);
}

TEST_F(Tp3700Flow, ValuesTheCardCannotHoldStopTheIssue)
{
    // Eight digits do not fit the seven-digit ID field, and 100,000,000 is one above what the
    // eight-digit points field holds. Either would shift the fields behind it, so no command goes
    // out.
    shop.dm().Run(u"UPDATE \"Gomast\" SET Gono = '12345678' WHERE Gono = '00001'"_s);
    shop.dm().Run(u"UPDATE \"Gomast\" SET BonusJanPay = 100000000 WHERE Gono = '00002'"_s);
    for (const QString& gono : {u"12345678"_s, u"00002"_s}) {
        SCOPED_TRACE(gono.toStdString());
        Terminal("j");
        Commands();
        flow.Issue(gono);
        EXPECT_EQ(Commands(), QStringList({u"msg:카드에 기록할 수 없는 값입니다."_s}));
    }
    EXPECT_EQ(shop.IssueCnt(u"00002"_s), 3);
}

TEST_F(Tp3700Flow, IssuePointsAreTheRoundedBalance)
{
    Terminal("j");
    flow.Issue(u"00001"_s);  // balance 1,234.6
    const QStringList sent = Commands();
    ASSERT_EQ(sent.size(), 1);
    // 1,234.6 is rounded to 00001235, and the count of 0 gives the new card digit 1.
    EXPECT_EQ(sent[0].mid(5, 23), u"I1100100000010600001235"_s);
}

TEST_F(Tp3700Flow, TransactionPrints)
{
    struct Case {
        const char* what;
        QString gono;
        qint64 amount;
        QStringList lines;  // line number, points sum, then the text, in the order printed
    };
    const Case cases[] = {
        {"amount, no packages", u"00001"_s, 30000, {u"0800001235 1215       30,000         100        1,235"_s}},
        {"negative amount", u"00001"_s, -5000, {u"0800001235 1215       -5,000         100        1,235"_s}},
        {"amount 0, no packages", u"00001"_s, 0, {u"0800001235 1215            0         100        1,235"_s}},
        {"amount 0, two packages: a negative balance prints 0 points",
         u"00002"_s,
         0,
         {u"0800000000 1215  커트 10회"_s + QString(24, u' ') + u"  7"_s,
          u"1000000000 1215  두피 케어"_s + QString(24, u' ') + u" 10"_s}},
    };
    QList<QByteArray> frames;
    QObject::connect(&flow, &CardFlow::sendBytes, [&frames](const QByteArray& b) { frames << b; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InsertCard(c.gono == u"00002"_s ? 3 : 0, c.gono.toInt(), 6);
        frames.clear();
        flow.FollowUp(Visit(c.gono, c.amount), c.gono);
        for (const QString& line : c.lines) {
            ASSERT_EQ(frames.size(), 1);
            // The width is 50 bytes, not characters, and a Hangul takes two, so the text is
            // converted to CP949 before padding and to Johab after it.
            QByteArray text = ToCp949(line.mid(10));
            text += QByteArray(50 - text.size(), ' ');
            EXPECT_EQ(frames.takeFirst(), Reply("P" + line.left(10).toLatin1() + ToJohab(text)));
            // This confirmation releases the next line or, after the last one, the eject. The
            // flow's ACK to it is removed so that the size check counts commands alone.
            Terminal("oW");
            frames.removeAll(QByteArray(1, 0x06));
        }
        EXPECT_EQ(frames, QList<QByteArray>({Reply("X")}));
        EXPECT_FALSE(flow.CardRead());
        Commands();
    }
}

TEST_F(Tp3700Flow, AFullCardStopsAtLine52)
{
    // From 48 the prints land on 50 and 52; the next would be 54. The link itself accepts lines up
    // to 99, so the limit of 52 is the flow's own.
    InsertCard(3, 2, 48);
    flow.FollowUp(Visit(u"00002"_s, 10000), u"00002"_s);
    EXPECT_EQ(Commands().value(0).left(8), u"send:P50"_s);
    Terminal("oW");
    EXPECT_EQ(Commands().value(0).left(8), u"send:P52"_s);
    Terminal("oW");
    EXPECT_EQ(Commands(), QStringList({u"msg:인쇄할 라인이 없습니다. 새 카드로 교체하세요"_s, u"send:X"_s}));
}

TEST_F(Tp3700Flow, ACardOfAnotherCustomerIsNeverPrintedOnAndEjectForgetsIt)
{
    InsertCard(3, 2, 6);
    // The second argument matches the card, yet the visit belongs to 00001: the visit's own number
    // decides.
    flow.FollowUp(Visit(u"00001"_s, 10000), u"00002"_s);
    EXPECT_EQ(Commands(), QStringList({u"msg:카드번호가 다릅니다."_s, u"send:X"_s}));
    EXPECT_FALSE(flow.CardRead());
    flow.FollowUp(Visit(u"00002"_s, 10000), u"00002"_s);  // the card is gone: nothing
    EXPECT_TRUE(Commands().isEmpty());
}

// A blank card put in after a member card went out unprinted is nobody's:
// the number read from the card before must not let the visit print on it.
TEST_F(Tp3700Flow, ABlankCardIsNeverPrintedOnForTheCardReadBefore)
{
    InsertCard(3, 2, 6);
    flow.FollowUp(VisitResult{.gono = u"00002"_s}, u"00002"_s);  // nothing written: out it goes
    EXPECT_EQ(Commands(), QStringList({u"send:X"_s}));
    Terminal("j");
    Commands();
    flow.FollowUp(Visit(u"00002"_s, 10000), u"00002"_s);
    EXPECT_EQ(Commands(), QStringList({u"msg:카드번호가 다릅니다."_s, u"send:X"_s}));
}

}  // namespace
