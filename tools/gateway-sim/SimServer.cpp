/*
 * Accepts TCP connections on the local host, reads one HTTP request from each and routes it by
 * path to the web pages, the control commands or the gateway operations. OnConnection gives each
 * socket its own reader, Serve runs once that reader has a complete request, and Reply writes the
 * response and closes the connection. The routes share one SimService, so a control command
 * changes what later gateway calls see. Log writes nothing until OpenLog has succeeded, but
 * requests are served either way.
 */
#include "SimServer.h"

#include "SimRequestReader.h"
#include "SimWebPage.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpSocket>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The text also becomes the body of the answer to a request the reader rejected, so a status not
// listed here reaches the client as "Error".
QByteArray Reason(int status)
{
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 411:
            return "Length Required";
        case 413:
            return "Payload Too Large";
        case 431:
            return "Request Header Fields Too Large";
        default:
            return "Error";
    }
}

QByteArray JsonBody(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Takes the object by value, so the recursion rewrites copies and the caller's request stays
// intact. A matching key is masked whatever the type of its value; an object under such a key is
// replaced whole.
QJsonObject MaskObject(QJsonObject object)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key().contains(u"password"_s, Qt::CaseInsensitive))
            it.value() = u"****"_s;
        else if (it.value().isObject())
            it.value() = MaskObject(it.value().toObject());
    }
    return object;
}

}  // namespace

SimServer::SimServer(SimService& service, QObject* parent) : QObject(parent), m_service(service)
{
    connect(&m_server, &QTcpServer::newConnection, this, &SimServer::OnConnection);
}

bool SimServer::Listen(quint16 port, QString* error)
{
    // Port 0 lets the system choose a free port, and Port() then tells which one it took.
    if (!m_server.listen(QHostAddress::LocalHost, port)) {
        *error = m_server.errorString();
        return false;
    }
    return true;
}

bool SimServer::OpenLog(const QString& path, QString* error)
{
    // The comma expression sets the file name first and yields the result of open. Append keeps
    // the entries of earlier runs.
    const bool ok = path.isEmpty() ? m_log.open(stderr, QIODevice::WriteOnly)
                                   : (m_log.setFileName(path), m_log.open(QIODevice::Append | QIODevice::Text));
    if (!ok)
        *error = m_log.errorString();
    return ok;
}

QByteArray SimServer::MaskedBody(const QByteArray& body)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error == QJsonParseError::NoError && document.isObject())
        return JsonBody(MaskObject(document.object()));
    // A form body: name=value pairs.
    QString text = QString::fromUtf8(body);
    // Group 1 keeps the field name with its "=", and the value up to the next "&" is replaced:
    // "id=a&userPassword=x1&b=2" becomes "id=a&userPassword=****&b=2".
    static const QRegularExpression formPassword(u"((?:^|&)[^=&]*password[^=&]*=)[^&]*"_s,
                                                 QRegularExpression::CaseInsensitiveOption);
    text.replace(formPassword, u"\\1****"_s);
    // A NUL would land raw in a text log, so it is written as a backslash and a zero.
    text.replace(QChar(0), u"\\0"_s);
    return text.toUtf8();
}

void SimServer::Log(const SimRequest& request)
{
    if (!m_log.isOpen())
        return;
    QByteArray line = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toUtf8() + ' ' + request.method +
                      ' ' + request.target;
    // Newlines in the body become spaces, so a body cannot spread one entry over several log
    // lines.
    if (!request.body.isEmpty())
        line += ' ' + MaskedBody(request.body).replace('\n', ' ');
    m_log.write(line + '\n');
    // Flushed per request, so the entry can be read while the simulator is still running.
    m_log.flush();
}

void SimServer::OnConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied each time.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // The lambda below shares ownership of the reader, which keeps what has arrived so far
        // between two readyRead signals.
        auto reader = std::make_shared<SimRequestReader>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, reader] {
            switch (reader->Feed(socket->readAll())) {
                case SimRequestReader::State::NeedMore:
                    break;
                case SimRequestReader::State::Bad:
                    Reply(socket, reader->ErrorStatus(), "text/plain", Reason(reader->ErrorStatus()) + '\n');
                    break;
                case SimRequestReader::State::Done:
                    socket->disconnect(this);  // one request per connection
                    Serve(socket, reader->Request());
                    break;
            }
        });
    }
}

void SimServer::Reply(QTcpSocket* socket, int status, const QByteArray& contentType, const QByteArray& body)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + Reason(status) + "\r\n";
    head += "Content-Type: " + contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head + body);
    // The socket closes only after the written bytes have gone out, so the answer is not cut
    // short.
    socket->disconnectFromHost();
}

void SimServer::Serve(QTcpSocket* socket, const SimRequest& request)
{
    Log(request);
    const QByteArray path = request.Path();
    // Pages come before the JSON parsing below because their body is form data, which would be
    // refused there.
    if (SimWebPage::IsPage(path)) {
        if (request.method != "GET" && request.method != "POST")
            return Reply(socket, 405, "text/plain", "Method Not Allowed\n");
        return Reply(socket, 200, "text/html; charset=utf-8", SimWebPage::Render(request));
    }
    const bool isGateway = path.startsWith("/gateway/");
    const bool isControl = path.startsWith("/control/");
    if (!isGateway && !isControl)
        return Reply(socket, 404, "text/plain", "Not Found\n");
    // The name is all that follows the second slash: "/gateway/submit" gives "submit".
    const QString name = QString::fromUtf8(path.mid(path.indexOf('/', 1) + 1));
    QJsonObject body;
    // A blank body counts as an empty object, so a command without arguments needs no "{}".
    if (!request.body.trimmed().isEmpty()) {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(request.body, &parseError);
        if (parseError.error != QJsonParseError::NoError || !document.isObject())
            return Reply(socket, 400, "text/plain", "the body must be a JSON object\n");
        body = document.object();
    }
    if (isControl) {
        // "state" changes nothing, so it is the one command also open to GET.
        if (request.method != "POST" && !(request.method == "GET" && name == u"state"_s))
            return Reply(socket, 405, "text/plain", "Method Not Allowed\n");
        QJsonObject answer;
        QString error;
        if (!m_service.Control(name, body, &answer, &error))
            return Reply(socket, 400, "application/json", JsonBody({{u"error"_s, error}}));
        return Reply(socket, 200, "application/json", JsonBody(answer));
    }
    if (request.method != "POST")
        return Reply(socket, 405, "text/plain", "Method Not Allowed\n");
    QJsonObject answer;
    // Handle runs before TakeLoss, so a lost answer belongs to a request that has already taken
    // effect: an accepted submit is charged even though the client never sees the answer.
    if (!m_service.Handle(name, body, &answer))
        return Reply(socket, 404, "text/plain", "Not Found\n");
    switch (m_service.TakeLoss(name)) {
        case SimService::Loss::Close: {
            // The answer is cut off after its head and a few bytes.
            const QByteArray json = JsonBody(answer);
            // Content-Length announces the full size while five bytes follow, so the client can
            // tell that the answer is incomplete.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                          QByteArray::number(json.size()) + "\r\nConnection: close\r\n\r\n" + json.left(5));
            socket->disconnectFromHost();
            return;
        }
        case SimService::Loss::Hang:
            return;  // kept open without a word until the client gives up
        case SimService::Loss::None:
            break;
    }
    // A refused operation also comes with status 200; the outcome is in the JSON.
    Reply(socket, 200, "application/json", JsonBody(answer));
}
