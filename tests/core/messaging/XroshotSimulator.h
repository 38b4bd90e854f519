#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace velmira::test {

// The messaging service simulator as a child process on 127.0.0.1, with
// its accounts and request log in a temporary folder.
class XroshotSimulator {
public:
    XroshotSimulator() = default;
    ~XroshotSimulator();
    XroshotSimulator(const XroshotSimulator&) = delete;
    XroshotSimulator& operator=(const XroshotSimulator&) = delete;

    // Starts it with the accounts and the text price; false when it does
    // not come up.
    bool Start(const QJsonArray& accounts, int textPrice = 20);
    void Stop();

    QString Endpoint() const;  // http://127.0.0.1:<port>/gateway
    quint16 Port() const { return m_port; }
    // A command on the control path; the answer (the service's state).
    QJsonObject Control(const QString& command, const QJsonObject& body = {}) const;
    // The request log written so far.
    QString Log() const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
};

}  // namespace velmira::test
