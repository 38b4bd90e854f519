#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velmira {

// Reads one transfer's SMTP dialogue as the client sees it (commands out,
// replies in) and turns it into what the operator is shown: the step
// reached, the first refusal, and log lines in which the credentials never
// appear. While AUTH runs every line we send is hidden; any line that still
// holds the password, in clear or in base64, is hidden too.
class SmtpDialogue {
public:
    SmtpDialogue(const QString& user, const QString& password);

    // The log lines for bytes sent; empty lines dropped.
    QStringList Sent(const QByteArray& bytes);
    // The log lines for a server reply (possibly several lines).
    QStringList Received(const QByteArray& bytes);
    // Library text (connecting, TLS) for the log.
    QStringList Info(const QByteArray& bytes);

    // The last step's status text ("Connected!!", "MailFrom OK!!",
    // "Email Valid!!", "Email Send.......", or the refusing reply).
    const QString& Status() const { return m_status; }
    // Replies received so far.
    int Replies() const { return m_replies; }
    // The first reply of 400 or above, and its text after the code.
    int ErrorCode() const { return m_errorCode; }
    const QString& ErrorText() const { return m_errorText; }

private:
    QString Scrubbed(const QString& line) const;

    QList<QByteArray> m_secrets;
    QString m_command;  // the last command sent, upper case, first word(s)
    bool m_inAuth = false;
    bool m_dataOpen = false;
    QString m_status;
    int m_replies = 0;
    int m_errorCode = 0;
    QString m_errorText;
};

}  // namespace velmira
