/*
 * Checks how server text is parsed into an SMTP endpoint and how a mail is built into bytes. The
 * message tests work on raw output: a recipient's own head from HeadFor, followed by the part that
 * Shared returns for everyone. Two small helpers cut a header out of those bytes and decode its
 * encoded words, so results can be compared with the original text. Most builds use a fixed date
 * and need no mail server.
 */
#include "core/common/AppError.h"
#include "core/messaging/MailMessage.h"
#include "core/messaging/SmtpSettings.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// Decodes the "=?UTF-8?B?...?=" words of a header value (folding removed).
QString DecodeWords(const QByteArray& value)
{
    static const QRegularExpression word(uR"(=\?UTF-8\?B\?([A-Za-z0-9+/=]*)\?=)"_s);
    // The bytes of all words are joined before they are read as UTF-8, so a character whose bytes
    // lie in two words still decodes.
    QByteArray bytes;
    auto it = word.globalMatch(QString::fromLatin1(value));
    while (it.hasNext())
        bytes += QByteArray::fromBase64(it.next().captured(1).toLatin1());
    return QString::fromUtf8(bytes);
}

QByteArray HeaderValue(const QByteArray& message, const QByteArray& name)
{
    const qsizetype at = message.indexOf("\r\n" + name + ": ");
    // The first header has no line break before it, so it is matched at the start of the message;
    // others are found by the CRLF in front. For "Subject" the value then starts at + 11: two for
    // the CRLF, seven for the name, two for the colon and space.
    const qsizetype start = message.startsWith(name + ": ") ? name.size() + 2 : at + name.size() + 4;
    if (at < 0 && !message.startsWith(name + ": "))
        return {};
    qsizetype end = start;
    // The line breaks and spaces of a folded value stay in the result. DecodeWords passes over
    // them because they lie outside the encoded words.
    while (true) {  // a folded value continues on lines starting with a space
        end = message.indexOf("\r\n", end);
        if (end < 0 || message.at(end + 2) != ' ')
            break;
        end += 2;
    }
    return message.mid(start, end - start);
}

}  // namespace

TEST(SmtpEndpointTest, ServerTextGivesHostPortAndTransport)
{
    struct Case {
        QString text;
        QString host;
        int port;
        QString url;
        bool loopback;
    };
    const Case cases[] = {
        {u"mail.shop.kr"_s, u"mail.shop.kr"_s, 25, u"smtp://mail.shop.kr:25"_s, false},
        {u"  mail.shop.kr:587 "_s, u"mail.shop.kr"_s, 587, u"smtp://mail.shop.kr:587"_s, false},
        {u"mail.shop.kr:465"_s, u"mail.shop.kr"_s, 465, u"smtps://mail.shop.kr:465"_s, false},
        {u"127.0.0.1:2525"_s, u"127.0.0.1"_s, 2525, u"smtp://127.0.0.1:2525"_s, true},
        {u"localhost"_s, u"localhost"_s, 25, u"smtp://localhost:25"_s, true},
        {u"[::1]:2525"_s, u"::1"_s, 2525, u"smtp://[::1]:2525"_s, true},
        {u"10.0.0.5"_s, u"10.0.0.5"_s, 25, u"smtp://10.0.0.5:25"_s, false},
    };
    for (const Case& c : cases) {
        // Names the text in any failure below, including the ASSERT that would end the test.
        SCOPED_TRACE(c.text.toStdString());
        const SmtpEndpoint e = SmtpEndpoint::Parse(c.text);
        ASSERT_TRUE(e.IsValid());
        EXPECT_EQ(e.host, c.host);
        EXPECT_EQ(e.port, c.port);
        EXPECT_EQ(e.Url(), c.url);
        EXPECT_EQ(e.IsLoopback(), c.loopback);
    }
    // Ports 0 and 70000 lie outside 1 to 65535, and a colon with nothing behind it does not fall
    // back to 25. The last entry holds a line break, which could start a command of its own in the
    // SMTP dialogue.
    for (const QString& bad :
         {u""_s, u"   "_s, u"mail shop.kr"_s, u"mail.shop.kr:0"_s, u"mail.shop.kr:70000"_s, u"mail.shop.kr:smtp"_s,
          u"mail.shop.kr:"_s, u"smtp://mail.shop.kr"_s, u"mail.shop.kr\r\nRCPT"_s})
        EXPECT_FALSE(SmtpEndpoint::Parse(bad).IsValid()) << bad.toStdString();
}

TEST(MailMessageTest, KoreanHeadersAreEncodedWordsThatDecodeBack)
{
    const QString subject = u"가을 신규 고객 이벤트 안내 — 헤어 케어 20% 할인, 두피 관리 무료 체험 😀 예약 필수"_s;
    const QByteArray encoded = MailMessage::EncodeHeaderText(subject);
    EXPECT_EQ(DecodeWords(encoded), subject);
    // Each line of the folded value must be one complete word. trimmed() removes the carriage
    // return and the folding space, so the limit of 75 applies to the word itself.
    for (const QByteArray& line : encoded.split('\n')) {
        const QByteArray word = line.trimmed();
        EXPECT_LE(word.size(), 75) << word.constData();
        EXPECT_TRUE(word.startsWith("=?UTF-8?B?") && word.endsWith("?=")) << word.constData();
    }
    // Plain ASCII needs no encoding and stays readable.
    EXPECT_EQ(MailMessage::EncodeHeaderText(u"Autumn sale"_s), "Autumn sale");
}

TEST(MailMessageTest, HeaderFieldsLoseLineBreaks)
{
    MailContent c;
    // The sender's name and address, the subject and the recipient below each carry a line break
    // followed by what would be a new header or command.
    c.senderName = u"Shop\r\nBcc: victim@example.com"_s;
    c.senderAddress = u"shop@example.com\r\nRCPT TO:<x@y.kr>"_s;
    c.subject = u"Hello\r\nBcc: victim@example.com"_s;
    c.body = u"line one\nline two"_s;
    const MailMessage m = MailMessage::Build(c, QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC));
    const QByteArray head = m.HeadFor(u"kim@example.com\r\nBcc: x@y.kr"_s, 1);
    // Joined the way a transfer sends them, because the recipient is in the head and the other
    // fields are in the shared part.
    const QByteArray all = head + m.Shared();
    EXPECT_FALSE(all.contains("\r\nBcc:")) << all.constData();
    EXPECT_FALSE(all.contains("\nRCPT")) << all.constData();
    // The line break turns into a single space, so the rest of the text stays inside the subject's
    // value.
    EXPECT_EQ(HeaderValue(all, "Subject"), "Hello Bcc: victim@example.com");
}

TEST(MailMessageTest, EveryTransferSharesOneEncodedCopyAndAddsOnlyItsOwnHead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"가격표 2026.txt"_s);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // At 100,000 bytes the attachment dwarfs a head, which is checked further down to stay under
    // 100 bytes.
    f.write(QByteArray(100000, 'x'));
    // Closing flushes the data, so that Build reads the complete file.
    f.close();
    MailContent c{u"벨미라 미용실"_s, u"shop@example.com"_s, u"안내"_s, true, u"<p>안녕하세요</p>"_s, {path}};
    const MailMessage m = MailMessage::Build(c, QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC));
    const MailMessage copy = m;
    // Compares addresses, not contents: equal pointers mean that both messages refer to the same
    // buffer.
    EXPECT_EQ(copy.Shared().constData(), m.Shared().constData());  // no copy of the bytes
    const QByteArray a = m.HeadFor(u"a@example.com"_s, 1), b = m.HeadFor(u"b@example.com"_s, 2);
    EXPECT_TRUE(a.startsWith("To: <a@example.com>\r\n"));
    EXPECT_TRUE(b.startsWith("To: <b@example.com>\r\n"));
    // The shared part must not name a recipient, or everyone would receive the same one.
    EXPECT_FALSE(m.Shared().contains("To:"));
    EXPECT_LT(a.size(), 100);
    EXPECT_TRUE(m.Shared().contains("X-Mailer: Velmira "));
    // The file name contains Korean letters, so it goes out in the percent-encoded UTF-8 form of
    // the parameter.
    EXPECT_TRUE(m.Shared().contains("filename*0*=UTF-8''"));
    EXPECT_EQ(DecodeWords(HeaderValue(m.Shared(), "From")), u"벨미라 미용실"_s);
}

TEST(MailMessageTest, MissingAttachmentsAreNamedAndStopTheBuild)
{
    QTemporaryDir dir;
    const QString present = dir.filePath(u"ok.txt"_s);
    QFile f(present);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString missing = dir.filePath(u"없는 파일.pdf"_s);
    // The directory exists but cannot be attached, so it counts as missing. The empty file does
    // not, and the result keeps the order of the input.
    EXPECT_EQ(MailMessage::MissingAttachments({present, missing, dir.path()}), (QStringList{missing, dir.path()}));
    MailContent c{u"a"_s, u"a@b.kr"_s, u"s"_s, false, u"b"_s, {missing}};
    // Build throws instead of quietly sending the mail without its attachment.
    EXPECT_THROW(MailMessage::Build(c, QDateTime(QDate(2026, 3, 1), QTime(10, 0))), AppError);
}
