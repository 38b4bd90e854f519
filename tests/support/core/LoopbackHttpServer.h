#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTcpServer>

namespace velmira::test {

// A small HTTP/1.1 server on 127.0.0.1 for download tests. It runs in the
// test's own thread, so it answers while the code under test waits in an
// event loop. Each connection gets one answer and is then closed.
// A path without an answer gets "404 Not Found".
class LoopbackHttpServer : public QObject {
public:
    struct Response {
        int status = 200;
        QByteArray reason = "OK";
        QByteArray body;
        bool contentLength = true;  // false: no size announced, the end is the close
        QList<QPair<QByteArray, QByteArray>> headers;
        int chunkSize = 0;     // above 0: the body in blocks of this size ...
        int chunkDelayMs = 0;  // ... with this pause before each
        int stopAfter = -1;    // 0 or more: close after so many body bytes

        static Response File(const QByteArray& body)
        {
            Response r;
            r.body = body;
            return r;
        }
        static Response Status(int status, const QByteArray& reason, const QByteArray& body = "<html>no</html>")
        {
            Response r;
            r.status = status;
            r.reason = reason;
            r.body = body;
            return r;
        }
        Response& Slow(int blockSize, int delayMs)
        {
            chunkSize = blockSize;
            chunkDelayMs = delayMs;
            return *this;
        }
        Response& WithoutLength()
        {
            contentLength = false;
            return *this;
        }
        Response& StopAfter(int bytes)
        {
            stopAfter = bytes;
            return *this;
        }
    };

    LoopbackHttpServer();

    void Serve(const QString& path, const Response& response) { m_routes[path] = response; }
    void ServeFile(const QString& path, const QByteArray& body) { Serve(path, Response::File(body)); }
    void Redirect(const QString& path, const QByteArray& location);

    QString BaseUrl() const;
    // Request lines ("GET /x HTTP/1.1") and header lines as received, in order.
    const QStringList& RequestLines() const { return m_requestLines; }
    // The paths asked for, in order.
    const QStringList& Paths() const { return m_paths; }

    // A loopback port that nobody listens on (bound once, then released).
    static quint16 ClosedPort();

private:
    void OnConnection();

    QTcpServer m_server;
    QMap<QString, Response> m_routes;
    QStringList m_requestLines;
    QStringList m_paths;
};

}  // namespace velmira::test
