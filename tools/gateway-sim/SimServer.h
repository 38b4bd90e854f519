#pragma once

#include "SimService.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;
struct SimRequest;

// The simulator's HTTP side on 127.0.0.1: the service's operations under
// /gateway/, the control path under /control/, and the web pages. One request
// per connection; each answer closes it.
class SimServer : public QObject {
public:
    SimServer(SimService& service, QObject* parent = nullptr);

    bool Listen(quint16 port, QString* error);
    quint16 Port() const { return m_server.serverPort(); }
    // Request log: a file appended to, or stderr when path is empty.
    bool OpenLog(const QString& path, QString* error);

    // A request body for the log: every field whose name holds "password"
    // (JSON or form) masked.
    static QByteArray MaskedBody(const QByteArray& body);

private:
    void OnConnection();
    void Serve(QTcpSocket* socket, const SimRequest& request);
    void Log(const SimRequest& request);

    static void Reply(QTcpSocket* socket, int status, const QByteArray& contentType, const QByteArray& body);

    SimService& m_service;
    QTcpServer m_server;
    QFile m_log;
};
