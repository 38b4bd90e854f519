/*
 * Answers HTTP requests from a table of prepared responses, all on the event loop of the thread it
 * lives in. OnConnection gathers the bytes of each connection until the blank line that ends the
 * head, logs the lines and the path, looks the path up in m_routes and writes the answer, whole or
 * in timed blocks. The response is copied at that moment, so calling Serve again for the same path
 * changes later answers but not one under way.
 */
#include "support/core/LoopbackHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace velmira::test {

using namespace Qt::StringLiterals;

LoopbackHttpServer::LoopbackHttpServer()
{
    // Port 0 lets the system pick a free port, which BaseUrl reads back from the server.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::OnConnection);
}

// A location that points back here needs an answer of its own, as the client asks for it in a new
// connection.
void LoopbackHttpServer::Redirect(const QString& path, const QByteArray& location)
{
    Response r;
    r.status = 302;
    r.reason = "Found";
    r.body = "<html>moved</html>";
    r.headers = {{"Location", location}};
    Serve(path, r);
}

QString LoopbackHttpServer::BaseUrl() const
{
    return u"http://127.0.0.1:%1"_s.arg(m_server.serverPort());
}

quint16 LoopbackHttpServer::ClosedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void LoopbackHttpServer::OnConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // The head may arrive in several pieces, so the buffer has to outlive a single readyRead
        // call; it goes with the connection's lambda.
        auto request = std::make_shared<QByteArray>();
        // The socket belongs to the server and would otherwise stay until the server goes;
        // deleting it also deletes its block timer.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
            if (request->contains("\r\n\r\n"))
                return;  // one request per connection; the answer is under way
            request->append(socket->readAll());
            if (!request->contains("\r\n\r\n"))
                return;
            const QList<QByteArray> lines = request->left(request->indexOf("\r\n\r\n")).split('\n');
            for (const QByteArray& line : lines)
                m_requestLines << QString::fromLatin1(line.trimmed());
            // "GET /x HTTP/1.1" splits into three parts and gives "/x". value() returns an empty
            // string where a part is missing, so a malformed line ends in a 404. A query is part
            // of the path: "/x?a=1" needs its own entry.
            const QList<QByteArray> parts = lines.value(0).trimmed().split(' ');
            const QString path = QString::fromLatin1(parts.value(1));
            m_paths << path;

            Response r;
            if (m_routes.contains(path)) {
                r = m_routes.value(path);
            } else {
                r.status = 404;
                r.reason = "Not Found";
                r.body = "<html>not here</html>";
            }
            QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + r.reason + "\r\n";
            // The full body size is announced even when stopAfter cuts the body: 1000 bytes with
            // stopAfter 400 announce 1000 and send 400, which the client sees as a broken
            // transfer.
            if (r.contentLength)
                head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
            head += "Content-Type: application/octet-stream\r\nConnection: close\r\n";
            for (const auto& [name, value] : r.headers)
                head += name + ": " + value + "\r\n";
            head += "\r\n";
            socket->write(head);

            QByteArray body = r.stopAfter >= 0 ? r.body.left(r.stopAfter) : r.body;
            if (r.chunkSize <= 0) {
                socket->write(body);
                // disconnectFromHost sends what is still buffered before it closes.
                socket->disconnectFromHost();
                return;
            }
            // Blocks on a timer, so the client sees the transfer progress.
            auto rest = std::make_shared<QByteArray>(body);
            auto* timer = new QTimer(socket);
            timer->setInterval(r.chunkDelayMs);
            const int size = r.chunkSize;
            QPointer<QTcpSocket> alive(socket);
            connect(timer, &QTimer::timeout, socket, [alive, timer, rest, size] {
                if (!alive || alive->state() != QAbstractSocket::ConnectedState) {
                    timer->stop();
                    return;
                }
                // Ten bytes in blocks of 4 go out as 4, 4 and 2 over three ticks, and the third
                // one closes the connection. An empty body closes on the first tick.
                alive->write(rest->left(size));
                rest->remove(0, size);
                if (rest->isEmpty()) {
                    timer->stop();
                    alive->disconnectFromHost();
                }
            });
            timer->start();
        });
    }
}

}  // namespace velmira::test
