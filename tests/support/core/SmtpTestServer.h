#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace velmira::test {

// A real SMTP server (aiosmtpd) on 127.0.0.1, started by the test: STARTTLS
// with a certificate made for the test (CaFile() trusts it), AUTH LOGIN
// required, every message kept in a folder and read back by Python's email
// package, and the number of connections open at once counted.
class SmtpTestServer {
public:
    struct Options {
        bool tls = true;
        QString user = QStringLiteral("shop");
        QString password = QStringLiteral("s3cret-pw");
        QStringList refuse;  // RCPT answered with 550
        int delayMs = 0;     // before the message is accepted
    };

    explicit SmtpTestServer(const Options& options);
    SmtpTestServer() : SmtpTestServer(Options{}) {}
    ~SmtpTestServer();

    bool IsRunning() const { return m_port > 0; }
    int Port() const { return m_port; }
    QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    QString CaFile() const;
    const Options& Settings() const { return m_options; }

    // Connections: open now, most at once, all accepted.
    QJsonObject Stats() const;
    // The messages received, each as the script's summary (from, to,
    // subject, x_mailer, body_type, body, attachments, rcpt_tos).
    QList<QJsonObject> Messages() const;
    QString MessageFolder() const { return m_dir.filePath(QStringLiteral("out")); }

    // A port on which nothing listens.
    static int ClosedPort();

private:
    Options m_options;
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
};

}  // namespace velmira::test
