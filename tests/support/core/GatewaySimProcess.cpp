/*
 * Runs the gateway simulator as a child process and talks to it over loopback HTTP. The
 * constructor writes the accounts file, starts the program with port 0 and reads the port it chose
 * from its first output line. m_port stays 0 on every failure path, and that is what Started()
 * tests. Control waits for its answer in a local event loop, and Balance is a search through the
 * "state" answer.
 */
#include "support/core/GatewaySimProcess.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace velmira::test {

using namespace Qt::StringLiterals;

GatewaySimProcess::GatewaySimProcess(const QByteArray& accountsJson, const QStringList& extraArgs)
{
    QStringList args{u"--port"_s, u"0"_s, u"--log"_s, LogPath()};
    // The file object ends with this block, which closes the file before the simulator is started
    // and reads it.
    if (!accountsJson.isEmpty()) {
        const QString path = m_dir.filePath(u"accounts.json"_s);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(accountsJson) != accountsJson.size()) {
            m_error = u"cannot write "_s + path;
            return;
        }
        args << u"--accounts"_s << path;
    }
    args << extraArgs;
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QString::fromUtf8(VELMIRA_TOOLS_DIR) + u"/gateway-sim"_s, args);
    if (!m_process.waitForStarted(10000)) {
        m_error = m_process.errorString();
        return;
    }
    // One read may bring only part of a line, so this waits until a whole one is buffered or the
    // process has ended.
    while (!m_process.canReadLine() && m_process.state() == QProcess::Running)
        m_process.waitForReadyRead(10000);
    // toUInt gives 0 for an empty or non-numeric line, so an early exit and unexpected output both
    // end in the check below. The upper bound comes before the narrowing to quint16, which would
    // turn 65537 into 1.
    const uint port = m_process.readLine().trimmed().toUInt();
    if (port == 0 || port > 65535) {
        m_error = u"gateway-sim printed no port"_s;
        return;
    }
    m_port = quint16(port);
}

// An empty array still serialises to a pair of brackets, so it gives the simulator an accounts
// file without accounts, whereas empty bytes pass no file at all.
GatewaySimProcess::GatewaySimProcess(const QJsonArray& accounts, const QStringList& extraArgs)
    : GatewaySimProcess(QJsonDocument(accounts).toJson(), extraArgs)
{
}

GatewaySimProcess::~GatewaySimProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        // Waiting after the kill makes sure the process is gone before m_dir removes the folder
        // that holds its log.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString GatewaySimProcess::BaseUrl() const
{
    return u"http://127.0.0.1:%1"_s.arg(m_port);
}

QString GatewaySimProcess::Endpoint() const
{
    return BaseUrl() + u"/gateway"_s;
}

QJsonObject GatewaySimProcess::Control(const QString& command, const QJsonObject& body)
{
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(BaseUrl() + u"/control/"_s + command));
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    QNetworkReply* reply =
        command == u"state"_s ? network.get(request) : network.post(request, QJsonDocument(body).toJson());
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Ends the loop after 10 seconds without an answer; the reply is then unfinished and the
    // result is an empty object.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonObject answer = reply->isFinished() && reply->error() == QNetworkReply::NoError
                                   ? QJsonDocument::fromJson(reply->readAll()).object()
                                   : QJsonObject();
    reply->abort();
    // Deleted by hand while the manager, its parent, still exists.
    delete reply;
    return answer;
}

// Returns -1 for an unknown account and also when Control fails, since its empty object yields an
// empty list.
qint64 GatewaySimProcess::Balance(const QString& accountId)
{
    const QJsonArray accounts = Control(u"state"_s).value(u"accounts"_s).toArray();
    for (const QJsonValue& a : accounts) {
        if (a.toObject().value(u"id"_s).toString() == accountId)
            return qint64(a.toObject().value(u"balance"_s).toDouble());
    }
    return -1;
}

}  // namespace velmira::test
