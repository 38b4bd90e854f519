#pragma once

#include <QJsonArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace velmira::test {

// The messaging service simulator (tools/gateway-sim), started on a free
// loopback port for one test and stopped when it goes.
class GatewaySim {
public:
    // accounts: the simulator's accounts file (its demo account when empty).
    explicit GatewaySim(const QJsonArray& accounts = {});
    ~GatewaySim();
    GatewaySim(const GatewaySim&) = delete;
    GatewaySim& operator=(const GatewaySim&) = delete;

    bool Started() const { return m_port != 0; }
    quint16 Port() const { return m_port; }
    // http://127.0.0.1:<port>
    QString Base() const;
    // The gateway endpoint: <Base>/gateway
    QString Endpoint() const;
    QString Errors() const { return m_errors; }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_errors;
};

}  // namespace velmira::test
