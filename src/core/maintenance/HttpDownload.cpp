/*
 * Runs one GET through QNetworkAccessManager and makes it look synchronous by spinning a local
 * event loop until the reply finishes. While it spins, OnHeaders records the status and decides
 * whether the body is wanted, and OnReadyRead passes blocks to the caller's sink. Cancel and a
 * refusing sink only set a flag and abort the reply; Fetch reads those flags after the loop to
 * choose the outcome.
 */
#include "core/maintenance/HttpDownload.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

QString StatusLine(int status, const QString& reason)
{
    return u"HTTP/1.1 %1 %2"_s.arg(status).arg(reason).trimmed();
}

}  // namespace

HttpDownload::HttpDownload(QObject* parent) : QObject(parent), m_network(new QNetworkAccessManager(this))
{
    // A download must reach the server named in the settings, not a cached copy.
    m_network->setCache(nullptr);
}

HttpDownload::~HttpDownload()
{
    if (m_reply)
        m_reply->abort();
}

void HttpDownload::Cancel()
{
    m_cancelled = true;
    if (m_reply)
        m_reply->abort();
}

// The reply, sink and result members serve a single transfer, so Fetch must not be entered again
// from a slot that runs while its loop is waiting.
HttpDownload::Result HttpDownload::Fetch(const QUrl& url, const Sink& sink)
{
    // Everything left by the previous transfer is reset except m_cancelled, which stays set for
    // the life of the object.
    m_result = Result{};
    m_headersSeen = false;
    m_accepting = false;
    m_writeFailed = false;
    m_total = -1;
    if (m_cancelled) {
        m_result.outcome = Outcome::Cancelled;
        return m_result;
    }
    if (!url.isValid() || url.host().isEmpty()) {
        // The outcome stays at the NetworkError a fresh Result starts with, and no signal has been
        // emitted yet.
        m_result.error = u"잘못된 주소: %1"_s.arg(url.toString());
        return m_result;
    }

    QNetworkRequest request(url);
    // With redirects left alone, a 302 arrives here as the final status and is reported as an
    // HttpError.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setRawHeader("Accept", "text/html, */*");
    request.setHeader(QNetworkRequest::UserAgentHeader, u"Velmira"_s);
    request.setTransferTimeout(m_stallTimeoutMs);

    // port() is -1 when the URL names none, and then the host is shown alone.
    const QString host = url.port() > 0 ? u"%1:%2"_s.arg(url.host()).arg(url.port()) : url.host();
    emit statusText(u"Connecting to %1."_s.arg(host));
    QString target = url.path(QUrl::FullyEncoded);
    if (target.isEmpty())
        target = u"/"_s;
    if (url.hasQuery())
        target += u'?' + url.query(QUrl::FullyEncoded);
    emit logLine(SentPrefix() + u"GET %1 HTTP/1.1"_s.arg(target));
    emit logLine(SentPrefix() + u"Host: "_s + host);
    emit logLine(SentPrefix() + u"Accept: text/html, */*"_s);
    emit logLine(SentPrefix() + u"User-Agent: Velmira"_s);

    // Points at the caller's object without copying it, which holds because Fetch does not return
    // before the pointer is cleared.
    m_sink = &sink;
    QEventLoop loop;
    QNetworkReply* reply = m_network->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, &HttpDownload::OnHeaders);
    connect(reply, &QNetworkReply::readyRead, this, &HttpDownload::OnReadyRead);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();

    // A reply can finish with its headers or last bytes not yet handled. OnHeaders does nothing
    // the second time, and OnReadyRead ignores an empty read.
    OnHeaders();
    OnReadyRead();  // whatever arrived with the end
    m_sink = nullptr;
    m_reply = nullptr;
    reply->deleteLater();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    const bool hasLength = reply->header(QNetworkRequest::ContentLengthHeader).isValid();
    // The order matters. Cancelling and a refused block both abort the reply, which sets a network
    // error of its own, so the flags are tested first. A 404 also sets reply->error(), so the
    // status comes before it to keep the server's own line, "HTTP/1.1 404 Not Found".
    if (m_cancelled) {
        m_result.outcome = Outcome::Cancelled;
        m_result.error = u"Operation canceled"_s;
    } else if (m_writeFailed) {
        m_result.outcome = Outcome::WriteError;
    } else if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        m_result.outcome = Outcome::HttpError;
        m_result.error =
            StatusLine(status.toInt(), reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    } else if (reply->error() != QNetworkReply::NoError) {
        m_result.outcome = Outcome::NetworkError;
        m_result.error = reply->errorString();
    } else if (!status.isValid()) {
        m_result.outcome = Outcome::NetworkError;
        m_result.error = u"No answer from %1"_s.arg(host);
    } else if (hasLength && announced != m_result.bytes) {
        m_result.outcome = Outcome::Incomplete;
        m_result.error = u"%1 of %2 bytes received"_s.arg(m_result.bytes).arg(announced);
    } else {
        m_result.outcome = Outcome::Done;
    }
    // Pairs with the workBegin from OnHeaders, so a transfer that never got an answer emits
    // neither.
    if (m_headersSeen)
        emit workEnd();
    if (!m_result.error.isEmpty())
        emit statusText(m_result.error);
    emit statusText(u"Disconnected."_s);
    return m_result;
}

void HttpDownload::OnHeaders()
{
    QNetworkReply* reply = m_reply;
    if (!reply || m_headersSeen)
        return;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return;
    m_headersSeen = true;
    m_result.status = status.toInt();
    m_accepting = m_result.status >= 200 && m_result.status <= 299;
    emit statusText(u"Connected."_s);
    emit logLine(ReceivedPrefix() +
                 StatusLine(m_result.status, reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
    for (const QNetworkReply::RawHeaderPair& header : reply->rawHeaderPairs())
        emit logLine(ReceivedPrefix() + QString::fromLatin1(header.first) + u": "_s +
                     QString::fromLatin1(header.second));
    m_started.start();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // For an answer outside 2xx the length belongs to an error page, not to the file, so the size
    // is told as unknown.
    m_total = m_accepting && length.isValid() ? length.toLongLong() : -1;
    emit workBegin(m_total);
}

void HttpDownload::OnReadyRead()
{
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    OnHeaders();
    if (!reply->isOpen())
        return;  // aborted
    // Read even when the body is not wanted, so an error page is drained from the reply and never
    // reaches the sink.
    const QByteArray block = reply->readAll();
    if (block.isEmpty() || !m_accepting || m_writeFailed || m_cancelled)
        return;
    // Counted before the sink answers, so a refused block is included in the bytes.
    m_result.bytes += block.size();
    if (!m_sink || !(*m_sink)(block)) {
        m_writeFailed = true;
        reply->abort();
        return;
    }
    // Told per block received: the reply's own progress signal is held back
    // to a few a second, too few for a small file on a slow line.
    emit workProgress(m_result.bytes, m_total, m_started.elapsed());
}

}  // namespace velmira
