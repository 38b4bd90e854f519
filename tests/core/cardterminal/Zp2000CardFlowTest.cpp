/*
 * Drives Zp2000CardFlow without a terminal: OnBytes plays the port, OnDsr the card going in or
 * out, and AdvanceMs followed by Tick the passing of time. A command runs in two phases. The flow
 * sends it and waits for an ACK, then sends ENQ and waits for a reply frame, whose P or N status
 * says whether the command succeeded. FlowRecorder lists what the flow emits as prefixed strings
 * such as "send:", "msg:" and "ask:". Take hands over the list and empties it, so the tests call
 * it to discard earlier events before the step they check.
 */
#include "CardShop.h"

#include "support/core/QStringPrinter.h"

#include "core/cardterminal/Zp2000CardFlow.h"
#include "core/common/Clock.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Recorded sends show the separator byte 0x1F as this text, so the expected print lines are built
// with it.
const QString US = u"<1F>"_s;

class Zp2000Flow : public ::testing::Test {
public:
    // Members are initialised in the order they are declared: flow is built from shop.data and
    // settings, and rec attaches to flow, so this order has to stay.
    CardShop shop;
    CardTerminalSettings settings;
    Zp2000CardFlow flow{shop.data, settings};
    FlowRecorder rec{flow};

    void SetUp() override
    {
        // Opening the port makes the flow send C20 by itself. Finishing that command here and
        // emptying the recorder gives each test an idle flow with no events left over.
        ASSERT_TRUE(flow.Start(u"COM1"_s));
        flow.PortOpened(true, {});
        Done();
        ASSERT_EQ(rec.Take(), QStringList({u"send:C20"_s, u"send:ENQ"_s}));
    }

    // The terminal acknowledges the command in flight and reports it done.
    void Done(const QByteArray& data = {}) { Answer(ZpFrame('P', data)); }
    // The order matters: the ACK moves the command to phase 2 and draws the ENQ, and only then
    // does the response finish it. A frame fed without the ACK counts as a phase 1 reply, which
    // the handshake test uses on purpose.
    void Answer(const QByteArray& response)
    {
        flow.OnBytes(ZpAck());
        flow.OnBytes(response);
    }
    // A card goes in and the sales-mode poll reads it.
    void InsertCard(const QByteArray& track)
    {
        // The poll sends C61 only with a card present and its interval over, so the line is raised
        // and the clock moved before Tick. The flow has to be polling with no command open,
        // otherwise there is no C61 for the answer to belong to.
        flow.OnDsr(true);
        shop.AdvanceMs(1000);
        flow.Tick();
        Answer(ZpCard(track));
    }
    void ReadOwnCard(const QByteArray& track =
                         "10010000203"
                         "07")
    {
        InsertCard(track);
        ASSERT_TRUE(flow.CardRead());
        rec.Take();
    }
    // The posted visit as the transaction form would hand it to FollowUp. The day 1215 comes back
    // at the start of the printed transaction line.
    VisitResult Visit(const QString& gono, qint64 amount, double bonus = 0)
    {
        return {.visitPosted = true,
                .visitDay = u"1215"_s,
                .visitBonus = Points(bonus),
                .visitAmount = Won(amount),
                .gono = gono};
    }
    // Answers every command with "P" until the flow sends nothing more.
    void RunToEnd()
    {
        // The limit of 40 ends the loop if the flow never gets back to Idle. The loop looks at the
        // step alone, and a reset runs with the step already Idle, so a caller that expects one
        // has to answer it with its own Done.
        for (int i = 0; i < 40 && flow.CurrentStep() != Zp2000CardFlow::Step::Idle; ++i)
            Done();
    }
};

TEST_F(Zp2000Flow, SalesModeReadsAnIssuedCardAndMakesItsCustomerCurrent)
{
    InsertCard(
        "1001"
        "00002"
        "03"
        "07");
    // C61 comes from the poll and ENQ from the ACK. The customer becomes current only after the
    // reply has been read, and the card is accepted because its count 03 equals the stored issue
    // count of 00002.
    EXPECT_EQ(rec.Take(), QStringList({u"send:C61"_s, u"send:ENQ"_s, u"current:00002"_s}));
    EXPECT_TRUE(flow.CardRead());
    EXPECT_TRUE(rec.log.contains(u"Read Sale Mode : ReadData[7] : 1"_s));
    EXPECT_TRUE(rec.log.contains(u"ReadFlag : True  ReadOk"_s));
    // The card stays in: no second read while it is there.
    shop.AdvanceMs(1000);
    flow.Tick();
    EXPECT_TRUE(rec.Take().isEmpty());
}

TEST_F(Zp2000Flow, CardsThatCannotBeUsedAreEjected)
{
    struct Case {
        const char* what;
        QByteArray track;
        QStringList events;
    };
    // The event lists also fix the order of the checks. The garbage track names the known customer
    // 00002 but raises no "current:", so the digits are checked before the customer is looked up.
    // The older card has count 02 against a stored 3, and it is refused only after its customer
    // has become current.
    const Case cases[] = {
        {"blank card",
         "0000"
         "00000"
         "00"
         "00",
         {u"msg:사용 할 수 없는 카드입니다."_s, u"send:C30"_s}},
        {"unknown number",
         "1001"
         "00077"
         "01"
         "07",
         {u"msg:등록되어 있지 않은 번호 입니다."_s, u"send:C30"_s}},
        {"older card",
         "1001"
         "00002"
         "02"
         "07",
         {u"current:00002"_s, u"msg:사용할 수 없는 카드 입니다."_s, u"send:C30"_s}},
        {"garbage track",
         "1001"
         "00002"
         "0x"
         "07",
         {u"msg:사용 할 수 없는 카드입니다."_s, u"send:C30"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InsertCard(c.track);
        QStringList events = rec.Take().mid(2);  // after C61 and ENQ
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(flow.CardRead());
        Done();  // the eject
        // Taking the card out and ticking once more restores the poll. Without it the next case's
        // InsertCard would get no C61.
        flow.OnDsr(false);
        shop.AdvanceMs(1000);
        flow.Tick();  // the line watch turns the poll back on
        rec.Take();
        EXPECT_TRUE(flow.Polling());
    }
}

// The number after the message tells step and phase: each step has an odd code for a failure
// before the ACK and the next even code for one after it, such as 03 and 04 for the read that
// opens an issue. A NAK has no error text, so its message is the code alone.
TEST_F(Zp2000Flow, HandshakeFailuresShowTheTextAndStepCodeThenReset)
{
    struct Case {
        const char* what;
        std::function<void(Zp2000Flow*)> reach;  // leaves a command of the step in flight
        std::function<void(Zp2000Flow*)> fail;
        QString message;
    };
    auto read = [](Zp2000Flow* t) { t->flow.Read(); };
    auto issue = [](Zp2000Flow* t) { t->flow.Issue(u"00001"_s); };
    auto newCard = [](Zp2000Flow* t) {
        t->flow.Issue(u"00001"_s);
        t->Done();
        // This is the operator's yes to the question about a new card, not the fixture's Answer,
        // which feeds bytes. It makes the flow send C61 to read the new card.
        t->flow.Answer(true);
    };
    // A track of zeros is a blank card, which the issue accepts, so the C70 write is left in
    // flight.
    auto issueWrite = [newCard](Zp2000Flow* t) {
        newCard(t);
        t->Answer(
            ZpCard("0000"
                   "00000"
                   "00"
                   "00"));
    };
    // Same as InsertCard but without the reply, so C61 stays unanswered.
    auto salesRead = [](Zp2000Flow* t) {
        t->flow.OnDsr(true);
        t->shop.AdvanceMs(1000);
        t->flow.Tick();
    };
    // An amount other than 0 gives the flow a line to print, so it starts with the C70 that
    // updates the card.
    auto salesPrint = [](Zp2000Flow* t) {
        t->ReadOwnCard();
        t->flow.FollowUp(t->Visit(u"00002"_s, 30000), u"00002"_s);
    };
    // An N frame in place of the ACK. Of the data 0023 the last two digits are the error code, 23.
    auto phase1 = [](Zp2000Flow* t) { t->flow.OnBytes(ZpFrame('N', "0023")); };
    auto nak = [](Zp2000Flow* t) { t->flow.OnBytes(QByteArray(1, 0x15)); };
    auto phase2 = [](Zp2000Flow* t) {
        t->flow.OnBytes(ZpAck());
        // Drops the ENQ drawn by the ACK, so the comparison below sees only the message and the
        // reset.
        t->rec.Take();
        t->flow.OnBytes(ZpFail("23"));
    };
    auto silentAck = [](Zp2000Flow* t) {
        // 3000 ms without an ACK is the limit of phase 1.
        t->shop.AdvanceMs(3000);
        t->flow.Tick();
    };
    const QString pos = u"카드 위치 이상"_s;
    const QString none = u"단말기가 응답하지 않습니다."_s;
    const Case cases[] = {
        {"idle, phase 1", read, phase1, pos + u"01"_s},
        {"idle, N", read, phase2, pos + u"02"_s},
        {"issue read, NAK", issue, nak, u"03"_s},
        {"issue read, N", issue, phase2, pos + u"04"_s},
        {"new card, phase 1", newCard, phase1, pos + u"05"_s},
        {"new card, N", newCard, phase2, pos + u"06"_s},
        {"sales read, silent", salesRead, silentAck, none + u"07"_s},
        {"sales read, N", salesRead, phase2, pos + u"08"_s},
        {"issue write, phase 1", issueWrite, phase1, pos + u"09"_s},
        {"issue write, N", issueWrite, phase2, pos + u"10"_s},
        {"transaction, NAK", salesPrint, nak, u"11"_s},
        {"transaction, N", salesPrint, phase2, pos + u"12"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.reach(this);
        rec.Take();
        c.fail(this);
        EXPECT_EQ(rec.Take(), QStringList({u"msg:"_s + c.message, u"send:C00"_s}));
        EXPECT_EQ(flow.CurrentStep(), Zp2000CardFlow::Step::Idle);
        EXPECT_FALSE(flow.Busy());
        EXPECT_TRUE(flow.Polling());
        // The reset is a command like the others and has to be answered before the next case can
        // send. Lowering the line afterwards makes the next card count as newly inserted.
        Done();  // the reset
        flow.OnDsr(false);
        rec.Take();
    }
    // Several cases went through an issue for this customer and two failed at the write itself,
    // yet none of them was counted.
    EXPECT_EQ(shop.IssueCnt(u"00001"_s), 0);
}

TEST_F(Zp2000Flow, NoResultInTimeIsReportedWithThePhaseTwoCodeAndNeverResent)
{
    flow.Issue(u"00001"_s);
    flow.OnBytes(ZpAck());
    rec.Take();
    // The wait for a result is 20000 ms from the ACK: 19999 ms must do nothing, and the one that
    // follows must report.
    shop.AdvanceMs(19999);
    flow.Tick();
    EXPECT_TRUE(rec.Take().isEmpty());
    shop.AdvanceMs(1);
    flow.Tick();
    EXPECT_EQ(rec.Take(), QStringList({u"msg:단말기가 응답하지 않습니다.04"_s, u"send:C00"_s}));
    // The reset goes unanswered too: said once, not sent again.
    shop.AdvanceMs(3000);
    flow.Tick();
    shop.AdvanceMs(3000);
    flow.Tick();
    // The code is 01 because the reset runs under the idle step. The list holds one message after
    // two full waits, so the second wait added neither a message nor another C00.
    EXPECT_EQ(rec.Take(), QStringList({u"msg:단말기가 응답하지 않습니다.01"_s}));
}

TEST_F(Zp2000Flow, AReplyWithAWrongCheckByteIsNotActedOn)
{
    flow.Read();
    flow.OnBytes(ZpAck());
    rec.Take();
    QByteArray bad = ZpFrame('N', "0023");
    // Flipping one bit guarantees a check byte that cannot match, while the rest of the frame
    // stays valid.
    bad.back() = char(bad.back() ^ 0x01);
    flow.OnBytes(bad);
    EXPECT_TRUE(rec.Take().isEmpty());
    // The command is still open and waiting for its result, so the correct frame below can finish
    // it.
    EXPECT_EQ(flow.Phase(), 2);
    // The same reply split into single bytes and joined to the next counts once.
    const QByteArray good = ZpFrame('P', {});
    // The trailing ACK arrives when no command is open. It must not draw an ENQ, which the empty
    // recorder below confirms.
    for (const char c : good + ZpAck())
        flow.OnBytes(QByteArray(1, c));
    EXPECT_EQ(flow.Phase(), 1);
    EXPECT_TRUE(rec.Take().isEmpty());
}

TEST_F(Zp2000Flow, FirstCardIsIssuedWithTheThankYouLineAndCountedOnlyWhenWritten)
{
    flow.Issue(u"00001"_s);
    Done();
    EXPECT_EQ(rec.Take(), QStringList({u"send:C20"_s, u"send:ENQ"_s, u"ask:새 카드를 삽입하세요"_s}));
    flow.Answer(true);
    Answer(
        ZpCard("0000"
               "00000"
               "00"
               "00"));
    EXPECT_EQ(shop.IssueCnt(u"00001"_s), 0);  // written, not yet confirmed
    Done();
    EXPECT_EQ(shop.IssueCnt(u"00001"_s), 1);
    RunToEnd();
    EXPECT_EQ(rec.Sent(), QStringList({u"C61"_s, u"ENQ"_s, u"C701001000010105"_s, u"ENQ"_s,
                                       u"C9000"_s + US + u"2회원번호:"_s + US + u"300001"_s + US + u"2          (01)"_s,
                                       u"ENQ"_s, u"C9001"_s + US + u"2회원이름:"_s + US + u"3김하나"_s, u"ENQ"_s,
                                       u"C9002"_s + US + u"2벨미라 헤어"_s, u"ENQ"_s,
                                       u"C9003"_s + US + u"2-------------------------------"_s, u"ENQ"_s,
                                       u"C9004"_s + US + u"2 월 일     금 액     적 립     누 계 잔여"_s, u"ENQ"_s,
                                       u"C9105"_s + US + u"2    "_s + US + u"4004"_s + US +
                                           u"2 첫거래에 깊은 감사를 드립니다. "_s + US + u"4004"_s,
                                       u"ENQ"_s}));
    EXPECT_TRUE(rec.events.contains(u"issue:00001=1"_s));
    EXPECT_FALSE(flow.Busy());
    EXPECT_TRUE(flow.Polling());
}

TEST_F(Zp2000Flow, LaterCardPrintsBalanceAndEveryPackage)
{
    flow.Issue(u"00002"_s);
    Done();
    rec.Take();
    flow.Answer(true);
    Answer(
        ZpCard("0000"
               "00000"
               "00"
               "00"));
    RunToEnd();
    const QStringList sent = rec.Sent();
    ASSERT_EQ(sent.size(), 20);
    EXPECT_EQ(sent[2], u"C701001000020407"_s);  // issue count 4, last line 2 + 5
    EXPECT_EQ(sent[4], u"C9000"_s + US + u"2회원번호:"_s + US + u"300002"_s + US + u"2          (04)"_s);
    EXPECT_EQ(sent[14], u"C9005"_s + US + u"21215       0       0    -500"_s);
    // Day and name are padded to 29 characters, counted as characters and not as CP949 bytes: 11 +
    // 18 here and 10 + 19 on the next line. The remaining count follows, right-aligned in three
    // places.
    EXPECT_EQ(sent[16], u"C9006"_s + u"1215 커트 10회"_s + QString(18, u' ') + u"  7"_s);
    EXPECT_EQ(sent[18], u"C9107"_s + u"1215 두피 케어"_s + QString(19, u' ') + u" 10"_s);
    EXPECT_EQ(sent[19], u"ENQ"_s);
    EXPECT_EQ(shop.IssueCnt(u"00002"_s), 4);
    EXPECT_EQ(flow.CurrentStep(), Zp2000CardFlow::Step::Idle);
}

TEST_F(Zp2000Flow, IssueCountChangesOnlyWhenTheCardConfirmsTheWrite)
{
    // Leaves the C70 write in flight, the point at which the stored count may or may not change.
    auto toWrite = [this] {
        flow.Issue(u"00002"_s);
        Done();
        flow.Answer(true);
        Answer(
            ZpCard("0000"
                   "00000"
                   "00"
                   "00"));
    };
    toWrite();
    Answer(ZpFail("20"));  // write refused
    EXPECT_EQ(shop.IssueCnt(u"00002"_s), 3);
    // Answers the reset that followed the failure, so the next issue can start.
    Done();

    toWrite();
    shop.AdvanceMs(3000);  // silent
    flow.Tick();
    EXPECT_EQ(shop.IssueCnt(u"00002"_s), 3);
    Done();

    toWrite();
    Done();                // written
    // The count rose from 3 to 4 when C70 was confirmed. A failed print afterwards must not take
    // it back, because the card already carries the new number.
    Answer(ZpFail("30"));  // then a print fails
    EXPECT_EQ(shop.IssueCnt(u"00002"_s), 4);
}

TEST_F(Zp2000Flow, AnsweringNoLeavesTheTerminalIdleAndPollingAgain)
{
    flow.Issue(u"00001"_s);
    Done();
    rec.Take();
    flow.Answer(false);
    EXPECT_EQ(flow.CurrentStep(), Zp2000CardFlow::Step::Idle);
    EXPECT_FALSE(flow.Busy());
    flow.OnDsr(true);
    shop.AdvanceMs(1000);
    flow.Tick();
    // There is no ENQ because no ACK was fed. The C61 alone shows that declining left the poll
    // running.
    EXPECT_EQ(rec.Take(), QStringList({u"send:C61"_s}));
}

TEST_F(Zp2000Flow, TransactionPrints)
{
    struct Case {
        const char* what;
        QByteArray track;
        qint64 amount;
        QStringList sent;
    };
    const QString head = US + u"21215"_s;
    const Case cases[] = {
        {"amount, no packages",
         "1001"
         "00001"
         "00"
         "07",
         30000,
         {u"C701001000010008"_s, u"ENQ"_s, u"C9108"_s + head + u"  30,000     100   1,235"_s, u"ENQ"_s}},
        {"negative amount",
         "1001"
         "00001"
         "00"
         "07",
         -5000,
         {u"C701001000010008"_s, u"ENQ"_s, u"C9108"_s + head + u"  -5,000     100   1,235"_s, u"ENQ"_s}},
        {"amount 0, no packages: nothing to print",
         "1001"
         "00001"
         "00"
         "07",
         0,
         {u"C30"_s, u"ENQ"_s}},
        {"amount 0, two packages",
         "1001"
         "00002"
         "03"
         "07",
         0,
         {u"C701001000020309"_s, u"ENQ"_s, u"C9008"_s + u"1215 커트 10회"_s + QString(18, u' ') + u"  7"_s, u"ENQ"_s,
          u"C9109"_s + u"1215 두피 케어"_s + QString(19, u' ') + u" 10"_s, u"ENQ"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReadOwnCard(c.track);
        const QString gono = QString::fromLatin1(c.track.mid(4, 5));
        flow.FollowUp(Visit(gono, c.amount, 100.4), gono);
        RunToEnd();
        // RunToEnd stops as soon as the step is Idle, so this answers a command that may still be
        // open then, such as the eject. With nothing open the extra answer sends nothing.
        Done();
        EXPECT_EQ(rec.Sent(), c.sent);
        EXPECT_FALSE(flow.Busy());
        flow.OnDsr(false);
        shop.AdvanceMs(1000);
        flow.Tick();
        rec.Take();
    }
}

TEST_F(Zp2000Flow, UsedUpPackagesRetireAfterThePrint)
{
    shop.AddPackage(u"00002"_s, u"네일"_s, 0);
    ReadOwnCard();
    flow.FollowUp(Visit(u"00002"_s, 10000), u"00002"_s);
    // FollowUp has only sent C70 so far, so the package with 0 left is still open beside the two
    // others. It may leave the list only once the lines are printed.
    EXPECT_EQ(shop.OpenPackages(), 3);
    RunToEnd();
    EXPECT_EQ(shop.OpenPackages(), 2);
}

TEST_F(Zp2000Flow, ACardOfAnotherCustomerIsNeverPrintedOn)
{
    ReadOwnCard(
        "1001"
        "00002"
        "03"
        "07");
    // The operator moved to another customer meanwhile: the card follows
    // the transaction's customer, not the screen.
    flow.FollowUp(Visit(u"00001"_s, 10000), u"00002"_s);
    // The second argument equals the card's number, so the refusal can come only from the visit's
    // own 00001.
    EXPECT_EQ(rec.Take(), QStringList({u"msg:카드번호가 다릅니다."_s, u"send:C30"_s}));
    EXPECT_FALSE(flow.CardRead());
    Done();

    ReadOwnCard(
        "1001"
        "00002"
        "03"
        "07");
    flow.FollowUp({}, u"00002"_s);  // the form closed without a transaction
    EXPECT_EQ(rec.Take(), QStringList({u"send:C30"_s}));
}

TEST_F(Zp2000Flow, AFullCardIsReplacedByANewOneWithHeaderBalanceAndPackages)
{
    InsertCard(
        "1001"
        "00002"
        "03"
        "26");
    EXPECT_EQ(rec.Take(), QStringList({u"send:C61"_s, u"send:ENQ"_s, u"current:00002"_s, u"send:C30"_s}));
    EXPECT_TRUE(rec.log.contains(u"ReadFlag : False < 26"_s));
    Done();  // ejected: the replacement starts as the issue button does
    // The ENQ still belongs to the eject. C20 is the first command of the issue that follows
    // without anyone pressing a button.
    EXPECT_EQ(rec.Take(), QStringList({u"send:ENQ"_s, u"send:C20"_s}));
    EXPECT_TRUE(flow.Busy());
    Done();
    EXPECT_EQ(rec.Take(), QStringList({u"send:ENQ"_s, u"ask:새 카드를 삽입하세요"_s}));
}

TEST_F(Zp2000Flow, PackagesThatRunPastTheLastLineContinueOnANewCard)
{
    ReadOwnCard(
        "1001"
        "00002"
        "03"
        "25");  // next line 26
    flow.FollowUp(Visit(u"00002"_s, 10000), u"00002"_s);
    Done();  // C70: the transaction goes on line 26
    Done();  // no line left for the packages
    EXPECT_EQ(rec.Sent().mid(2),
              QStringList({u"C9026"_s + US + u"21215  10,000       0    -500"_s, u"ENQ"_s, u"C30"_s}));
    // This step makes the finished eject lead on to a replacement card. After an ordinary eject
    // the flow would just go back to polling.
    EXPECT_EQ(flow.CurrentStep(), Zp2000CardFlow::Step::CardFull);
    rec.Take();
    Done();
    EXPECT_EQ(rec.Take(), QStringList({u"send:ENQ"_s, u"send:C20"_s}));
}

TEST_F(Zp2000Flow, ValuesTheCardCannotHoldStopBeforeAnythingIsSent)
{
    // The next issue would be number 100, which does not fit the two digits on the card. The check
    // comes before C20, so the terminal is not touched.
    shop.SetIssueCnt(u"00001"_s, 99);
    flow.Issue(u"00001"_s);
    EXPECT_EQ(rec.Take(), QStringList({u"msg:카드에 기록할 수 없는 값입니다."_s}));
    // Renames the customer to a six-character number, one more than the card's field holds. The
    // count goes back to 0 so that only the length can be the reason for the refusal.
    shop.dm().Run(u"UPDATE \"Gomast\" SET Gono = '000001', IssueCnt = 0 WHERE Gono = '00001'"_s);
    flow.Issue(u"000001"_s);
    EXPECT_EQ(rec.Take(), QStringList({u"msg:카드에 기록할 수 없는 값입니다."_s}));
    EXPECT_EQ(shop.IssueCnt(u"000001"_s), 0);
}

TEST(Zp2000Start, PortsAndTheTw2000)
{
    CardShop shop;
    {
        Zp2000CardFlow flow(shop.data, {});
        FlowRecorder rec(flow);
        EXPECT_FALSE(flow.Start(u"COM7"_s));
        EXPECT_EQ(rec.Take(), QStringList({u"msg:사용포트를 선택하세요"_s}));
        EXPECT_FALSE(flow.ButtonsEnabled());
    }
    // With the third argument true the flow sends its opening C20 and nothing more. A card left in
    // for 5000 ms, a read and an issue all stay without effect, and the buttons remain disabled.
    Zp2000CardFlow tw(shop.data, {}, true);
    FlowRecorder rec(tw);
    ASSERT_TRUE(tw.Start(u"COM2"_s));
    tw.PortOpened(true, {});
    tw.OnBytes(ZpAck());
    tw.OnBytes(ZpFrame('P', {}));
    tw.OnDsr(true);
    shop.AdvanceMs(5000);
    tw.Tick();
    tw.Read();
    tw.Issue(u"00001"_s);
    EXPECT_EQ(rec.Sent(), QStringList({u"C20"_s, u"ENQ"_s}));
    EXPECT_FALSE(tw.ButtonsEnabled());
}

}  // namespace
