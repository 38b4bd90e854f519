/*
 * Runs the card simulator as a child process and talks to it over a serial link, comparing the raw
 * bytes it answers with. Start comes first: it launches the simulator for one model and opens its
 * link as COM1. Command then changes the simulated card or spoils a reply, and Exchange writes
 * bytes and collects what arrives. Received bytes gather in one buffer, so the moments at which it
 * is cleared decide what a test sees.
 */
#include "core/cardterminal/QtSerialLine.h"
#include "core/common/IniFile.h"
#include "core/common/Johab.h"
#include "support/core/CardSimProcess.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// The simulator's side of the wire, checked from the program's side with
// frames built here by hand (not with the program's codecs).
class Terminal : public ::testing::Test {
protected:
    void Start(const QString& model)
    {
        const QString link = dir.filePath(u"com1"_s);
        sim = std::make_unique<test::CardSimProcess>(model, link);
        ASSERT_TRUE(sim->Started()) << sim->Error().toStdString();
        IniFile ini(dir.filePath(u"Velmira.ini"_s));
        // The "Ports" entry makes COM1 stand for the simulator's link instead of a real device.
        ini.SetValue(u"Ports"_s, u"COM1"_s, link);
        line = std::make_unique<QtSerialLine>(ini);
        // Open returns an error text; empty means the port is open.
        ASSERT_EQ(line->Open(u"COM1"_s, SerialSettings{}), QString());
        QObject::connect(line.get(), &SerialLine::bytesArrived, [this](const QByteArray& b) { got += b; });
    }
    void Command(const QString& text)
    {
        // Cleared before the command, so a following Exchange({}) returns what the command itself
        // set off.
        got.clear();
        ASSERT_TRUE(sim->Command(text)) << text.toStdString();
    }

    // Sends bytes and returns what comes back within the wait; with no bytes,
    // also what a card command made the terminal send while it ran.
    QByteArray Exchange(const QByteArray& bytes, int ms = 400)
    {
        if (!bytes.isEmpty()) {
            got.clear();
            line->Write(bytes);
        }
        // Runs for the full time even if an answer comes early, so an empty result means silence
        // for all of it. The event loop has to turn for bytesArrived to be delivered.
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return std::exchange(got, {});
    }

    // Here the check byte covers STX too: "O" gives 02 ^ 4F ^ 03 = 4E.
    static QByteArray Tp(const QByteArray& payload)
    {
        QByteArray f = "\x02" + payload + "\x03";
        char x = 0;
        for (char c : f)
            x = char(x ^ c);
        return f + x;
    }
    // Here STX stays out of the check byte: "C00" gives 43 ^ 30 ^ 30 ^ 03 = 40.
    static QByteArray Zp(const QByteArray& body)
    {
        QByteArray f = body + "\x03";
        char x = 0;
        for (char c : f)
            x = char(x ^ c);
        return "\x02" + f + x;
    }

    QTemporaryDir dir;
    std::unique_ptr<test::CardSimProcess> sim;
    std::unique_ptr<QtSerialLine> line;
    QByteArray got;
};

TEST_F(Terminal, Tp3700AnswersCheckAndReportsCardsByRoom)
{
    Start(u"TP3700"_s);
    EXPECT_EQ(Exchange(QByteArray("\x02O\x03\x4E", 4)), "\x06" + Tp("i00001"));

    Command(u"insert issued 1234567 3 20 500"_s);
    // Stored line is the last printed + 4.
    EXPECT_EQ(Exchange({}), Tp("r1300000123456724"
                               "00000500"));
    Command(u"insert full 42"_s);
    EXPECT_EQ(Exchange({}), Tp("g1000000000004256"
                               "00000000"));
    Command(u"insert blank"_s);
    EXPECT_EQ(Exchange({}), Tp("j"));

    // A wrong check byte is refused, not acted on.
    QByteArray bad = Tp("O");
    bad.back() = 0;
    EXPECT_EQ(Exchange(bad), "\x15");
}

TEST_F(Terminal, Tp3700IssueWritesTrackAndPrintsJohabLines)
{
    Start(u"TP3700"_s);
    Command(u"insert blank"_s);
    // Waits out the blank card's report, which could otherwise arrive late and mix with the answer
    // to the issue command.
    Exchange({});
    // Taken before the issue command, so that card events from the insertion are not counted.
    const size_t mark = sim->Mark();
    // 300 bytes in all: the first 50 hold the name padded with spaces, the rest is blank.
    // leftJustified counts bytes, and the Johab name takes two per syllable.
    QByteArray block = ToJohab(u"홍길동"_s).leftJustified(50, ' ') + QByteArray(250, ' ');
    EXPECT_EQ(Exchange(Tp("I13001"
                          "0000042"
                          "06"
                          "00001200" +
                          block)),
              "\x06" + Tp("oW"));
    ASSERT_TRUE(test::WaitUntil([&] { return sim->Count(u"card"_s, mark) > 0; }, 5000));
    const QJsonObject card = sim->LastCard();
    EXPECT_EQ(card.value(u"track"_s).toString(),
              u"1300000000004210"
              "00001200"_s);
    EXPECT_EQ(card.value(u"lines"_s).toObject().value(u"1"_s).toString().trimmed(), u"홍길동"_s);
}

TEST_F(Terminal, Zp2000HandshakeHeldReadAndSpoils)
{
    Start(u"ZP2000"_s);
    // A command is answered in two steps: ACK (06) for the frame, then the result once ENQ (05)
    // asks for it.
    EXPECT_EQ(Exchange(Zp("C20")), "\x06");
    EXPECT_EQ(Exchange("\x05"), Zp("P0000"));  // no card: "P" all the same

    EXPECT_EQ(Exchange(Zp("C61")), "\x06");
    EXPECT_EQ(Exchange("\x05"), QByteArray());  // held until a card is in
    Command(u"insert issued 00042 3 7"_s);
    // The ENQ sent earlier is still pending, so inserting the card brings the result without
    // another one.
    EXPECT_EQ(Exchange({}), Zp("P0000"
                               "1001000420307"));

    Command(u"spoil error 23"_s);
    // The frame is still acknowledged; the error shows up in the result. "spoil nak" below refuses
    // the frame itself, and the C70 after it works again.
    EXPECT_EQ(Exchange(Zp("C20")), "\x06");
    EXPECT_EQ(Exchange("\x05"), Zp("N0023"));
    Command(u"spoil nak"_s);
    EXPECT_EQ(Exchange(Zp("C00")), "\x15");

    EXPECT_EQ(Exchange(Zp("C70"
                          "1001"
                          "00077"
                          "04"
                          "06")),
              "\x06");
    EXPECT_EQ(Exchange("\x05"), Zp("P0000"));
    // Reads the card back to show that C70 wrote its digits to the track.
    EXPECT_EQ(Exchange(Zp("C20")), "\x06");
    EXPECT_EQ(Exchange("\x05"), Zp("P0000"
                                   "1001000770406"));
}

TEST_F(Terminal, SplitAndJoinedFramesArriveWhole)
{
    Start(u"ZP2000"_s);
    Command(u"spoil split"_s);
    Exchange(Zp("C00"));
    EXPECT_EQ(Exchange("\x05"), Zp("P0000"));
    Command(u"spoil join"_s);
    Exchange(Zp("C00"));
    // The joined result is held back, and arrives together with the next command's result in one
    // go.
    EXPECT_EQ(Exchange("\x05"), QByteArray());
    Exchange(Zp("C00"));
    EXPECT_EQ(Exchange("\x05"), Zp("P0000") + Zp("P0000"));
}

}  // namespace
