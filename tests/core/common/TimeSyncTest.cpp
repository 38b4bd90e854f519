/*
 * Checks TimeSync against a small NTP server on the loopback interface, together with the
 * timestamp conversion and the server setting. Responder answers each request with packets built
 * by Answer, and Sync runs one synchronisation up to its finished signal and returns the result
 * and the time taken. Responder lives in the test's own thread, so it can reply only while the
 * spy's wait runs the event loop. A successful sync changes the offset in Clock, which is global,
 * so the fixture sets a marker before each test and clears it afterwards.
 */
#include "core/common/Clock.h"
#include "core/common/IniFile.h"
#include "core/common/TimeSettings.h"
#include "core/common/TimeSync.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtEndian>

#include <functional>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// What a server puts in its answer; a test changes one part to spoil it.
struct Reply {
    int leap = 0;
    int mode = 4;
    int stratum = 2;
    qint64 serverShiftMs = 90'000;       // server clock minus ours
    std::optional<qint64> serverAtMs{};  // a fixed server time instead of a shift
    bool echoOriginate = true;
    // 48 bytes is an NTP header without extensions. Answer builds that much and cuts it to this
    // size, so a larger number has no effect.
    int size = 48;
};

QByteArray Answer(const QByteArray& request, const Reply& r)
{
    QByteArray out(48, '\0');
    // The leap indicator fills the top two bits, the version the next three and the mode the
    // lowest three. With the defaults that is 0, 4 and 4, or 0x24.
    out[0] = char((r.leap << 6) | (4 << 3) | r.mode);
    out[1] = char(r.stratum);
    auto put = [&out](int at, quint64 v) { qToBigEndian<quint64>(v, reinterpret_cast<uchar*>(out.data()) + at); };
    // The request's transmit time at byte 40 goes back as the originate time at byte 24, which
    // lets the client match an answer to its own request. The request must therefore be at least
    // 48 bytes long.
    quint64 originate = qFromBigEndian<quint64>(reinterpret_cast<const uchar*>(request.constData()) + 40);
    if (!r.echoOriginate)
        originate ^= 0x10000;  // a few microseconds off: another request's answer
    // SystemMs leaves out Clock's offset, so the fixture's marker does not shift the simulated
    // server.
    const qint64 serverMs = r.serverAtMs.value_or(Clock::SystemMs() + r.serverShiftMs);
    put(24, originate);
    // Receive and transmit time are the same, as if the server took no time to answer.
    put(32, TimeSync::ToNtp(serverMs));
    put(40, TimeSync::ToNtp(serverMs));
    return out.left(r.size);
}

// A time server on loopback that answers each request with the given
// replies, in order.
class Responder {
public:
    // An empty list makes a server that counts requests but stays silent.
    explicit Responder(std::vector<Reply> replies) : m_replies(std::move(replies))
    {
        // Port 0 lets the system pick a free port, which Server() then reports.
        EXPECT_TRUE(m_socket.bind(QHostAddress::LocalHost, 0));
        QObject::connect(&m_socket, &QUdpSocket::readyRead, [this] {
            while (m_socket.hasPendingDatagrams()) {
                const QNetworkDatagram request = m_socket.receiveDatagram();
                ++requests;
                for (const Reply& r : m_replies)
                    m_socket.writeDatagram(Answer(request.data(), r), request.senderAddress(), request.senderPort());
            }
        });
    }
    QString Server() const { return u"127.0.0.1:%1"_s.arg(m_socket.localPort()); }
    int requests = 0;

private:
    QUdpSocket m_socket;
    std::vector<Reply> m_replies;
};

struct Outcome {
    bool ok = false;
    qint64 elapsedMs = 0;
};

Outcome Sync(const QString& server, int timeoutMs = TimeSync::DefaultTimeoutMs)
{
    TimeSync sync;
    // The spy has to be connected before Start so that no signal is missed.
    QSignalSpy spy(&sync, &TimeSync::finished);
    QElapsedTimer timer;
    timer.start();
    sync.Start(server, timeoutMs);
    // wait only counts signals that arrive after it is called, so TimeSync must emit finished from
    // the event loop and not inside Start, even when it fails at once.
    EXPECT_TRUE(spy.wait(5000));
    EXPECT_EQ(spy.count(), 1);
    // value() returns a default for a missing entry, so a sync that never finished reads as false
    // instead of crashing.
    return {spy.value(0).value(0).toBool(), timer.elapsed()};
}

class TimeSyncTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::SetOffsetMs(kMarker); }
    // The offset outlives the fixture and would otherwise reach later tests in the same process.
    void TearDown() override { Clock::SetOffsetMs(0); }
    static constexpr qint64 kMarker = 1234;
};

}  // namespace

TEST_F(TimeSyncTest, ServerAheadBecomesTheClocksOffset)
{
    Responder server({Reply{}});
    const Outcome o = Sync(server.Server());
    EXPECT_TRUE(o.ok);
    // The measured offset replaces the marker; added to it, the result would be 91,234 and outside
    // the 50 ms allowed for the round trip.
    EXPECT_NEAR(double(Clock::OffsetMs()), 90'000.0, 50.0);
    EXPECT_EQ(server.requests, 1);
}

TEST_F(TimeSyncTest, SilenceFailsAfterTheTimeoutAndKeepsTheClock)
{
    Responder server({});
    const Outcome o = Sync(server.Server());
    EXPECT_FALSE(o.ok);
    // The lower bound shows that the sync really waited and did not give up early.
    EXPECT_GE(o.elapsedMs, 450);
    EXPECT_LT(o.elapsedMs, 2000);
    EXPECT_EQ(Clock::OffsetMs(), kMarker);
}

TEST_F(TimeSyncTest, RepliesThatDoNotCountAreIgnored)
{
    const struct {
        const char* what;
        Reply reply;
    } cases[] = {
        {"another request's answer", Reply{.echoOriginate = false}},
        {"stratum 0 (kiss of death)", Reply{.stratum = 0}},
        {"stratum 16 (unsynchronised)", Reply{.stratum = 16}},
        {"leap indicator: clock not synchronised", Reply{.leap = 3}},
        {"not a server reply", Reply{.mode = 3}},
        {"truncated", Reply{.size = 47}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Responder server({c.reply});
        // Each ignored reply has to run into the timeout, so a short one keeps the loop quick.
        EXPECT_FALSE(Sync(server.Server(), 200).ok);
        EXPECT_EQ(Clock::OffsetMs(), kMarker);
    }
    // A bad reply does not end the wait: the good one after it still counts.
    Responder server({Reply{.stratum = 0, .serverShiftMs = -1'000'000}, Reply{.serverShiftMs = -30'000}});
    EXPECT_TRUE(Sync(server.Server()).ok);
    // The bad reply carries a shift of -1,000,000, so the offset also tells which of the two was
    // used.
    EXPECT_NEAR(double(Clock::OffsetMs()), -30'000.0, 50.0);
}

TEST_F(TimeSyncTest, ServerTimeAfterTheEraRollover)
{
    const qint64 serverAt = QDateTime(QDate(2036, 3, 1), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();
    Responder server({Reply{.serverAtMs = serverAt}});
    ASSERT_TRUE(Sync(server.Server()).ok);
    // The clock's own time plus the new offset must land on the server's time, although its 32-bit
    // seconds have started again from zero.
    EXPECT_NEAR(double(Clock::SystemMs() + Clock::OffsetMs()), double(serverAt), 1000.0);
}

TEST_F(TimeSyncTest, UnusableServerFailsWithoutWaiting)
{
    // Ports 0 and 70000 lie outside the usable range of 1 to 65535, and the last entry lacks its
    // closing bracket.
    for (const QString& server : {u""_s, u"host:0"_s, u"host:70000"_s, u"[::1"_s}) {
        SCOPED_TRACE(server.toStdString());
        EXPECT_FALSE(Sync(server).ok);
    }
    EXPECT_EQ(Clock::OffsetMs(), kMarker);
}

TEST(TimeSyncWire, TimestampsAcrossTheEras)
{
    const qint64 rollover = QDateTime(QDate(2036, 2, 7), QTime(6, 28, 16), Qt::UTC).toMSecsSinceEpoch();
    const qint64 now2026 = QDateTime(QDate(2026, 12, 15), QTime(11, 0), Qt::UTC).toMSecsSinceEpoch();
    const struct {
        // The 32-bit seconds repeat about every 136 years, so a timestamp alone is ambiguous; the
        // pivot is the moment whose neighbourhood decides the era.
        qint64 moment, pivot;
    } cases[] = {
        {now2026 + 123, now2026},
        {rollover - 1000, rollover + 5000},  // era 0 read from just after the rollover
        {rollover, now2026},
        {rollover + 86'400'000LL * 30 + 999, now2026},  // era 1 read from 2026
        {QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), Qt::UTC).toMSecsSinceEpoch(), rollover + 1},
    };
    // The round trip must be exact to the millisecond. The cases with 123 and 999 ms would show a
    // loss from cutting off the binary fraction instead of rounding it.
    for (const auto& c : cases)
        EXPECT_EQ(TimeSync::FromNtp(TimeSync::ToNtp(c.moment), c.pivot), c.moment) << c.moment;
    // The upper 32 bits hold the seconds, which are zero at the very moment of the rollover.
    EXPECT_EQ(TimeSync::ToNtp(rollover) >> 32, 0u);
}

TEST(TimeSettings, ServerSettingAndItsParts)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(u"Velmira.ini"_s));
    // The file does not exist yet, so this is the default.
    EXPECT_EQ(TimeSettings::Server(ini), u"kr.pool.ntp.org"_s);
    ini.SetValue(u"Time"_s, u"Server"_s, u"10.0.0.5:1123"_s);
    EXPECT_EQ(TimeSettings::Server(ini), u"10.0.0.5:1123"_s);

    // Without a port 123 is used. Brackets part an IPv6 address from its port, while a bare
    // address with several colons is taken whole: "fe80::1" is a host, not port 1 of "fe80:". A
    // colon with nothing before or after it is refused.
    const struct {
        QString text;
        bool ok;
        QString host;
        quint16 port;
    } cases[] = {
        {u"kr.pool.ntp.org"_s, true, u"kr.pool.ntp.org"_s, 123},
        {u" time.example.com:1123 "_s, true, u"time.example.com"_s, 1123},
        {u"[::1]:5123"_s, true, u"::1"_s, 5123},
        {u"fe80::1"_s, true, u"fe80::1"_s, 123},
        {u"host:"_s, false, {}, 0},
        {u"host:x"_s, false, {}, 0},
        {u":123"_s, false, {}, 0},
    };
    for (const auto& c : cases) {
        QString host;
        quint16 port = 0;
        EXPECT_EQ(TimeSettings::SplitServer(c.text, &host, &port), c.ok) << c.text.toStdString();
        // Host and port are compared only on success; nothing here fixes what they hold after a
        // refusal.
        if (c.ok) {
            EXPECT_EQ(host, c.host);
            EXPECT_EQ(port, c.port);
        }
    }
}
