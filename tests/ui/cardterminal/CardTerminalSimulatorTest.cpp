#include "support/core/CardSimProcess.h"
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"
#include "support/ui/ModalDriver.h"

#include "core/cardterminal/Tp3700CardFlow.h"
#include "core/cardterminal/Zp2000CardFlow.h"
#include "core/common/Clock.h"
#include "core/common/IniFile.h"
#include "core/customers/CustomerStore.h"
#include "core/db/Dm.h"
#include "core/db/RowStore.h"
#include "core/shell/SetupSettings.h"
#include "core/visits/ClinicStyleCatalog.h"
#include "core/visits/Package.h"
#include "ui/cardterminal/CardTerminalController.h"
#include "ui/common/ScriptedPrompter.h"
#include "ui/customers/TFrmCustomer.h"
#include "ui/visits/TFrmClinic.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

#include <map>
#include <memory>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

using Lines = std::map<int, QString>;

constexpr int kWaitMs = 60000;  // a bound for a loaded machine, never a measurement

// The unit separator that selects a ZP2000 print style.
const QString US = QString(QChar(0x1F));
QString Spaces(int n)
{
    return QString(n, u' ');
}

// The workspace on a real database with the shop's terminal on COM1, played
// by velmira-cardsim behind a pty. On 2026-12-15: "00001" 김하나 with 10,000
// points and a package "전신 관리" with 3 uses left, "00002" 이두리 who has
// had three cards; a treatment of 50,000 won earning 5 % in cash.
class CardTerminalSim : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        const QDateTime start(QDate(2026, 12, 15), QTime(10, 30));
        Clock::SetOffsetMs(start.toMSecsSinceEpoch() - Clock::SystemMs());  // a fixed day, a running clock
        db = home.Open();
        SetupSettings setup = SetupSettings::Load(dm()).value_or(SetupSettings{});
        setup.reader = Model();
        setup.port = u"COM1"_s;
        setup.title = u"벨미라 헤어"_s;
        setup.clinicCash = 5;
        setup.birthChk = setup.marryChk = 0;
        setup.Save(dm());
        ClinicStyle scalp{.name = u"두피 케어"_s, .setPay = Won(50000)};
        ClinicStyleCatalog::Add(dm(), scalp);
        kim = CustomerStore::Insert(dm(), {.gono = u"00001"_s, .name = u"김하나"_s, .bonusJanPay = Points(10000)});
        lee = CustomerStore::Insert(dm(), {.gono = u"00002"_s, .name = u"이두리"_s, .issueCnt = 3});
        RowStore<Package>::Insert(dm(), {.gono = u"00001"_s,
                                         .gDate = u"2026-11-01"_s,
                                         .code = 7,
                                         .clinicName = u"전신 관리"_s,
                                         .outCnt = 5,
                                         .janCnt = 3,
                                         .outPay = Won(250000),
                                         .inPay = Won(250000)});
        link = home.File(u"com1"_s);
        IniFile ini = IniFile::Velmira();
        ASSERT_TRUE(ini.SetValue(u"Ports"_s, u"COM1"_s, link));
        ASSERT_TRUE(ini.SetValue(u"Ports"_s, u"COM1Dsr"_s, link + u".dsr"_s));

        sim = std::make_unique<CardSimProcess>(Model(), link);
        if (!sim->Started() && !QFile::exists(u"/dev/ptmx"_s))
            GTEST_SKIP() << "no pseudo-terminals here: " << sim->Error().toStdString();
        ASSERT_TRUE(sim->Started()) << sim->Error().toStdString();
        w = std::make_unique<TFrmCustomer>(dm(), false);
        w->show();
        // Up when the terminal has answered its start-up and is waiting.
        ASSERT_TRUE(WaitUntil([this] { return w->TerminalStatus()->text().endsWith(u"대기"_s); }, kWaitMs))
            << w->TerminalStatus()->text().toStdString();
        ASSERT_TRUE(prompter.Texts().isEmpty()) << prompter.Texts().join(u'|').toStdString();
        ASSERT_EQ(w->CurrentGono(), u"00001"_s);
    }
    void TearDown() override
    {
        w.reset();
        sim.reset();
        Clock::SetOffsetMs(0);
    }

    Dm& dm() { return *db.dm; }
    static QString Model() { return QString::fromLatin1(GetParam()); }
    static bool Tp() { return Model() == u"TP3700"_s; }
    Tp3700CardFlow* TpFlow() const { return qobject_cast<Tp3700CardFlow*>(w->Terminal()->Flow()); }
    Zp2000CardFlow* ZpFlow() const { return qobject_cast<Zp2000CardFlow*>(w->Terminal()->Flow()); }
    bool CardRead() const { return Tp() ? TpFlow()->CardRead() : ZpFlow()->CardRead(); }
    bool CardButtonsOn() const
    {
        return w->Button(u"읽기"_s)->isEnabled() && w->Button(u"발급"_s)->isEnabled() &&
               w->Button(u"초기화"_s)->isEnabled();
    }

    int IssueCnt(const QString& gono)
    {
        return int(CustomerStore::Load(dm(), CustomerStore::FindByGono(dm(), gono))->issueCnt);
    }
    void SetIssueCnt(const QString& gono, int count)
    {
        dm().Run(u"UPDATE Gomast SET IssueCnt = ? WHERE Gono = ?"_s, {count, gono});
    }

    // An issued card as the simulator's commands want it: TP3700 the 7-digit
    // ID, issue digit, last printed line and points; ZP2000 the number, issue
    // count and last used line.
    static QString IssuedCard(const QString& gono, int count, int line, qint64 sum = 0)
    {
        if (Tp())
            return u"insert issued %1 %2 %3 %4"_s.arg(gono.rightJustified(7, u'0')).arg(count % 10).arg(line).arg(sum);
        return u"insert issued %1 %2 %3"_s.arg(gono).arg(count).arg(line);
    }
    // The same card again, from the track the simulator reported for it.
    static QString CardFromTrack(const QString& track)
    {
        if (Tp())  // type, digit, 5 unused, ID (7), stored line (last + 4), sum (8)
            return u"insert issued %1 %2 %3 %4"_s.arg(track.mid(7, 7), track.mid(1, 1))
                .arg(track.mid(14, 2).toInt() - 4)
                .arg(track.mid(16, 8).toLongLong());
        return u"insert issued %1 %2 %3"_s.arg(track.mid(4, 5), track.mid(9, 2), track.mid(11, 2));
    }
    void Insert(const QString& command) { ASSERT_TRUE(sim->Command(command)) << command.toStdString(); }
    // The card is taken out; the ZP2000 goes back to polling for the next.
    void Remove()
    {
        ASSERT_TRUE(sim->Command(u"remove"_s));
        if (!Tp()) {
            ASSERT_TRUE(WaitUntil([this] { return ZpFlow()->Polling() && !CardRead(); }, kWaitMs));
        }
    }
    // An inserted card read as the current customer's.
    void InsertAndRead(const QString& command, const QString& gono)
    {
        ASSERT_NO_FATAL_FAILURE(Insert(command));
        ASSERT_TRUE(WaitUntil([&] { return w->CurrentGono() == gono && CardRead(); }, kWaitMs))
            << w->CurrentGono().toStdString() << " " << prompter.Texts().join(u'|').toStdString();
    }

    // "발급" for the current customer with a blank card, the way each model
    // wants it, until the new card is written and (ZP2000) read back.
    void IssueCard()
    {
        const size_t mark = sim->Mark();
        if (Tp()) {
            ASSERT_NO_FATAL_FAILURE(Insert(u"insert blank"_s));
            ASSERT_TRUE(WaitUntil([this] { return TpFlow()->NewCard(); }, kWaitMs));
            w->Button(u"발급"_s)->click();
            ASSERT_TRUE(WaitUntil([&] { return sim->Count(u"removed"_s, mark) > 0; }, kWaitMs));
            return;
        }
        prompter.AnswerYes();  // "새 카드를 삽입하세요"
        w->Button(u"발급"_s)->click();
        ASSERT_TRUE(WaitUntil([&] { return sim->Received(u"C61"_s, mark) > 0; }, kWaitMs));
        ASSERT_NO_FATAL_FAILURE(Insert(u"insert blank"_s));
        ASSERT_TRUE(
            WaitUntil([&] { return sim->Received(u"C91"_s, mark) > 0 && !ZpFlow()->Busy() && CardRead(); }, kWaitMs))
            << prompter.Texts().join(u'|').toStdString();
    }

    // "크/판" on the current customer: one treatment, settled in cash.
    void SettleVisit()
    {
        bool settled = false;
        WhenModal(
            [&](QDialog* d) {
                auto* visit = qobject_cast<TFrmClinic*>(d);
                ASSERT_TRUE(visit);
                WhenModal([](QDialog* line) { ButtonOf(line, u"적용"_s)->click(); }, kWaitMs);
                visit->AddTreatmentLine();
                visit->Button(u"현금"_s)->click();
                settled = visit->Result().visitPosted;
            },
            kWaitMs);
        w->Button(u"크/판"_s)->click();
        ASSERT_TRUE(settled);
    }

    // The lines printed on the card, by line number, without the padding.
    static Lines LinesOf(const QJsonObject& card)
    {
        Lines lines;
        const QJsonObject printed = card.value(u"lines"_s).toObject();
        for (auto it = printed.begin(); it != printed.end(); ++it) {
            QString text = it.value().toString();
            while (text.endsWith(u' '))
                text.chop(1);
            lines[it.key().toInt()] = text;
        }
        return lines;
    }
    QString Track() const { return sim->LastCard().value(u"track"_s).toString(); }

    static Lines TpIssueLines(const QString& gono, int count, const QString& name)
    {
        const QString equals(49, u'=');
        return {{1, u"회원번호: "_s + gono + Spaces(23) + u"( %1 )"_s.arg(count)},
                {2, u"회원성명: "_s + name},
                {3, u"벨미라 헤어"_s},
                {4, equals},
                {5, u" 월 일       금 액       적 립     누계/잔여"_s},
                {6, equals}};
    }
    static Lines ZpIssueHeader(const QString& gono, int count, const QString& name)
    {
        return {{0, US + u"2회원번호:"_s + US + u"3"_s + gono + US + u"2"_s + Spaces(10) +
                        u"(%1)"_s.arg(count, 2, 10, QChar(u'0'))},
                {1, US + u"2회원이름:"_s + US + u"3"_s + name},
                {2, US + u"2벨미라 헤어"_s},
                {3, US + u"2"_s + QString(31, u'-')},
                {4, US + u"2 월 일     금 액     적 립     누 계 잔여"_s}};
    }
    // What each model prints for the package "전신 관리" with 3 uses left on 12-15.
    static QString PackageLine()
    {
        return Tp() ? u" 1215  전신 관리"_s + Spaces(26) + u"3"_s : u"1215 전신 관리"_s + Spaces(19) + u"  3"_s;
    }

    TempHome home;
    OpenedDatabase db;
    ScriptedPrompter prompter;
    qint64 kim = 0;
    qint64 lee = 0;
    QString link;
    std::unique_ptr<CardSimProcess> sim;
    std::unique_ptr<TFrmCustomer> w;
};

// A blank card issued through "발급" carries the Part's lines and the
// customer's number and count; the database records the count the card holds,
// and the card, put in again later, makes its customer current.
TEST_P(CardTerminalSim, AnIssuedCardCarriesItsCustomersLinesAndReadsBack)
{
    struct Case {
        QString gono;
        int issueCnt;  // after the issue
        Lines lines;
        QString track;
    };
    Lines zpFirst = ZpIssueHeader(u"00001"_s, 1, u"김하나"_s);
    zpFirst[5] =
        US + u"2"_s + Spaces(4) + US + u"4004"_s + US + u"2 첫거래에 깊은 감사를 드립니다. "_s + US + u"4004"_s;
    Lines zpLater = ZpIssueHeader(u"00002"_s, 4, u"이두리"_s);
    zpLater[5] = US + u"2"_s + u"1215"_s + Spaces(7) + u"0"_s + Spaces(7) + u"0"_s + Spaces(7) + u"0"_s;
    const std::vector<Case> cases =
        Tp() ? std::vector<Case>{
                   // type 1, issue digit, 5 unused, ID, stored line 6 + 4, points
                   {u"00001"_s, 1, TpIssueLines(u"00001"_s, 1, u"김하나"_s), u"1100000000000110"
                                                                             u"00010000"_s},
                   {u"00002"_s, 4, TpIssueLines(u"00002"_s, 4, u"이두리"_s), u"1400000000000210"
                                                                             u"00000000"_s},
               }
             : std::vector<Case>{
                   // a first card thanks the customer; a later one carries the balance
                   // "1001", number, count, last line = packages + 5
                   {u"00001"_s, 1, zpFirst, u"1001000010106"_s},
                   {u"00002"_s, 4, zpLater, u"1001000020405"_s},
               };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gono.toStdString());
        prompter.Clear();
        w->SelectCustomer(CustomerStore::FindByGono(dm(), c.gono));
        ASSERT_NO_FATAL_FAILURE(IssueCard());
        EXPECT_EQ(LinesOf(sim->LastCard()), c.lines);
        const QString track = Track();
        EXPECT_EQ(track, c.track);
        EXPECT_EQ(IssueCnt(c.gono), c.issueCnt);
        EXPECT_EQ(prompter.Texts(), Tp() ? QStringList{} : QStringList{u"새 카드를 삽입하세요"_s});

        prompter.Clear();
        ASSERT_NO_FATAL_FAILURE(Remove());
        w->SelectCustomer(c.gono == u"00001"_s ? lee : kim);
        ASSERT_NO_FATAL_FAILURE(InsertAndRead(CardFromTrack(track), c.gono));
        EXPECT_TRUE(prompter.Texts().isEmpty()) << prompter.Texts().join(u'|').toStdString();
        ASSERT_NO_FATAL_FAILURE(Remove());
    }
}

// A member card makes its customer current and stays in for the print; a
// card the shop does not know, or one replaced since, is refused and ejected.
TEST_P(CardTerminalSim, AnInsertedCardMakesItsCustomerCurrentOrIsEjected)
{
    struct Case {
        const char* what;
        QString insert;
        QString current;
        QString message;  // empty: none, the card stays in
    };
    const Case cases[] = {
        {"its customer's card", IssuedCard(u"00002"_s, 3, 7), u"00002"_s, {}},
        {"a number nobody has", IssuedCard(u"00077"_s, 1, 6), u"00001"_s,
         Tp() ? u"고객번호[00077]을 찾을 수 없습니다."_s : u"등록되어 있지 않은 번호 입니다."_s},
        {"a card issued before the customer's last", IssuedCard(u"00002"_s, 2, 6), u"00002"_s,
         Tp() ? u"재 발급되어 사용이 중지된 카드입니다."_s : u"사용할 수 없는 카드 입니다."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.Clear();
        w->SelectCustomer(kim);
        const size_t mark = sim->Mark();
        ASSERT_NO_FATAL_FAILURE(Insert(c.insert));
        if (c.message.isEmpty()) {
            EXPECT_TRUE(WaitUntil([&] { return w->CurrentGono() == c.current && CardRead(); }, kWaitMs));
            EXPECT_EQ(sim->Count(u"removed"_s, mark), 0);
        } else {
            EXPECT_TRUE(
                WaitUntil([&] { return !prompter.Texts().isEmpty() && sim->Count(u"removed"_s, mark) > 0; }, kWaitMs));
            EXPECT_EQ(prompter.Texts(), QStringList{c.message});
            EXPECT_FALSE(CardRead());
        }
        EXPECT_EQ(w->CurrentGono(), c.current);
        ASSERT_NO_FATAL_FAILURE(Remove());
    }
}

// After a visit settled through the visit form the transaction line and the
// package line go onto the card that is in, when it is the visit customer's;
// a card of another customer is never printed on.
TEST_P(CardTerminalSim, ASettledVisitIsPrintedOnItsCustomersCardOnly)
{
    SetIssueCnt(u"00001"_s, 1);
    struct Case {
        const char* what;
        qint64 visitor;
        Lines printed;
        QString track;
        QString message;
    };
    // 50,000 won, 2,500 points, a balance of 12,500 after the visit.
    const QString transaction =
        Tp() ? u" 1215"_s + Spaces(7) + u"50,000"_s + Spaces(7) + u"2,500"_s + Spaces(7) + u"12,500"_s
             : US + u"2"_s + u"1215"_s + u"  50,000"_s + u"   2,500"_s + u"  12,500"_s;
    const Case cases[] = {
        // TP3700: two lines on from the last (6); ZP2000: the next line (7)
        // and the last one written on the track before printing.
        {"the card's customer",
         kim,
         Tp() ? Lines{{8, transaction}, {10, PackageLine()}} : Lines{{7, transaction}, {8, PackageLine()}},
         Tp() ? u"1100000000000114"
                u"00012500"_s
              : u"1001000010108"_s,
         {}},
        {"another customer", lee, {}, {}, u"카드번호가 다릅니다."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.Clear();
        w->SelectCustomer(kim);
        ASSERT_NO_FATAL_FAILURE(InsertAndRead(IssuedCard(u"00001"_s, 1, 6, 10000), u"00001"_s));
        w->SelectCustomer(c.visitor);
        const size_t mark = sim->Mark();
        ASSERT_NO_FATAL_FAILURE(SettleVisit());
        EXPECT_TRUE(w->LastResult().visitPosted);
        if (c.message.isEmpty()) {
            // TP3700 ejects after the last line; the ZP2000 goes idle with the card in.
            EXPECT_TRUE(WaitUntil(
                [&] {
                    return Tp() ? sim->Count(u"removed"_s, mark) > 0
                                : sim->Received(u"C91"_s, mark) > 0 && !ZpFlow()->Busy() &&
                                      ZpFlow()->CurrentStep() == Zp2000CardFlow::Step::Idle;
                },
                kWaitMs));
            EXPECT_EQ(LinesOf(sim->LastCard()), c.printed);
            EXPECT_EQ(Track(), c.track);
            EXPECT_TRUE(prompter.Texts().isEmpty()) << prompter.Texts().join(u'|').toStdString();
        } else {
            EXPECT_TRUE(WaitUntil([&] { return sim->Count(u"removed"_s, mark) > 0; }, kWaitMs));
            EXPECT_EQ(prompter.Texts(), QStringList{c.message});
            EXPECT_EQ(sim->Count(u"card"_s, mark), 0) << "nothing written or printed";
        }
        EXPECT_FALSE(CardRead());
        ASSERT_NO_FATAL_FAILURE(Remove());
    }
}

// A full card is refused for printing and a new one takes its place: TP3700
// tells the operator to change it and issues the next card by "발급"; the
// ZP2000 ejects it, asks for a new card at once and reprints the header, the
// balance and the packages on it.
TEST_P(CardTerminalSim, AFullCardIsReplacedByANewlyIssuedOne)
{
    SetIssueCnt(u"00001"_s, 1);
    size_t mark = sim->Mark();
    if (Tp()) {
        ASSERT_NO_FATAL_FAILURE(Insert(u"insert full 0000001 1"_s));
        ASSERT_TRUE(WaitUntil([&] { return sim->Count(u"removed"_s, mark) > 0; }, kWaitMs));
        EXPECT_EQ(prompter.Texts(), QStringList{u"인쇄할 라인이 없습니다. 새 카드로 교체하세요"_s});
        prompter.Clear();
        ASSERT_NO_FATAL_FAILURE(IssueCard());
        EXPECT_EQ(LinesOf(sim->LastCard()), TpIssueLines(u"00001"_s, 2, u"김하나"_s));
        EXPECT_EQ(Track(),
                  u"1200000000000110"
                  u"00010000"_s);
    } else {
        w->SelectCustomer(lee);
        prompter.AnswerYes();
        ASSERT_NO_FATAL_FAILURE(Insert(u"insert full 00001 1"_s));
        // The poll reads it (one "C61"); the replacement waits for a new card (another).
        ASSERT_TRUE(WaitUntil([&] { return sim->Received(u"C61"_s, mark) >= 2; }, kWaitMs));
        EXPECT_EQ(sim->Count(u"removed"_s, mark), 1);
        EXPECT_EQ(w->CurrentGono(), u"00001"_s);
        ASSERT_EQ(prompter.Questions().size(), 1u);
        EXPECT_EQ(prompter.Questions()[0].text, u"새 카드를 삽입하세요"_s);
        mark = sim->Mark();
        ASSERT_NO_FATAL_FAILURE(Insert(u"insert blank"_s));
        ASSERT_TRUE(
            WaitUntil([&] { return sim->Received(u"C91"_s, mark) > 0 && !ZpFlow()->Busy() && CardRead(); }, kWaitMs));
        Lines lines = ZpIssueHeader(u"00001"_s, 2, u"김하나"_s);
        lines[5] = US + u"2"_s + u"1215"_s + Spaces(7) + u"0"_s + Spaces(7) + u"0"_s + u"  10,000"_s;
        lines[6] = PackageLine();
        EXPECT_EQ(LinesOf(sim->LastCard()), lines);
        EXPECT_EQ(Track(), u"1001000010206"_s);
        EXPECT_EQ(prompter.Texts(), QStringList{u"새 카드를 삽입하세요"_s});
    }
    EXPECT_EQ(IssueCnt(u"00001"_s), 2);
}

// The terminal goes away in the middle of printing a visit: the operator is
// told which port was lost, the card flow is idle with its buttons off, and
// the visit stays exactly as settled.
TEST_P(CardTerminalSim, ATerminalLostMidPrintLeavesTheFlowIdleAndTheVisitIntact)
{
    SetIssueCnt(u"00001"_s, 1);
    ASSERT_NO_FATAL_FAILURE(InsertAndRead(IssuedCard(u"00001"_s, 1, 6, 10000), u"00001"_s));
    // The first print line is left unanswered and the simulator killed on it.
    const QString printCommand = Tp() ? u"P"_s : u"C90"_s;
    if (Tp()) {
        ASSERT_TRUE(sim->Command(u"spoil silence"_s));
    }
    sim->OnEvent([this, printCommand](const QJsonObject& e) {
        if (e.value(u"event"_s).toString() != u"received"_s)
            return;
        const QString text = e.value(u"text"_s).toString();
        if (text.startsWith(u"C70"_s))  // the track is written; its first print line goes unanswered
            sim->Send(u"spoil silence"_s);
        else if (text.startsWith(printCommand))
            sim->Kill();
    });
    ASSERT_NO_FATAL_FAILURE(SettleVisit());
    const QString lost = u"COM1 ("_s + link + u") "_s;
    ASSERT_TRUE(WaitUntil([&] { return !sim->Running() && prompter.LastText().startsWith(lost); }, kWaitMs))
        << prompter.Texts().join(u'|').toStdString();

    // The hang-up is seen as it happens, before any of the flow's own
    // time-outs: one message, naming the port.
    EXPECT_EQ(prompter.Texts().size(), 1) << prompter.Texts().join(u'|').toStdString();
    EXPECT_FALSE(LinesOf(sim->LastCard()).contains(Tp() ? 10 : 8)) << "killed before the last line";
    EXPECT_FALSE(CardRead());
    if (!Tp()) {
        EXPECT_EQ(ZpFlow()->CurrentStep(), Zp2000CardFlow::Step::Idle);
        EXPECT_FALSE(ZpFlow()->Busy());
    }
    EXPECT_FALSE(w->Button(u"읽기"_s)->isEnabled() || w->Button(u"발급"_s)->isEnabled() ||
                 w->Button(u"초기화"_s)->isEnabled());
    EXPECT_TRUE(w->TerminalStatus()->text().contains(u"연결 안 됨"_s)) << w->TerminalStatus()->text().toStdString();

    // The visit as settled, nothing half-done.
    EXPECT_EQ(dm().Scalar(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
    EXPECT_EQ(dm().Scalar(u"SELECT COUNT(*) FROM Clinic WHERE Gono = ? AND OutPay = 50000"_s, {u"00001"_s}).toInt(), 1);
    const Customer after = *CustomerStore::Load(dm(), kim);
    EXPECT_EQ(after.bonusJanPay, Points(12500));
    EXPECT_EQ(after.outpay, Won(50000));
    EXPECT_EQ(int(after.issueCnt), 1);
    EXPECT_EQ(dm().Scalar(u"SELECT JanCnt FROM Registry WHERE Gono = ?"_s, {u"00001"_s}).toInt(), 3);
    EXPECT_EQ(dm().Scalar(u"SELECT COUNT(*) FROM ClinicTemp"_s).toInt(), 0);

    // The workspace carries on without its terminal.
    EXPECT_TRUE(w->Button(u"크/판"_s)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Models, CardTerminalSim, ::testing::Values("TP3700", "ZP2000"));

}  // namespace
