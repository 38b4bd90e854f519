/*
 * Runs a Python SMTP server as a child process and reads its port from the first line it prints.
 * Afterwards the results come through files in the temporary folder: Messages and Stats read them
 * afresh on each call, so they show what the server has written up to then. Servers with TLS share
 * one key pair, made on first need by CertificateDir.
 */
#include "support/core/SmtpTestServer.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace velmira::test {

using namespace Qt::StringLiterals;

namespace {

// One key pair for the whole test program, made with openssl on first use.
const QTemporaryDir& CertificateDir()
{
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        // Set before openssl runs, so a failure is reported once and not tried again by each later
        // caller.
        made = true;
        QProcess openssl;
        // The certificate is self-signed, with the loopback address as a subject alternative name
        // because clients check an IP address against that entry. The -nodes option leaves the key
        // unencrypted, so it loads without a passphrase.
        openssl.start(u"openssl"_s,
                      {u"req"_s, u"-x509"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-days"_s, u"2"_s, u"-subj"_s,
                       u"/CN=127.0.0.1"_s, u"-addext"_s, u"subjectAltName=IP:127.0.0.1,DNS:localhost"_s, u"-keyout"_s,
                       dir.filePath(u"key.pem"_s), u"-out"_s, dir.filePath(u"cert.pem"_s)});
        openssl.waitForFinished(60000);
        EXPECT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    }
    return dir;
}

}  // namespace

SmtpTestServer::SmtpTestServer(const Options& options) : m_options(options)
{
    QDir(m_dir.path()).mkpath(u"out"_s);
    QStringList args{QStringLiteral(VELMIRA_SOURCE_DIR) + u"/tests/support/smtp_test_server.py"_s,
                     u"--out"_s,
                     MessageFolder(),
                     u"--stats"_s,
                     m_dir.filePath(u"stats.json"_s),
                     u"--user"_s,
                     options.user,
                     u"--password"_s,
                     options.password,
                     u"--delay-ms"_s,
                     QString::number(options.delayMs),
                     u"--refuse"_s,
                     options.refuse.join(u',')};
    // The first use of CaFile makes the key pair, so a server without TLS does not wait for
    // openssl here.
    if (options.tls)
        args << u"--cert"_s << CaFile() << u"--key"_s << CertificateDir().filePath(u"key.pem"_s);
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Debian's interpreter, which has aiosmtpd, whatever python3 is first on PATH.
    m_process->start(u"/usr/bin/python3"_s, args);
    if (!m_process->waitForStarted(10000))
        return;
    // waitForReadyRead returns false on a timeout or when the process ends; the line read next is
    // then empty and the port becomes 0.
    while (!m_process->canReadLine() && m_process->waitForReadyRead(20000)) {
    }
    m_port = m_process->readLine().trimmed().toInt();
}

SmtpTestServer::~SmtpTestServer()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
        // The server is asked to end first and killed only if it is still running after 5 seconds.
        m_process->terminate();
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
}

// Being self-signed, the server's certificate is also the CA certificate a client has to accept.
QString SmtpTestServer::CaFile() const
{
    return CertificateDir().filePath(u"cert.pem"_s);
}

QJsonObject SmtpTestServer::Stats() const
{
    QFile f(m_dir.filePath(u"stats.json"_s));
    // Without a stats file the result is an empty object, the same as for text that does not
    // parse.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

QList<QJsonObject> SmtpTestServer::Messages() const
{
    QList<QJsonObject> messages;
    const QDir out(MessageFolder());
    // Files are numbered from 1 and the first missing number ends the list: with 1, 2 and 4
    // present, two messages are returned.
    for (int n = 1;; ++n) {
        QFile f(out.filePath(u"%1.json"_s.arg(n)));
        if (!f.open(QIODevice::ReadOnly))
            break;
        messages << QJsonDocument::fromJson(f.readAll()).object();
    }
    return messages;
}

int SmtpTestServer::ClosedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

}  // namespace velmira::test
