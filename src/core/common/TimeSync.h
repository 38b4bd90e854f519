#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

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

    explicit TimeSync(QObject* parent = nullptr);
    ~TimeSync() override;

    // Sends the request to server ("host" or "host:port") and returns at
    // once. A second Start while one is running is ignored.
    void Start(const QString& server, int timeoutMs = DefaultTimeoutMs);
    // Start with the server of the current home's settings.
    void Start();
    bool IsRunning() const;

    // The offset taken from the last accepted answer.
    std::optional<qint64> OffsetMs() const { return m_offsetMs; }

    // ---- the wire, for tests and for a server that answers
    // NTP timestamp (seconds since 1900 in the high 32 bits, fraction in
    // the low) of a moment, and back; pivot picks the era nearest to it.
    static quint64 ToNtp(const QDateTime& moment);
    static QDateTime FromNtp(quint64 ntp, const QDateTime& pivot);
    // A 48-byte client request carrying transmit as its transmit time.
    static QByteArray Request(quint64 transmit);

signals:
    void finished(bool ok);

private:
    void OnReadyRead();
    void OnHostFound(const QHostAddress& address, quint16 port);
    void Finish(bool ok);

    QUdpSocket* m_socket = nullptr;
    QTimer m_timer;
    bool m_running = false;
    quint64 m_sentNtp = 0;
    QDateTime m_sentAt{};
    qint64 m_sentMonotonicMs = 0;
    int m_lookupId = -1;
    std::optional<qint64> m_offsetMs{};
};

}  // namespace velmira
