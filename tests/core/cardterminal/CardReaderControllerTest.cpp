/*
 * Drives a CardReaderController over a temporary shop database and checks the decisions it emits.
 * Input comes in two ways: keyboard readers through Key, serial readers as bytes pushed into a
 * RecordingLine that the test hands to Start. The fixture appends each decision to one list, so a
 * test feeds input and then compares that list, order included. Start has to come first, because
 * it picks the reader model and opens the port. No test here runs an event loop, so a decision
 * must be in the list as soon as Press or Push returns.
 */
#include "support/core/RecordingLine.h"
#include "support/core/TempHome.h"

#include "core/cardterminal/CardReaderController.h"
#include "core/customers/CustomerStore.h"
#include "core/shell/SetupSettings.h"

#include <gtest/gtest.h>

#include <Qt>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

using D = CardReaderDecision::Kind;

// A shop with customers "00042", "34567" and "7", and a controller whose
// decisions are collected.
class Reader : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The customers and the controller both work on *db.dm, so the database is opened first.
        db = home.Open();
        c42 = CustomerStore::Insert(*db.dm, {.gono = u"00042"_s, .name = u"김하나"_s});
        c34567 = CustomerStore::Insert(*db.dm, {.gono = u"34567"_s, .name = u"이두리"_s});
        c7 = CustomerStore::Insert(*db.dm, {.gono = u"7"_s, .name = u"박세찌"_s});
        controller = std::make_unique<CardReaderController>(*db.dm);
        QObject::connect(controller.get(), &CardReaderController::decided,
                         [this](const CardReaderDecision& d) { decisions.append(d); });
    }

    SetupSettings Settings(const QString& reader, const QString& port = u"COM2"_s, double start = 1, double end = 5)
    {
        SetupSettings s;
        s.reader = reader;
        s.port = port;
        s.readStart = start;
        s.readEnd = end;
        return s;
    }

    // Returns whether the controller took the key; false means the key is left for the rest of the
    // program.
    bool Press(int key, const QString& text) { return controller->Key(key, text); }

    // Members are destroyed in reverse order, so the controller goes before the database it was
    // built on, and the database before its temporary home.
    TempHome home;
    OpenedDatabase db;
    // Row numbers returned by Insert, compared with the customer a decision names.
    qint64 c42 = 0, c34567 = 0, c7 = 0;
    std::unique_ptr<CardReaderController> controller;
    QList<CardReaderDecision> decisions;
    RecordingLine line;
};

// The decision expected for a line that holds no usable number: a message with customer 0 and no
// card number.
const CardReaderDecision Unreadable{D::Message, 0, {}, CardReaderController::UnreadableMessage};

TEST_F(Reader, KeyboardCardOfKnownCustomerOpensItsVisit)
{
    controller->Start(Settings(u"KBTYPE"_s));
    EXPECT_TRUE(Press(Qt::Key_7, u"7"_s));
    EXPECT_TRUE(Press(Qt::Key_Return, u"\r"_s));
    EXPECT_EQ(decisions, (QList<CardReaderDecision>{CardReaderDecision{D::OpenVisit, c7, u"7"_s, {}}}));
}

TEST_F(Reader, KeyboardUnknownNumberOffersRegistrationAsTyped)
{
    controller->Start(Settings(u"KBWEDGE"_s));
    Press(Qt::Key_4, u"4"_s);
    Press(Qt::Key_2, u"2"_s);
    Press(Qt::Key_Enter, u"\r"_s);
    // "42" is not padded to "00042": a keyboard reader's number is taken as typed.
    ASSERT_EQ(decisions.size(), 1);
    EXPECT_EQ(decisions[0].kind, D::OfferNewCustomer);
    EXPECT_EQ(decisions[0].cardNumber, u"42"_s);
    // The comparison is exact, so the double space and the bare \r characters are part of the
    // expected text.
    EXPECT_EQ(decisions[0].text, u"등록되어 있지  않은 고객입니다.\r\r신규로 등록할 까요?.."_s);
}

TEST_F(Reader, KeyboardEnterAloneOpensCurrentVisitAndOtherKeysPass)
{
    controller->Start(Settings(u"KBTYPE"_s));
    EXPECT_FALSE(Press(Qt::Key_A, u"a"_s));
    EXPECT_FALSE(Press(Qt::Key_Down, {}));
    EXPECT_TRUE(Press(Qt::Key_Return, u"\r"_s));
    // The "a" and Down left nothing in the buffer: Enter still counts as pressed alone and opens
    // the current visit instead of looking up a number.
    EXPECT_EQ(decisions, (QList<CardReaderDecision>{CardReaderDecision{D::OpenCurrentVisit, 0, {}, {}}}));
}

TEST_F(Reader, KeysAreLeftAloneUnlessTheReaderTypes)
{
    for (const QString& reader : {u"MST1222"_s, u"TP3700"_s, u"NONE"_s, u"SOMETHING"_s}) {
        controller->Start(Settings(reader, u"NONE"_s));
        EXPECT_FALSE(Press(Qt::Key_7, u"7"_s)) << reader.toStdString();
        EXPECT_FALSE(Press(Qt::Key_Return, u"\r"_s)) << reader.toStdString();
    }
    // Four starts with port NONE give one message, from MST1222, the serial model in the list. The
    // other three names ask for no port.
    EXPECT_TRUE(decisions.size() == 1 && decisions[0].text == CardReaderController::ChoosePortMessage);
}

// Each serial model opens its port with its own frame at 9600 baud.
TEST_F(Reader, SerialModelsOpenTheirPortWithTheirFrame)
{
    struct Row {
        QString reader;
        int dataBits;
        SerialSettings::Parity parity;
        int stopBits;
    };
    for (const Row& r :
         {Row{u"KT2220"_s, 7, SerialSettings::Parity::Even, 1}, Row{u"JST1320"_s, 8, SerialSettings::Parity::None, 2},
          Row{u"MST1222"_s, 8, SerialSettings::Parity::None, 1}}) {
        // Cleared for each model, so that a Start that opens nothing cannot pass on the settings
        // left by the model before.
        line.settings.reset();
        // The port is given in lower case to show that it reaches the line as "COM3".
        controller->Start(Settings(r.reader, u"com3"_s), &line);
        ASSERT_TRUE(line.settings) << r.reader.toStdString();
        EXPECT_EQ(*line.settings, (SerialSettings{9600, r.dataBits, r.parity, r.stopBits})) << r.reader.toStdString();
        EXPECT_EQ(line.PortName(), u"COM3"_s);
        EXPECT_TRUE(controller->SerialOpen());
    }
    EXPECT_TRUE(decisions.isEmpty());
}

TEST_F(Reader, SerialShortReadPaddedAndLookedUp)
{
    controller->Start(Settings(u"MST1222"_s), &line);
    line.Push("4");
    EXPECT_TRUE(decisions.isEmpty());
    // The \r ends the number, and bytes are kept between pushes: "4" and "2\r" make "42", which is
    // padded to "00042" before the lookup.
    line.Push("2\r");
    EXPECT_EQ(decisions, (QList<CardReaderDecision>{CardReaderDecision{D::OpenVisit, c42, u"00042"_s, {}}}));
}

TEST_F(Reader, SerialNumberCutFromReadStartAndReadEnd)
{
    // readEnd acts as a length, not as a last position: 3 and 5 take five characters from the
    // third, so "1234567" and "9934567" both give "34567". Positions 3 to 5 would give "345".
    controller->Start(Settings(u"JST1320"_s, u"COM1"_s, 3, 5), &line);
    line.Push("1234567\r9934567\r");
    EXPECT_EQ(decisions, (QList<CardReaderDecision>{CardReaderDecision{D::OpenVisit, c34567, u"34567"_s, {}},
                                                    CardReaderDecision{D::OpenVisit, c34567, u"34567"_s, {}}}));
}

TEST_F(Reader, SerialGarbageOffersNothing)
{
    controller->Start(Settings(u"KT2220"_s), &line);
    // "12?45" is refused whole, not reduced to "1245". The good number pushed next shows that
    // nothing of the refused lines stays in the buffer.
    line.Push("12?45\rab\r");
    EXPECT_EQ(decisions, (QList<CardReaderDecision>{Unreadable, Unreadable}));
    line.Push("34567\r");
    EXPECT_EQ(decisions.last().kind, D::OpenVisit);
}

TEST_F(Reader, BadPortAsksForOneAndReadsNothing)
{
    for (const QString& port : {u"NONE"_s, u"COM7"_s, u""_s}) {
        // Cleared per port, so after the loop the list holds just the last port's message, and a
        // size of 1 further down means the push added nothing.
        decisions.clear();
        controller->Start(Settings(u"MST1222"_s, port), &line);
        EXPECT_EQ(decisions,
                  (QList<CardReaderDecision>{CardReaderDecision{D::Message, 0, {}, u"사용포트를 선택하세요"_s}}));
        EXPECT_FALSE(line.IsOpen());
    }
    // A bad port name is turned down before the line is asked to open.
    EXPECT_EQ(line.opens, 0);
    line.Push("00042\r");
    EXPECT_EQ(decisions.size(), 1);
}

TEST_F(Reader, PortThatWillNotOpenShowsTheLinesMessage)
{
    line.FailOpenWith(u"No such file"_s);
    controller->Start(Settings(u"MST1222"_s), &line);
    EXPECT_EQ(decisions, (QList<CardReaderDecision>{CardReaderDecision{
                             D::Message, 0, {}, u"COM2 (/dev/ttyS1) 포트를 열 수 없습니다: No such file"_s}}));
    EXPECT_FALSE(controller->SerialOpen());
    line.Push("00042\r");
    EXPECT_EQ(decisions.size(), 1);
}

TEST_F(Reader, LostDeviceIsReportedAndHalfReadDropped)
{
    controller->Start(Settings(u"MST1222"_s), &line);
    // No \r follows, so these digits are still waiting in the buffer when the device goes. If they
    // stayed, they would run into the next card's number.
    line.Push("000");
    line.Lose(u"gone"_s);
    ASSERT_EQ(decisions.size(), 1);
    EXPECT_EQ(decisions[0].text, u"COM2 (/dev/ttyS1) 포트 오류: gone"_s);
    EXPECT_TRUE(controller->Buffer().Text().isEmpty());
}

TEST_F(Reader, StopClosesTheLineAndStopsReading)
{
    controller->Start(Settings(u"MST1222"_s), &line);
    controller->Stop();
    EXPECT_FALSE(line.IsOpen());
    line.Push("00042\r");
    EXPECT_TRUE(decisions.isEmpty());
}

TEST_F(Reader, UnusableSettingsFallBackToFiveFromFirst)
{
    // 0 is no position when counting starts at 1, and 2.5 is no whole length. The first five
    // characters of "3456789" are used instead, giving "34567".
    controller->Start(Settings(u"MST1222"_s, u"COM2"_s, 0, 2.5), &line);
    line.Push("3456789\r");
    ASSERT_EQ(decisions.size(), 1);
    EXPECT_EQ(decisions[0].cardNumber, u"34567"_s);
}

}  // namespace
