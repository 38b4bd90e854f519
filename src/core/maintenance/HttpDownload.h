#pragma once

#include <QByteArrayView>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace velmira {

// One HTTP GET at a time, told as it happens: the request and response
// header lines for a log, status texts, the expected size, the bytes so far.
//
// Fetch() waits for the transfer in a local event loop, so the window that
// started it keeps repainting and its cancel button keeps working. The body
// goes to a sink a block at a time and only when the server answered 2xx;
// redirects are not followed (a 302 is a failure that names itself).
class HttpDownload : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        Done,
        HttpError,     // the server answered, but not 2xx
        NetworkError,  // no answer, refused, reset, timed out
        Incomplete,    // fewer or more bytes than the announced size
        WriteError,    // the sink refused a block
        Cancelled,
    };

    struct Result {
        Outcome outcome = Outcome::NetworkError;
        int status = 0;  // HTTP status, 0 without an answer
        QString error;   // "HTTP/1.1 404 Not Found", or the network's own text
        qint64 bytes = 0;

        bool Ok() const { return outcome == Outcome::Done; }
    };

    // Takes one block of the body; false stops the transfer (a write failed).
    using Sink = std::function<bool(QByteArrayView)>;

    explicit HttpDownload(QObject* parent = nullptr);
    ~HttpDownload() override;

    Result Fetch(const QUrl& url, const Sink& sink);

    // Aborts the transfer under way and makes every later Fetch of this
    // object return Cancelled at once.
    void Cancel();
    bool IsCancelled() const { return m_cancelled; }
    bool IsRunning() const { return !m_reply.isNull(); }

    // A transfer that gets no byte for this long fails (30 s unless set).
    void SetStallTimeout(int ms) { m_stallTimeoutMs = ms; }

    static QString SentPrefix() { return QStringLiteral("->> "); }
    static QString ReceivedPrefix() { return QStringLiteral("<<- "); }

signals:
    // A request line (prefix "->> ") or a response line (prefix "<<- ").
    void logLine(const QString& line);
    void statusText(const QString& text);
    // The answer's headers arrived; total is -1 when no size was announced.
    void workBegin(qint64 total);
    // Body bytes so far, after each block; elapsedMs counts from workBegin.
    void workProgress(qint64 bytes, qint64 total, qint64 elapsedMs);
    void workEnd();

private:
    void OnHeaders();
    void OnReadyRead();

    QNetworkAccessManager* m_network;
    QPointer<QNetworkReply> m_reply;
    const Sink* m_sink = nullptr;
    QElapsedTimer m_started;
    Result m_result;
    qint64 m_total = -1;
    bool m_headersSeen = false;
    bool m_accepting = false;  // a 2xx answer whose body goes to the sink
    bool m_writeFailed = false;
    bool m_cancelled = false;
    int m_stallTimeoutMs = 30000;
};

}  // namespace velmira
