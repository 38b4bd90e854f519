/*
 * Follows an SMTP conversation from the raw bytes of both directions and keeps the step reached,
 * the first error and the number of replies. Sent remembers the last command, and Received reads
 * the next reply code in the light of it, so the calls must come in the order of the traffic. Log
 * lines are returned to the caller, with those holding credentials replaced by a marker.
 */
#include "core/messaging/SmtpDialogue.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

const QString Hidden = u"(인증 정보 숨김)"_s;

// Each call is split on its own and nothing is carried over, so a line must arrive whole within
// one call.
QList<QByteArray> Lines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    for (QByteArray line : bytes.split('\n')) {
        while (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

}  // namespace

SmtpDialogue::SmtpDialogue(const QString& user, const QString& password)
{
    // An empty password adds no entry: every line contains the empty string, so every line would
    // be hidden.
    if (!password.isEmpty()) {
        const QByteArray p = password.toUtf8();
        // Base64 text depends on what precedes the password, so each combination with user name
        // and zero bytes needs its own encoded form.
        m_secrets << p << p.toBase64() << (QByteArray(1, '\0') + p).toBase64()
                  << (user.toUtf8() + '\0' + user.toUtf8() + '\0' + p).toBase64()
                  << (QByteArray(1, '\0') + user.toUtf8() + '\0' + p).toBase64();
    }
}

QString SmtpDialogue::Scrubbed(const QString& line) const
{
    const QByteArray bytes = line.toUtf8();
    for (const QByteArray& secret : m_secrets)
        if (bytes.contains(secret))
            return Hidden;
    return line;
}

QStringList SmtpDialogue::Sent(const QByteArray& bytes)
{
    QStringList out;
    for (const QByteArray& raw : Lines(bytes)) {
        const QString line = QString::fromUtf8(raw);
        const QString upper = line.toUpper();
        // AUTH PLAIN followed by a credential is logged as AUTH PLAIN and the marker; a bare AUTH
        // LOGIN is logged unchanged.
        if (upper.startsWith(u"AUTH"_s)) {
            // The mechanism may carry the first credential on the same line.
            m_inAuth = true;
            m_command = u"AUTH"_s;
            const QString mechanism = upper.section(u' ', 0, 1);
            out << (line.size() > mechanism.size() ? mechanism + u' ' + Hidden : mechanism);
            continue;
        }
        if (m_inAuth) {
            out << Hidden;
            continue;
        }
        if (upper.startsWith(u"MAIL FROM"_s))
            m_command = u"MAIL"_s;
        else if (upper.startsWith(u"RCPT TO"_s))
            m_command = u"RCPT"_s;
        else if (upper == u"DATA"_s)
            m_command = u"DATA"_s;
        else
            m_command = upper.section(u' ', 0, 0);
        out << Scrubbed(line);
    }
    return out;
}

QStringList SmtpDialogue::Received(const QByteArray& bytes)
{
    QStringList out;
    for (const QByteArray& raw : Lines(bytes)) {
        const QString line = QString::fromUtf8(raw);
        out << Scrubbed(line);
        // "250-..." continues a reply; the line with a space after the code ends it.
        if (line.size() > 3 && line.at(3) == u'-')
            continue;
        bool ok = false;
        const int code = line.left(3).toInt(&ok);
        if (!ok)
            continue;
        ++m_replies;
        const QString text = line.mid(4).trimmed();
        // 334 asks for the next credential, so hiding goes on; another code, such as 235 or 535,
        // ends the exchange.
        if (m_inAuth && code != 334)
            m_inAuth = false;
        if (code >= 400) {
            // Later errors still change the status, but the first one is kept as the cause.
            if (m_errorCode == 0) {
                m_errorCode = code;
                m_errorText = text;
            }
            m_status = line;
            continue;
        }
        // Only the greeting comes before any command; a 220 that answers STARTTLS does not match
        // here.
        if (m_command.isEmpty() && code == 220)
            m_status = u"Connected!!"_s;
        else if (m_command == u"MAIL"_s && code == 250)
            m_status = u"MailFrom OK!!"_s;
        else if (m_command == u"RCPT"_s && code == 250)
            m_status = u"Email Valid!!"_s;
        else if (m_command == u"DATA"_s && code == 354)
            m_dataOpen = true;
        else if (m_command == u"DATA"_s && m_dataOpen && code == 250) {
            // DATA gets two replies: 354 invites the message text, and the 250 after it confirms
            // that the message was taken.
            m_dataOpen = false;
            m_status = u"Email Send......."_s;
        }
    }
    return out;
}

QStringList SmtpDialogue::Info(const QByteArray& bytes)
{
    QStringList out;
    for (const QByteArray& raw : Lines(bytes)) {
        const QString line = QString::fromUtf8(raw);
        // A reused connection brings no new 220 greeting, so the status is set from the library's
        // text.
        if (line.startsWith(u"Re-using existing connection"_s))
            m_status = u"Connected!!"_s;
        out << Scrubbed(line);
    }
    return out;
}

}  // namespace velmira
