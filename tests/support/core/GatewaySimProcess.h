#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace velmira::test {

// The messaging service simulator (tools/gateway-sim) started for one test on
// a free loopback port, stopped when this goes. Its accounts file and request
// log live in a temporary folder.
class GatewaySimProcess {
public:
    // accountsJson: the accounts file's text (empty: the simulator's demo
    // account); extraArgs: more options, e.g. {"--text-price", "30"}.
    explicit GatewaySimProcess(const QByteArray& accountsJson = {}, const QStringList& extraArgs = {});
    // The accounts as JSON objects (id, password, accountState, ...).
    explicit GatewaySimProcess(const QJsonArray& accounts, const QStringList& extraArgs = {});
    ~GatewaySimProcess();
    GatewaySimProcess(const GatewaySimProcess&) = delete;
    GatewaySimProcess& operator=(const GatewaySimProcess&) = delete;

    // False when it did not start or print its port; Error() says why.
    bool Started() const { return m_port != 0; }
    const QString& Error() const { return m_error; }

    quint16 Port() const { return m_port; }
    QString BaseUrl() const;   // http://127.0.0.1:<port>
    QString Endpoint() const;  // the gateway operations' base: BaseUrl() + "/gateway"
    QString LogPath() const { return m_dir.filePath(QStringLiteral("requests.log")); }

    // POSTs to /control/<command> (GET for "state") and returns the answer;
    // an empty object when it failed.
    QJsonObject Control(const QString& command, const QJsonObject& body = {});
    qint64 Balance(const QString& accountId);

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};

}  // namespace velmira::test
