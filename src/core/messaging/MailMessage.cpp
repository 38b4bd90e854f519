/*
 * Builds an e-mail as bytes in two pieces: a short head per recipient and one shared block with
 * the remaining headers, the text and the attachments. Build fills the shared block once, and
 * HeadFor later adds the address and a Message-ID made from the message's common part and a
 * sequence number. The head ends without a blank line because the shared block continues the same
 * header section, so it has to be sent first. Line breaks are taken out of header texts, since one
 * left in would start a new header line.
 */
#include "core/messaging/MailMessage.h"

#include "core/common/AppError.h"
#include "core/common/AppVersion.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QRandomGenerator>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// Base64 in lines of 76 characters, as mail transports expect.
void AppendBase64(QByteArray& out, const QByteArray& data)
{
    const QByteArray encoded = data.toBase64();
    // Room for the text plus CR LF per line. 200 bytes encode to 268 characters, giving three
    // lines of 76 and one of 40; empty data gives no line.
    out.reserve(out.size() + encoded.size() + encoded.size() / 76 * 2 + 4);
    for (qsizetype i = 0; i < encoded.size(); i += 76) {
        out.append(encoded.constData() + i, qMin<qsizetype>(76, encoded.size() - i));
        out += "\r\n";
    }
}

bool IsPlainAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// Only an address: no line breaks, no angle brackets, no spaces.
QByteArray AddressBytes(const QString& address)
{
    QString a = MailMessage::OneLine(address).trimmed();
    a.remove(u'<');
    a.remove(u'>');
    a.remove(u' ');
    return a.toUtf8();
}

QByteArray DateText(const QDateTime& date)
{
    const QLocale c = QLocale::c();
    // Minutes east of UTC. The sign is written separately and both parts use the absolute value,
    // so -210 becomes "-0330". The C locale keeps day and month names English on every system.
    const int offset = date.offsetFromUtc() / 60;
    const QString zone = u"%1%2%3"_s.arg(offset < 0 ? u'-' : u'+')
                             .arg(qAbs(offset) / 60, 2, 10, QChar(u'0'))
                             .arg(qAbs(offset) % 60, 2, 10, QChar(u'0'));
    return (c.toString(date, u"ddd, d MMM yyyy hh:mm:ss"_s) + u' ' + zone).toLatin1();
}

QString NormalLineBreaks(const QString& text)
{
    QString t = text;
    // Everything is first reduced to a bare LF and only then widened. Replacing LF directly would
    // turn an existing CR LF into CR CR LF.
    t.replace(u"\r\n"_s, u"\n"_s);
    t.replace(u'\r', u'\n');
    t.replace(u"\n"_s, u"\r\n"_s);
    return t;
}

}  // namespace

QString MailMessage::OneLine(const QString& text)
{
    QString t = text;
    t.replace(u"\r\n"_s, u" "_s);
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    return t;
}

QByteArray MailMessage::EncodeHeaderText(const QString& text)
{
    const QString line = OneLine(text);
    if (IsPlainAscii(line))
        return line.toLatin1();
    // Encoded words of at most 75 characters: 45 bytes of UTF-8 each, never
    // splitting a character.
    QByteArray out;
    QByteArray chunk;
    // Ends the current encoded word. 45 bytes make 60 Base64 characters, and the 12 of
    // "=?UTF-8?B?" and "?=" bring it to 72. Further words go on a folded line starting with a
    // space.
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        // A character outside the basic plane takes two QChars and is converted as a pair; half a
        // pair has no valid UTF-8 form.
        qsizetype n = (line.at(i).isHighSurrogate() && i + 1 < line.size()) ? 2 : 1;
        const QByteArray bytes = line.mid(i, n).toUtf8();
        if (chunk.size() + bytes.size() > 45)
            flush();
        chunk += bytes;
        i += n - 1;
    }
    flush();
    return out;
}

QByteArray MailMessage::FileNameParameter(const QString& name)
{
    const QByteArray encoded = OneLine(name).toUtf8().toPercentEncoding();
    QByteArray out;
    int part = 0;
    qsizetype i = 0;
    do {
        // Keep each piece short and never cut a "%XX" apart.
        qsizetype end = qMin(i + 60, encoded.size());
        if (end < encoded.size()) {
            if (encoded.at(end - 1) == '%')
                end -= 1;
            else if (end >= 2 && encoded.at(end - 2) == '%')
                end -= 2;
        }
        if (!out.isEmpty())
            out += ";\r\n ";
        out += "filename*" + QByteArray::number(part) + "*=";
        if (part == 0)
            out += "UTF-8''";
        out += encoded.mid(i, end - i);
        ++part;
        i = end;
    } while (i < encoded.size());
    return out;
}

QStringList MailMessage::MissingAttachments(const QStringList& paths)
{
    QStringList missing;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (!info.isFile() || !info.isReadable())
            missing << path;
    }
    return missing;
}

MailMessage MailMessage::Build(const MailContent& content, const QDateTime& date)
{
    MailMessage m;
    QRandomGenerator* random = QRandomGenerator::global();
    const QByteArray token = QByteArray::number(random->generate64(), 36);
    // Base64 has neither '-' nor '_', so no encoded line can be mistaken for this boundary.
    const QByteArray boundary = "=_Velmira_" + token;
    m.m_idPart = QByteArray::number(date.toMSecsSinceEpoch(), 36) + '.' + token;

    QByteArray& s = m.m_shared;
    const QByteArray sender = AddressBytes(content.senderAddress);
    const QString name = OneLine(content.senderName).trimmed();
    s += "From: ";
    if (!name.isEmpty()) {
        // A name with specials would need quoting as a plain word; encoding
        // it always is simplest and every reader takes it.
        s += IsPlainAscii(name) ? '"' + name.toLatin1().replace('\\', "\\\\").replace('"', "\\\"") + '"'
                                : EncodeHeaderText(name);
        s += ' ';
    }
    s += '<' + sender + ">\r\n";
    s += "Subject: " + EncodeHeaderText(content.subject) + "\r\n";
    s += "Date: " + DateText(date) + "\r\n";
    s += "MIME-Version: 1.0\r\n";
    s += "X-Mailer: Velmira " + OneLine(FileVersionText()).toLatin1() + "\r\n";

    QByteArray body;
    body += "Content-Type: " + QByteArray(content.html ? "text/html" : "text/plain") + "; charset=UTF-8\r\n";
    body += "Content-Transfer-Encoding: base64\r\n\r\n";
    AppendBase64(body, NormalLineBreaks(content.body).toUtf8());

    // The body block opens with its own Content-Type. Without attachments it simply continues the
    // message header; with them it becomes the first part.
    if (content.attachments.isEmpty()) {
        s += body;
        return m;
    }
    s += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    s += "This is a multi-part message in MIME format.\r\n";
    s += "--" + boundary + "\r\n" + body;
    const QMimeDatabase mime;
    for (const QString& path : content.attachments) {
        QFile file(path);
        // A file can vanish after MissingAttachments was asked, so opening is checked again; the
        // throw discards the half-built message.
        if (!file.open(QIODevice::ReadOnly))
            throw AppError(u"첨부 파일을 읽을 수 없습니다.\r\r%1"_s.arg(path));
        const QString fileName = QFileInfo(path).fileName();
        const QByteArray type = mime.mimeTypeForFile(path).name().toLatin1();
        s += "--" + boundary + "\r\n";
        s += "Content-Type: " + (type.isEmpty() ? QByteArray("application/octet-stream") : type) + "\r\n";
        s += "Content-Transfer-Encoding: base64\r\n";
        s += "Content-Disposition: attachment;\r\n " + FileNameParameter(fileName) + "\r\n\r\n";
        AppendBase64(s, file.readAll());
    }
    s += "--" + boundary + "--\r\n";
    return m;
}

QByteArray MailMessage::HeadFor(const QString& address, int sequence) const
{
    return "To: <" + AddressBytes(address) + ">\r\nMessage-ID: <" + m_idPart + '.' + QByteArray::number(sequence) +
           "@velmira>\r\n";
}

}  // namespace velmira
