/*
 * Runs the customer window against a recorded serial line and checks how the card terminal and the
 * keyboard reader steer it. The fixture pins the clock, stores two customers and swaps the serial
 * line factory, so a test plays the device by pushing bytes into the line and reads back what the
 * window wrote. Reader and port are taken from the saved setup, so UseReader comes before Open.
 * Terminal tests then greet the device, raise its DSR and call Tick themselves, moving the fixed
 * clock forward between ticks.
 */
#include "support/core/RecordingLine.h"
#include "support/core/TempHome.h"
#include "support/ui/ModalDriver.h"

#include "core/cardterminal/SerialLineFactory.h"
#include "core/cardterminal/Zp2000CardFlow.h"
#include "core/common/Clock.h"
#include "core/common/IniFile.h"
#include "core/customers/CustomerStore.h"
#include "core/shell/SetupSettings.h"
#include "ui/cardterminal/CardTerminalController.h"
#include "ui/cardterminal/WorkspaceCardReader.h"
#include "ui/common/RecordGrid.h"
#include "ui/common/ScriptedPrompter.h"
#include "ui/customers/TFrmCustomer.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// The workspace's terminal line: every line it makes is a recording line,
// which the test feeds and reads through the live one.
struct TerminalLine {
    // Read when the factory makes a line, so a test changes it before it opens the window.
    bool opens = true;
    QString cause = u"Permission denied"_s;
    // The line belongs to whoever asked the factory for it. The guarded pointer turns null when
    // that owner destroys it, and the two readers below then report nothing instead of touching
    // freed memory.
    QPointer<RecordingLine> live;

    QStringList Opened() const { return live ? live->attempts : QStringList{}; }  // "COM2=/dev/ttyS1"
    QByteArray Written() const { return live ? live->written : QByteArray{}; }
};

// Builds an answer as the terminal sends it: 0x02, status, data, 0x03 and a check byte. The check
// byte is the XOR of everything after the leading 0x02, the closing 0x03 included. Status 'P'
// without data gives 0x50 ^ 0x03 = 0x53, so the frame is 02 50 03 53.
QByteArray ZpFrame(char status, const QByteArray& data)
{
    const QByteArray body = status + data + '\x03';
    char bcc = 0;
    for (const char c : body)
        bcc ^= c;
    return '\x02' + body + bcc;
}
const QByteArray kAck(1, '\x06');

class CardWorkspace : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::Fix(QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
        db = home.Open();
        CustomerStore::Insert(dm(), {.gono = u"00001"_s, .name = u"김하나"_s});
        CustomerStore::Insert(dm(), {.gono = u"00002"_s, .name = u"이두리"_s, .issueCnt = 3});
        // The maker captures this fixture, so it must not outlive it; the maker it replaces is
        // kept for TearDown.
        previous = SerialLineFactory::Install([this] {
            auto line = std::make_unique<RecordingLine>();
            // The failure has to be set before the line is handed over, because the receiver opens
            // it afterwards.
            if (!port.opens)
                line->FailOpenWith(port.cause);
            // The pointer is taken while the line is still owned here; the return moves the
            // ownership away.
            port.live = line.get();
            return line;
        });
    }
    void TearDown() override
    {
        SerialLineFactory::Install(previous);
        Clock::Fix(std::nullopt);
    }

    Dm& dm() { return *db.dm; }
    void UseReader(const QString& reader, const QString& portName)
    {
        // Starting from the stored setup keeps its other values; defaults serve only when none can
        // be loaded.
        SetupSettings setup = SetupSettings::Load(dm()).value_or(SetupSettings{});
        setup.reader = reader;
        setup.port = portName;
        setup.Save(dm());
    }
    std::unique_ptr<TFrmCustomer> Open()
    {
        auto w = std::make_unique<TFrmCustomer>(dm(), false);
        QCoreApplication::processEvents();  // the start's queued messages
        return w;
    }
    static bool CardButtonsOn(const TFrmCustomer& w)
    {
        return w.Button(u"읽기"_s)->isEnabled() && w.Button(u"발급"_s)->isEnabled() &&
               w.Button(u"초기화"_s)->isEnabled();
    }
    // Not the negation of CardButtonsOn: with a mixed state both return false, so a test that
    // checks the two together also catches a single button out of step.
    static bool CardButtonsOff(const TFrmCustomer& w)
    {
        return !w.Button(u"읽기"_s)->isEnabled() && !w.Button(u"발급"_s)->isEnabled() &&
               !w.Button(u"초기화"_s)->isEnabled();
    }
    // The ZP2000 answers its start-up "C20" so the sales-mode poll runs.
    void Greet()
    {
        port.live->Push(kAck);
        port.live->Push(ZpFrame('P', {}));
        // Dropping the start-up bytes lets later checks see only what is sent after the greeting.
        port.live->written.clear();
    }
    // A card of customer "00002" goes in and the poll reads it.
    void InsertCardOf00002(CardTerminalController& terminal)
    {
        // Needs a greeted line. The DSR change is ticked once, then again a second later, by which
        // time the poll must have sent "C61".
        port.live->SetDsr(true);
        terminal.Tick();
        Clock::Fix(Clock::Now().addMSecs(1000));
        terminal.Tick();
        // A failed assertion here leaves only this helper; the calling test runs on, without the
        // card's answer.
        ASSERT_TRUE(port.Written().contains("C61")) << port.Written().toStdString();
        // The acknowledgement precedes the data frame, as in Greet. Callers tick again before they
        // expect the customer to change.
        port.live->Push(kAck);
        port.live->Push(ZpFrame('P',
                                "0000"
                                "1001"
                                "00002"
                                "03"
                                "07"));
    }

    // Declared before the database so that it is destroyed after it.
    TempHome home;
    OpenedDatabase db;
    TerminalLine port;
    SerialLineFactory::Maker previous;
    ScriptedPrompter prompter;
};

TEST_F(CardWorkspace, CardButtonsAndPortFollowTheReaderKind)
{
    struct Case {
        QString reader;
        QString port;
        bool buttons;
        QStringList opened;
        QByteArray written;
        bool status;
    };
    const Case cases[] = {
        {u"KBTYPE"_s, u"COM1"_s, false, {}, {}, false},
        {u"MST1222"_s, u"COM1"_s, false, {}, {}, false},
        {u"NONE"_s, u"NONE"_s, false, {}, {}, false},
        {u"ZP2000"_s, u"COM2"_s, true, {u"COM2=/dev/ttyS1"_s}, "C20", true},
        // Recognised, not offered: the port opens and "C20" goes out, nothing more.
        {u"TW2000"_s, u"COM3"_s, false, {u"COM3=/dev/ttyS2"_s}, "C20", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader.toStdString());
        // Forgets the previous round's line, whose window is already gone, and restores the
        // default of a port that opens.
        port = {};
        prompter.Clear();
        UseReader(c.reader, c.port);
        auto w = Open();
        EXPECT_EQ(CardButtonsOn(*w), c.buttons);
        EXPECT_EQ(CardButtonsOff(*w), !c.buttons);
        EXPECT_EQ(port.Opened(), c.opened);
        EXPECT_TRUE(port.Written().contains(c.written));
        // An empty byte string is contained in anything, so the check above proves nothing for the
        // first three rows. This one demands that they write nothing at all.
        EXPECT_EQ(c.written.isEmpty(), port.Written().isEmpty());
        // Open never shows the window, so isVisible would be false in every row; isHidden looks at
        // the label's own state.
        EXPECT_EQ(!w->TerminalStatus()->isHidden(), c.status);
        EXPECT_TRUE(prompter.Texts().isEmpty()) << prompter.Texts().join(u'|').toStdString();
    }
}

TEST_F(CardWorkspace, APortThatWillNotOpenIsNamedAndTheWorkspaceWorksOn)
{
    struct Case {
        QString port;
        QStringList opened;
        QString message;
    };
    // Without a port no line is tried and the user is asked to choose one. With a port the single
    // message joins its name, its device and the cause given by the line.
    const Case cases[] = {
        {u"NONE"_s, {}, u"사용포트를 선택하세요"_s},
        {u"COM2"_s, {u"COM2=/dev/ttyS1"_s}, u"COM2 (/dev/ttyS1) 포트를 열 수 없습니다: Permission denied"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port.toStdString());
        port = {};
        port.opens = false;
        prompter.Clear();
        UseReader(u"ZP2000"_s, c.port);
        auto w = Open();
        EXPECT_EQ(port.Opened(), c.opened);
        EXPECT_EQ(prompter.Texts(), QStringList{c.message});
        EXPECT_TRUE(CardButtonsOff(*w));
        EXPECT_TRUE(port.Written().isEmpty());
        // The rest of the workspace is untouched.
        EXPECT_TRUE(w->Button(u"신규"_s)->isEnabled());
        EXPECT_TRUE(w->Button(u"크/판"_s)->isEnabled());
        EXPECT_NE(w->CurrentCustomer(), 0);
    }
}

// The program's own line: the device section "Ports" names is not there.
TEST_F(CardWorkspace, ADeviceThatIsNotThereIsNamedWithTheSystemsCause)
{
    // An empty maker brings back the program's own line. The returned maker can be dropped because
    // the fixture still holds the original for TearDown.
    SerialLineFactory::Install({});
    const QString device = home.File(u"no-such-tty"_s);
    IniFile::Velmira().SetValue(u"Ports"_s, u"COM2"_s, device);
    UseReader(u"ZP2000"_s, u"COM2"_s);
    auto w = Open();
    const QString opening = u"COM2 ("_s + device + u") 포트를 열 수 없습니다: "_s;
    ASSERT_EQ(prompter.Texts().size(), 1);
    // The rest of the message is the system's wording, which varies, so only the beginning is
    // compared.
    EXPECT_TRUE(prompter.Texts()[0].startsWith(opening)) << prompter.Texts()[0].toStdString();
    EXPECT_GT(prompter.Texts()[0].size(), opening.size());  // the cause follows
    EXPECT_TRUE(CardButtonsOff(*w));
    EXPECT_FALSE(w->Terminal()->Port()->IsOpen());
}

TEST_F(CardWorkspace, ADeviceLostInUseIsNamedAndTheTerminalGoesIdle)
{
    UseReader(u"ZP2000"_s, u"COM2"_s);
    auto w = Open();
    Greet();
    ASSERT_TRUE(CardButtonsOn(*w));
    port.live->Lose(u"No such device"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(prompter.Texts(), QStringList{u"COM2 (/dev/ttyS1) 포트를 더 이상 쓸 수 없습니다: No such device"_s});
    EXPECT_TRUE(CardButtonsOff(*w));
    // Idle: ticks and a card's DSR send nothing more.
    port.live->SetDsr(true);
    // In InsertCardOf00002 a single step of one second is enough to bring out a command, so thirty
    // of them would show a poll that is still alive.
    for (int i = 0; i < 30; ++i) {
        Clock::Fix(Clock::Now().addMSecs(1000));
        w->Terminal()->Tick();
    }
    EXPECT_TRUE(port.Written().isEmpty()) << port.Written().toStdString();
}

TEST_F(CardWorkspace, ACardReadMakesItsCustomerCurrent)
{
    UseReader(u"ZP2000"_s, u"COM1"_s);
    auto w = Open();
    Greet();
    ASSERT_EQ(w->CurrentGono(), u"00001"_s);
    InsertCardOf00002(*w->Terminal());
    w->Terminal()->Tick();
    EXPECT_EQ(w->CurrentGono(), u"00002"_s);
    EXPECT_FALSE(w->TerminalLog()->toPlainText().isEmpty());
    EXPECT_FALSE(w->TerminalStatus()->text().isEmpty());
}

TEST_F(CardWorkspace, ACardReadWhileAFormIsOpenActsWhenTheFormCloses)
{
    UseReader(u"ZP2000"_s, u"COM1"_s);
    auto w = Open();
    w->show();
    Greet();
    CardTerminalController& terminal = *w->Terminal();
    QString duringForm;
    int queuedDuringForm = 0;
    // Declared after the window, so it is destroyed first and its parent does not delete a stack
    // object.
    QDialog form(w.get());
    // The zero timer fires only once exec runs its event loop, so the card arrives while the form
    // is truly modal.
    QTimer::singleShot(0, &form, [&] {
        InsertCardOf00002(terminal);
        for (int i = 0; i < 3; ++i)
            terminal.Tick();
        // The state is copied here and judged after exec returns, since accept ends the form in
        // the same step.
        duringForm = w->CurrentGono();
        queuedDuringForm = terminal.Queued();
        form.accept();
    });
    form.exec();
    EXPECT_EQ(duringForm, u"00001"_s);
    EXPECT_GT(queuedDuringForm, 0);
    // The first tick after the form has closed takes up the waiting read and empties the queue.
    terminal.Tick();
    EXPECT_EQ(w->CurrentGono(), u"00002"_s);
    EXPECT_EQ(terminal.Queued(), 0);
}

TEST_F(CardWorkspace, AKeyboardReaderTypesIntoTheGridsAndOpensTheCardsVisit)
{
    UseReader(u"KBTYPE"_s, u"NONE"_s);
    auto w = Open();
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_EQ(w->CurrentGono(), u"00001"_s);

    // A number no customer has is offered for registration, nothing made.
    QTest::keyClicks(w->CustomerGrid(), u"7"_s);
    QTest::keyClick(w->CustomerGrid(), Qt::Key_Return);
    ASSERT_EQ(prompter.Questions().size(), 1u);
    EXPECT_EQ(prompter.Questions()[0].text,
              Prompter::LineBreaks(u"등록되어 있지  않은 고객입니다.\r\r신규로 등록할 까요?.."_s));
    // Zero means that no customer has this number, so asking alone has stored nothing.
    EXPECT_EQ(CustomerStore::FindByGono(dm(), u"7"_s), 0);
    EXPECT_EQ(w->CurrentGono(), u"00001"_s);

    // A known card number, typed into another grid of the workspace: that
    // customer becomes current and the visit entry opens for them.
    QString visitFor;
    // Set up before the keys are sent, because the Return below does not come back until the visit
    // form is closed.
    WhenModal([&](QDialog* form) {
        visitFor = w->CurrentGono();
        form->reject();
    });
    QTest::keyClicks(w->VisitGrid(), u"00002"_s);
    QTest::keyClick(w->VisitGrid(), Qt::Key_Return);
    EXPECT_EQ(visitFor, u"00002"_s);
    EXPECT_EQ(w->Reader()->Queued(), 0);
}

}  // namespace
