/*
 * Runs the gateway simulator as a child process for the life of the object. The constructor writes
 * the accounts file if there are accounts, starts the program and reads its port from the first
 * output line; a failure leaves the port at 0 and a text in m_errors.
 */
#include "GatewaySim.h"

#include <QFile>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace velmira::test {

GatewaySim::GatewaySim(const QJsonArray& accounts)
{
    QStringList arguments;
    if (!accounts.isEmpty()) {
        // The file is closed at the end of this block, so its contents are flushed before the
        // process starts.
        QFile file(m_dir.filePath(u"accounts.json"_s));
        if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(accounts).toJson()) < 0) {
            m_errors = file.errorString();
            return;
        }
        arguments << u"--accounts"_s << file.fileName();
    }
    m_process.setProgram(QString::fromUtf8(VELMIRA_TOOLS_DIR) + u"/gateway-sim"_s);
    m_process.setArguments(arguments);
    m_process.start();
    if (!m_process.waitForStarted(5000)) {
        m_errors = m_process.errorString();
        return;
    }
    // The port is the first line on stdout.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(5000)) {
    }
    const QByteArray line = m_process.readLine().trimmed();
    // A line that isn't a number converts to 0, the value that means not started.
    m_port = quint16(line.toUInt());
    if (m_port == 0)
        m_errors = QString::fromUtf8(line + m_process.readAllStandardError());
}

GatewaySim::~GatewaySim()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
}

QString GatewaySim::Endpoint() const
{
    return Base() + u"/gateway"_s;
}

QString GatewaySim::Base() const
{
    return u"http://127.0.0.1:%1"_s.arg(m_port);
}

}  // namespace velmira::test
