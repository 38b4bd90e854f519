/*
 * Runs the gateway-sim tool as a child process and steers it over HTTP. Start writes the accounts
 * to a file, passes its path on the command line and reads the port from the first line the tool
 * prints. Endpoint and Control build their addresses from that port, so they need a successful
 * Start first.
 */
#include "XroshotSimulator.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace velmira::test {

using namespace Qt::StringLiterals;

XroshotSimulator::~XroshotSimulator()
{
    Stop();
}

bool XroshotSimulator::Start(const QJsonArray& accounts, int textPrice)
{
    QFile file(m_dir.filePath(u"accounts.json"_s));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(accounts).toJson());
    // Closing flushes the accounts to disk before the child process reads them.
    file.close();
    m_process.start(QString::fromUtf8(VELMIRA_TOOLS_DIR) + u"/gateway-sim"_s,
                    {u"--accounts"_s, file.fileName(), u"--log"_s, m_dir.filePath(u"requests.log"_s), u"--text-price"_s,
                     QString::number(textPrice)});
    if (!m_process.waitForStarted(10000))
        return false;
    // Waits for a complete line, as output may arrive in pieces; a wait also fails if the process
    // ends.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(10000))
            return false;
    }
    // Text that is not a number converts to 0, which counts as a failed start.
    m_port = quint16(m_process.readLine().trimmed().toUInt());
    return m_port != 0;
}

void XroshotSimulator::Stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString XroshotSimulator::Endpoint() const
{
    return u"http://127.0.0.1:%1/gateway"_s.arg(m_port);
}

QJsonObject XroshotSimulator::Control(const QString& command, const QJsonObject& body) const
{
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(u"http://127.0.0.1:%1/control/%2"_s.arg(m_port).arg(command)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    QNetworkReply* reply = network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Ends the wait after 10 s without an answer; the result is then an empty object.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return answer;
}

QString XroshotSimulator::Log() const
{
    QFile file(m_dir.filePath(u"requests.log"_s));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace velmira::test
