#include "core/cardterminal/QtSerialLine.h"
#include "core/common/IniFile.h"
#include "core/common/Johab.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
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
        proc.start(QString::fromUtf8(VELMIRA_TOOLS_DIR) + u"/velmira-cardsim"_s,
                   {u"--model"_s, model, u"--link"_s, link});
        ASSERT_FALSE(Next(u"ready"_s).isEmpty());
        IniFile ini(dir.filePath(u"Velmira.ini"_s));
        ini.SetValue(u"Ports"_s, u"COM1"_s, link);
        line = std::make_unique<QtSerialLine>(ini);
        ASSERT_EQ(line->Open(u"COM1"_s, SerialSettings{}), QString());
        QObject::connect(line.get(), &SerialLine::bytesArrived, [this](const QByteArray& b) { got += b; });
    }
    void TearDown() override
    {
        proc.closeWriteChannel();
        if (!proc.waitForFinished(3000))
            proc.kill();
        proc.waitForFinished(3000);
    }

    QJsonObject Next(const QString& event)
    {
        QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired()) {
            while (proc.canReadLine()) {
                const QJsonObject o = QJsonDocument::fromJson(proc.readLine()).object();
                if (o.value(u"event"_s).toString() == event)
                    return o;
            }
            proc.waitForReadyRead(20);
        }
        return {};
    }
    void Command(const QByteArray& text)
    {
        proc.write(text + '\n');
        Next(u"done"_s);
    }
    // Sends bytes and returns what comes back within the wait.
    QByteArray Exchange(const QByteArray& bytes, int ms = 400)
    {
        got.clear();
        if (!bytes.isEmpty())
            line->Write(bytes);
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return std::exchange(got, {});
    }

    static QByteArray Tp(const QByteArray& payload)
    {
        QByteArray f = "\x02" + payload + "\x03";
        char x = 0;
        for (char c : f)
            x = char(x ^ c);
        return f + x;
    }
    static QByteArray Zp(const QByteArray& body)
    {
        QByteArray f = body + "\x03";
        char x = 0;
        for (char c : f)
            x = char(x ^ c);
        return "\x02" + f + x;
    }

    QTemporaryDir dir;
    QProcess proc;
    std::unique_ptr<QtSerialLine> line;
    QByteArray got;
};

TEST_F(Terminal, Tp3700AnswersCheckAndReportsCardsByRoom)
{
    Start(u"TP3700"_s);
    EXPECT_EQ(Exchange(QByteArray("\x02O\x03\x4E", 4)), "\x06" + Tp("i00001"));

    Command("insert issued 1234567 3 20 500");
    // Stored line is the last printed + 4.
    EXPECT_EQ(Exchange({}), Tp("r1300000123456724"
                               "00000500"));
    Command("insert full 42");
    EXPECT_EQ(Exchange({}), Tp("g1000000000004256"
                               "00000000"));
    Command("insert blank");
    EXPECT_EQ(Exchange({}), Tp("j"));

    // A wrong check byte is refused, not acted on.
    QByteArray bad = Tp("O");
    bad.back() = 0;
    EXPECT_EQ(Exchange(bad), "\x15");
}

TEST_F(Terminal, Tp3700IssueWritesTrackAndPrintsJohabLines)
{
    Start(u"TP3700"_s);
    Command("insert blank");
    Exchange({});
    QByteArray block = ToJohab(u"홍길동"_s).leftJustified(50, ' ') + QByteArray(250, ' ');
    EXPECT_EQ(Exchange(Tp("I13001"
                          "0000042"
                          "06"
                          "00001200" +
                          block)),
              "\x06" + Tp("oW"));
    const QJsonObject card = Next(u"card"_s);
    EXPECT_EQ(card.value(u"track"_s).toString(),
              u"1300000000004210"
              "00001200"_s);
    EXPECT_EQ(card.value(u"lines"_s).toObject().value(u"1"_s).toString().trimmed(), u"홍길동"_s);
}

TEST_F(Terminal, Zp2000HandshakeHeldReadAndSpoils)
{
    Start(u"ZP2000"_s);
    EXPECT_EQ(Exchange(Zp("C20")), "\x06");
    EXPECT_EQ(Exchange("\x05"), Zp("P0000"));  // no card: "P" all the same

    EXPECT_EQ(Exchange(Zp("C61")), "\x06");
    EXPECT_EQ(Exchange("\x05"), QByteArray());  // held until a card is in
    Command("insert issued 00042 3 7");
    EXPECT_EQ(Exchange({}), Zp("P0000"
                               "1001000420307"));

    Command("spoil error 23");
    EXPECT_EQ(Exchange(Zp("C20")), "\x06");
    EXPECT_EQ(Exchange("\x05"), Zp("N0023"));
    Command("spoil nak");
    EXPECT_EQ(Exchange(Zp("C00")), "\x15");

    EXPECT_EQ(Exchange(Zp("C70"
                          "1001"
                          "00077"
                          "04"
                          "06")),
              "\x06");
    EXPECT_EQ(Exchange("\x05"), Zp("P0000"));
    EXPECT_EQ(Exchange(Zp("C20")), "\x06");
    EXPECT_EQ(Exchange("\x05"), Zp("P0000"
                                   "1001000770406"));
}

TEST_F(Terminal, SplitAndJoinedFramesArriveWhole)
{
    Start(u"ZP2000"_s);
    Command("spoil split");
    Exchange(Zp("C00"));
    EXPECT_EQ(Exchange("\x05"), Zp("P0000"));
    Command("spoil join");
    Exchange(Zp("C00"));
    EXPECT_EQ(Exchange("\x05"), QByteArray());
    Exchange(Zp("C00"));
    EXPECT_EQ(Exchange("\x05"), Zp("P0000") + Zp("P0000"));
}

}  // namespace
