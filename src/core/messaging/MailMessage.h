#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace velmira {

// What the operator wrote.
struct MailContent {
    QString senderName;
    QString senderAddress;
    QString subject;
    bool html = true;
    QString body;
    QStringList attachments;  // file paths
};

// One message for many recipients, in UTF-8. Everything but the "To:" line
// is built and base64-encoded once; every transfer sends its own short head
// followed by the same shared bytes, so memory does not grow with the number
// of recipients.
class MailMessage {
public:
    MailMessage() = default;

    // The attachments that cannot be read, in the order given.
    static QStringList MissingAttachments(const QStringList& paths);
    // Throws AppError when an attachment cannot be read.
    static MailMessage Build(const MailContent& content, const QDateTime& date);

    // "To:" and "Message-ID:" of one transfer.
    QByteArray HeadFor(const QString& address, int sequence) const;
    const QByteArray& Shared() const { return m_shared; }
    qint64 SizeFor(const QString& address, int sequence) const
    {
        return HeadFor(address, sequence).size() + m_shared.size();
    }

    // A header text as RFC 2047 encoded words (plain when it is printable
    // ASCII); CR and LF never reach the header.
    static QByteArray EncodeHeaderText(const QString& text);
    // "filename*" (RFC 2231) of an attachment, split into continuations.
    static QByteArray FileNameParameter(const QString& name);
    // The text without CR and LF.
    static QString OneLine(const QString& text);

private:
    QByteArray m_shared;
    QByteArray m_idPart;
};

}  // namespace velmira
