#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

class QHostInfo;
class QUdpSocket;

namespace velmira {

// One SNTP request to a time server, answered asynchronously: an accepted
// answer becomes Clock's offset in milliseconds (the computer's clock is
// never set); a failure of any kind leaves Clock as it was and is only
// reported through finished(false).
//
// An answer counts only when it is a server reply (mode 4) that echoes our
// transmit time as its originate time, with stratum 1 to 15 and a leap
// indicator other than "unsynchronised"; anything else is ignored while
// waiting. Timestamps are read in the NTP era nearest to our own clock, so
// server times after 2036-02-07 are read right.
class TimeSync : public QObject {
    Q_OBJECT

public:
    static constexpr int DefaultTimeoutMs = 500;
    static constexpr quint16 DefaultPort = 123;
    // A name that does not resolve in this time gives up as well.
    static constexpr int LookupTimeoutMs = 2000;

    explicit TimeSync(QObject* parent = nullptr);
    ~TimeSync() override;

    // Sends the request to server ("host" or "host:port") and returns at
    // once; the answer is waited for timeoutMs after sending. A second
    // Start while one is running is ignored.
    void Start(const QString& server, int timeoutMs = DefaultTimeoutMs);
    // Start with the server of the current home's settings.
    void Start();
    bool IsRunning() const { return m_running; }

    // The offset taken from the last accepted answer.
    std::optional<qint64> OffsetMs() const { return m_offsetMs; }

    // ---- the wire, for tests and for a server that answers
    // NTP timestamp (seconds since 1900 in the high 32 bits, fraction in
    // the low) of a moment in milliseconds since 1970 UTC, and back; the
    // era is the one nearest to pivotMs.
    static quint64 ToNtp(qint64 msSinceEpoch);
    static qint64 FromNtp(quint64 ntp, qint64 pivotMs);
    // A 48-byte client request carrying transmit as its transmit time.
    static QByteArray Request(quint64 transmit);

signals:
    void finished(bool ok);

private:
    void OnLookedUp(const QHostInfo& info);
    void Send(const QHostAddress& address);
    void OnReadyRead();
    // True when the datagram is an acceptable answer; takes the offset.
    bool Accept(const QByteArray& datagram, qint64 receivedMs);
    void Finish(bool ok);

    QUdpSocket* m_socket = nullptr;
    QTimer m_timer;
    bool m_running = false;
    int m_timeoutMs = DefaultTimeoutMs;
    quint16 m_port = DefaultPort;
    QHostAddress m_server{};
    quint64 m_sentNtp = 0;
    qint64 m_sentMs = 0;
    int m_lookupId = -1;
    std::optional<qint64> m_offsetMs{};
};

}  // namespace velmira
