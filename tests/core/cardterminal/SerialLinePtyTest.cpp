/*
 * Tests QtSerialLine on a pseudo terminal, with the simulator program as the device at the other
 * end. Simulator starts that program, waits for its "ready" event and writes an ini file that
 * leads COM2 to it; commands go to its standard input and events come back as JSON lines on its
 * output. The tests then follow card swipes up to the reader's decisions, check DSR and bytes in
 * both directions, and look at the errors for a lost or unopenable device. Serial data arrives
 * through the event loop, so the tests turn it while they wait.
 */
#include "support/core/TempHome.h"

#include "core/cardterminal/CardReaderController.h"
#include "core/cardterminal/QtSerialLine.h"
#include "core/common/IniFile.h"
#include "core/customers/CustomerStore.h"
#include "core/shell/SetupSettings.h"

#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// velmira-cardsim as a child on a pty linked from a temporary folder, and a
// Velmira.ini whose "Ports" section points COM2 (and its DSR file) there.
class Simulator {
public:
    explicit Simulator(const QString& model)
    {
        link = dir.filePath(u"com2"_s);
        proc.start(QString::fromUtf8(VELMIRA_TOOLS_DIR) + u"/velmira-cardsim"_s,
                   {u"--model"_s, model, u"--link"_s, link});
        // Has to come before the ini file is written, because the event carries the path of the
        // DSR file. If the program does not start, ready stays empty, which the tests check first.
        ready = Next(u"ready"_s);
        ini = dir.filePath(u"Velmira.ini"_s);
        IniFile file(ini);
        file.SetValue(u"Ports"_s, u"COM2"_s, link);
        file.SetValue(u"Ports"_s, u"COM2Dsr"_s, ready.value(u"dsr"_s).toString());
    }
    ~Simulator()
    {
        // End of input asks the program to finish by itself. It is killed if it has not done so in
        // 3 seconds, and the last wait keeps the QProcess from being destroyed while its child
        // still runs.
        proc.closeWriteChannel();
        if (!proc.waitForFinished(3000))
            proc.kill();
        proc.waitForFinished(3000);
    }

    // Sends a command and waits until the simulator has carried it out.
    void Command(const QByteArray& line)
    {
        proc.write(line + '\n');
        // Events printed before "done" are read and dropped here, so a later Next cannot find
        // them.
        Next(u"done"_s);
    }

    // The next JSON line of this event (others are skipped); empty on timeout.
    QJsonObject Next(const QString& event, int ms = 5000)
    {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            // Empties the lines already buffered before waiting for more. The wait below is kept
            // to 50 ms so that the deadline is checked often.
            while (proc.canReadLine()) {
                const QJsonObject o = QJsonDocument::fromJson(proc.readLine()).object();
                if (o.value(u"event"_s).toString() == event)
                    return o;
            }
            proc.waitForReadyRead(50);
        }
        return {};
    }

    QTemporaryDir dir;
    QString link;
    QString ini;
    QProcess proc;
    QJsonObject ready;
};

// The parameter is a model name, used both to start the simulator and as the reader setting, so
// the two ends agree.
class SerialSwipe : public ::testing::TestWithParam<const char*> {};

// Swipes go through the pty, QtSerialLine and the reader to a decision.
TEST_P(SerialSwipe, ReachesTheReaderThroughThePort)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    const qint64 no = CustomerStore::Insert(*db.dm, {.gono = u"00042"_s, .name = u"김하나"_s});
    Simulator sim(QString::fromLatin1(GetParam()));
    ASSERT_FALSE(sim.ready.isEmpty()) << "simulator did not start";

    QtSerialLine line(IniFile(sim.ini));
    CardReaderController controller(*db.dm);
    QList<CardReaderDecision> decisions;
    QObject::connect(&controller, &CardReaderController::decided,
                     [&](const CardReaderDecision& d) { decisions.append(d); });
    SetupSettings settings;
    settings.reader = QString::fromLatin1(GetParam());
    settings.port = u"COM2"_s;
    settings.readStart = 1;
    settings.readEnd = 5;
    controller.Start(settings, &line);
    // A port that failed to open would have left a message here, so an empty list means the line
    // is ready.
    ASSERT_TRUE(decisions.isEmpty()) << decisions.value(0).text.toStdString();
    EXPECT_EQ(line.DeviceName(), sim.link);

    sim.Command("swipe 42");
    sim.Command("swipe 99999");
    QDeadlineTimer deadline(5000);
    // Ends as soon as both decisions are in; the deadline is reached only when one is missing.
    while (decisions.size() < 2 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(decisions.size(), 2);
    EXPECT_EQ(decisions[0], (CardReaderDecision{CardReaderDecision::Kind::OpenVisit, no, u"00042"_s, {}}));
    // Only "00042" was inserted, so "99999" is a well-formed number without a customer.
    EXPECT_EQ(decisions[1].kind, CardReaderDecision::Kind::OfferNewCustomer);
    EXPECT_EQ(decisions[1].cardNumber, u"99999"_s);
}

INSTANTIATE_TEST_SUITE_P(Readers, SerialSwipe, ::testing::Values("MST1222", "JST1320"));

// A pty has no modem lines: DSR follows the file the simulator keeps, and
// bytes written reach the device.
TEST(QtSerialLineOnPty, DsrFromFileAndBytesBothWays)
{
    Simulator sim(u"ZP2000"_s);
    ASSERT_FALSE(sim.ready.isEmpty());
    QtSerialLine line(IniFile(sim.ini));
    ASSERT_EQ(line.Open(u"com2"_s, *SerialSettings::ForModel(u"ZP2000"_s)), QString());
    EXPECT_EQ(line.PortName(), u"COM2"_s);
    EXPECT_FALSE(line.Dsr());

    // Command waits on the process without running the event loop, so a DSR change that the loop
    // delivers comes during the wait below, where it counts.
    QSignalSpy dsr(&line, &SerialLine::dsrChanged);
    sim.Command("insert blank");
    ASSERT_TRUE(dsr.wait(3000));
    EXPECT_TRUE(line.Dsr());

    QSignalSpy bytes(&line, &SerialLine::bytesArrived);
    // The literal is split after \x02 because a hex escape takes in as many hex digits as follow,
    // and "C00" would be read as part of it. The check byte 40 is 43 ^ 30 ^ 30 ^ 03, without STX.
    ASSERT_TRUE(
        line.Write(QByteArray("\x02"
                              "C00\x03\x40",
                              6)));
    // The write goes out from the event loop; the terminal's ACK comes back.
    ASSERT_TRUE(bytes.wait(3000));
    const QJsonObject received = sim.Next(u"received"_s);
    EXPECT_EQ(received.value(u"text"_s).toString(), u"C00"_s);
    EXPECT_EQ(received.value(u"check"_s).toString(), u"ok"_s);
    EXPECT_EQ(bytes.first().first().toByteArray(), QByteArray("\x06"));

    sim.Command("remove");
    // The spy is reused: wait asks for a new signal, so the earlier change does not satisfy it.
    ASSERT_TRUE(dsr.wait(3000));
    EXPECT_FALSE(line.Dsr());
}

TEST(QtSerialLineErrors, DeviceLostInUseIsReportedAndClosesTheLine)
{
    Simulator sim(u"MST1222"_s);
    ASSERT_FALSE(sim.ready.isEmpty());
    QtSerialLine line(IniFile(sim.ini));
    ASSERT_EQ(line.Open(u"COM2"_s, *SerialSettings::ForModel(u"MST1222"_s)), QString());
    // Set up before the kill, so the error cannot slip by unrecorded.
    QSignalSpy lost(&line, &SerialLine::errorOccurred);
    sim.proc.kill();
    sim.proc.waitForFinished(3000);
    ASSERT_TRUE(lost.wait(3000));
    const QString message = lost.first().first().toString();
    // The message has the form "COM2 (device)…: cause". This checks its start, and the check
    // against ErrorString its end.
    EXPECT_TRUE(message.startsWith(u"COM2 ("_s + sim.link + u")"_s)) << message.toStdString();
    // The cause alone, for callers that word the message themselves.
    EXPECT_FALSE(line.ErrorString().isEmpty());
    EXPECT_TRUE(message.endsWith(u": "_s + line.ErrorString())) << message.toStdString();
    EXPECT_FALSE(line.IsOpen());
}

TEST(QtSerialLineErrors, PortThatWillNotOpenNamesPortDeviceAndCause)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(u"Velmira.ini"_s);
    const QString device = dir.filePath(u"no-such-device"_s);
    // The entry is read back through a second IniFile on the same path, so SetValue has to reach
    // the file.
    IniFile(ini).SetValue(u"Ports"_s, u"COM4"_s, device);
    // Braces are needed: with parentheses this would declare a function named line that takes an
    // IniFile.
    QtSerialLine line{IniFile(ini)};
    const QString message = line.Open(u"COM4"_s, SerialSettings{});
    EXPECT_TRUE(message.contains(u"COM4"_s)) << message.toStdString();
    EXPECT_TRUE(message.contains(device)) << message.toStdString();
    // The cause follows the colon and is not empty.
    EXPECT_GT(message.size(), message.indexOf(u": "_s) + 2) << message.toStdString();
    EXPECT_TRUE(message.endsWith(u": "_s + line.ErrorString())) << message.toStdString();
    EXPECT_FALSE(line.IsOpen());
    // Write reports false on a line that is not open.
    EXPECT_FALSE(line.Write("x"));

    const QString notAPort = line.Open(u"NONE"_s, SerialSettings{});
    EXPECT_TRUE(notAPort.contains(u"NONE"_s)) << notAPort.toStdString();
}

TEST(QtSerialLineErrors, DefaultDeviceOfAPortIsTheBuiltInSerialPort)
{
    QTemporaryDir dir;
    // The ini file does not exist, so no "Ports" entry overrides the built-in device.
    QtSerialLine line{IniFile(dir.filePath(u"Velmira.ini"_s))};
    line.Open(u"COM3"_s, SerialSettings{});  // opens or not: the machine decides
    // COM ports count from 1 and ttyS devices from 0, so COM3 is ttyS2. The name is set whether or
    // not the open succeeded.
    EXPECT_EQ(line.DeviceName(), u"/dev/ttyS2"_s);
    line.Close();
}

}  // namespace
