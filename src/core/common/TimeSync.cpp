/*
 * Runs one SNTP exchange over UDP: Start turns the server text into an address, Send writes the
 * request, OnReadyRead filters the replies and Accept turns a good one into Clock's offset. One
 * single-shot timer limits first the name lookup and then the wait for the answer. Success and
 * failure both end in Finish, which acts only while m_running is set. m_sentMs and m_sentNtp tie a
 * reply to its request, so Send sets them before writing.
 */
#include "core/common/TimeSync.h"

#include "core/common/Clock.h"
#include "core/common/TimeSettings.h"

#include <QHostInfo>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtEndian>

namespace velmira {

namespace {

constexpr qint64 kEraSeconds = qint64(1) << 32;
// Seconds from 1900-01-01 (NTP's zero) to 1970-01-01.
constexpr qint64 kNtpToUnix = 2208988800LL;
constexpr int kPacketSize = 48;

// Needs eight bytes from at on; Accept checks the packet length before it reads.
quint64 Read64(const QByteArray& d, int at)
{
    return qFromBigEndian<quint64>(reinterpret_cast<const uchar*>(d.constData()) + at);
}

}  // namespace

TimeSync::TimeSync(QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { Finish(false); });
}

TimeSync::~TimeSync()
{
    if (m_lookupId >= 0)
        QHostInfo::abortHostLookup(m_lookupId);
}

void TimeSync::Start()
{
    Start(TimeSettings::Server());
}

void TimeSync::Start(const QString& server, int timeoutMs)
{
    if (m_running)
        return;
    // Set before the first failure path, because Finish ignores a call while this is false.
    m_running = true;
    m_timeoutMs = timeoutMs;
    QString host;
    if (!TimeSettings::SplitServer(server, &host, &m_port, DefaultPort)) {
        // Still answered later, so a caller never sees finished() before Start returns.
        QTimer::singleShot(0, this, [this] { Finish(false); });
        return;
    }
    QHostAddress address;
    // A literal address skips the lookup, so LookupTimeoutMs applies to names only.
    if (address.setAddress(host)) {
        Send(address);
        return;
    }
    m_timer.start(LookupTimeoutMs);
    m_lookupId = QHostInfo::lookupHost(host, this, &TimeSync::OnLookedUp);
}

void TimeSync::OnLookedUp(const QHostInfo& info)
{
    // The lookup has delivered, so Finish must not try to abort it.
    m_lookupId = -1;
    if (!m_running)
        return;
    // Only the first IPv4 or IPv6 address is tried. A failed lookup has an empty list and falls
    // through to Finish(false).
    for (const QHostAddress& a : info.addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol || a.protocol() == QAbstractSocket::IPv6Protocol) {
            Send(a);
            return;
        }
    Finish(false);
}

void TimeSync::Send(const QHostAddress& address)
{
    m_server = address;
    delete m_socket;
    m_socket = new QUdpSocket(this);
    connect(m_socket, &QUdpSocket::readyRead, this, &TimeSync::OnReadyRead);
    // The socket is bound in the family of the target address; port 0 lets the system pick a free
    // local port.
    const bool v6 = address.protocol() == QAbstractSocket::IPv6Protocol;
    if (!m_socket->bind(v6 ? QHostAddress::AnyIPv6 : QHostAddress::AnyIPv4, 0)) {
        QTimer::singleShot(0, this, [this] { Finish(false); });
        return;
    }
    m_sentMs = Clock::SystemMs();
    m_sentNtp = ToNtp(m_sentMs);
    // Restarts the timer that may still be counting the lookup, so a slow lookup does not shorten
    // the wait for the answer.
    m_timer.start(m_timeoutMs);
    if (m_socket->writeDatagram(Request(m_sentNtp), address, m_port) != kPacketSize)
        QTimer::singleShot(0, this, [this] { Finish(false); });
}

void TimeSync::OnReadyRead()
{
    while (m_socket && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        // Taken before the checks, so the time they need does not count as travel time.
        const qint64 receivedMs = Clock::SystemMs();
        if (!m_running)
            return;
        // Only the server asked may answer.
        if (datagram.senderPort() != m_port || !datagram.senderAddress().isEqual(m_server))
            continue;
        if (Accept(datagram.data(), receivedMs)) {
            Finish(true);
            return;
        }
    }
}

bool TimeSync::Accept(const QByteArray& d, qint64 receivedMs)
{
    if (d.size() < kPacketSize)
        return false;
    // The first byte packs leap (2 bits), version (3) and mode (3): 0x24 gives leap 0, version 4,
    // mode 4.
    const quint8 first = quint8(d.at(0));
    const int leap = first >> 6;
    const int mode = first & 0x7;
    const int stratum = quint8(d.at(1));
    if (mode != 4 || leap == 3 || stratum < 1 || stratum > 15)
        return false;
    if (Read64(d, 24) != m_sentNtp)  // not the answer to our request
        return false;
    const quint64 receiveNtp = Read64(d, 32);
    const quint64 transmitNtp = Read64(d, 40);
    if (receiveNtp == 0 || transmitNtp == 0)
        return false;
    // Sent at 1000 and received at 1100, with both server times at 1550, the offset is (550 + 450)
    // / 2 = 500 ms.
    const qint64 serverReceived = FromNtp(receiveNtp, m_sentMs);
    const qint64 serverSent = FromNtp(transmitNtp, m_sentMs);
    // The usual SNTP estimate: the mean of the two one-way differences, so
    // the time on the wire cancels out when it is the same both ways.
    m_offsetMs = ((serverReceived - m_sentMs) + (serverSent - receivedMs)) / 2;
    Clock::SetOffsetMs(*m_offsetMs);
    return true;
}

void TimeSync::Finish(bool ok)
{
    if (!m_running)
        return;
    // All state is reset before the signal is emitted, so a slot on finished can call Start again
    // at once.
    m_running = false;
    m_timer.stop();
    if (m_lookupId >= 0) {
        QHostInfo::abortHostLookup(m_lookupId);
        m_lookupId = -1;
    }
    if (m_socket) {
        // Not a plain delete: Finish can be running inside this socket's own readyRead signal.
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    emit finished(ok);
}

quint64 TimeSync::ToNtp(qint64 msSinceEpoch)
{
    const qint64 ms = msSinceEpoch + kNtpToUnix * 1000;
    // Rounds down for negative values too, which keeps rest within 0 to 999: ms = -1 gives seconds
    // = -1 and rest = 999.
    const qint64 seconds = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    const qint64 rest = ms - seconds * 1000;
    const quint64 fraction = (quint64(rest) << 32) / 1000;
    return (quint64(seconds) << 32) | (fraction & 0xFFFFFFFFu);
}

qint64 TimeSync::FromNtp(quint64 ntp, qint64 pivotMs)
{
    // A timestamp holds seconds modulo 2^32 (an era is about 136 years);
    // the full count is the one closest to the pivot.
    const qint64 pivotSeconds = (pivotMs >= 0 ? pivotMs / 1000 : (pivotMs - 999) / 1000) + kNtpToUnix;
    const qint64 inEra = qint64(ntp >> 32);
    // Starts in the pivot's era, then moves one era if that is nearer. With the pivot 10 s before
    // a rollover and inEra = 5, the first try lies almost a whole era back, so one era is added
    // and the result is 15 s after the pivot.
    qint64 seconds = (pivotSeconds & ~(kEraSeconds - 1)) + inEra;
    if (seconds - pivotSeconds > kEraSeconds / 2)
        seconds -= kEraSeconds;
    else if (pivotSeconds - seconds > kEraSeconds / 2)
        seconds += kEraSeconds;
    // Adding 2^31 rounds to the nearest millisecond. ToNtp cuts its fraction off, so 1 ms becomes
    // 4294967, which would come back as 0 without the rounding.
    const qint64 fractionMs = qint64(((ntp & 0xFFFFFFFFu) * 1000 + (quint64(1) << 31)) >> 32);
    return (seconds - kNtpToUnix) * 1000 + fractionMs;
}

QByteArray TimeSync::Request(quint64 transmit)
{
    QByteArray packet(kPacketSize, '\0');
    packet[0] = char((0 << 6) | (4 << 3) | 3);  // no leap warning, version 4, client
    // The server copies this field to offset 24 of its reply, where Accept compares it with
    // m_sentNtp.
    qToBigEndian<quint64>(transmit, reinterpret_cast<uchar*>(packet.data()) + 40);
    return packet;
}

}  // namespace velmira
