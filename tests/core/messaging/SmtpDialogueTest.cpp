#include "core/messaging/SmtpDialogue.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// A whole dialogue: "C: " lines are sent, "S: " lines received.
QStringList Play(SmtpDialogue& d, const QStringList& script, QStringList* statuses = nullptr)
{
    QStringList log;
    for (const QString& line : script) {
        const QByteArray bytes = line.mid(3).toUtf8() + "\r\n";
        log += line.startsWith(u"C: "_s) ? d.Sent(bytes) : d.Received(bytes);
        if (statuses && (statuses->isEmpty() || statuses->last() != d.Status()))
            *statuses << d.Status();
    }
    return log;
}

}  // namespace

TEST(SmtpDialogueTest, StepsGiveTheStatusTextsAndTheCredentialsNeverReachTheLog)
{
    const QString password = u"p@ss 비밀"_s;
    const QByteArray user64 = QByteArray("shop").toBase64(), pass64 = password.toUtf8().toBase64();
    SmtpDialogue d(u"shop"_s, password);
    QStringList statuses;
    const QStringList log = Play(
        d,
        {u"S: 220 mail.example.com ESMTP"_s, u"C: EHLO host"_s, u"S: 250-mail.example.com"_s,
         u"S: 250 AUTH LOGIN PLAIN"_s, u"C: AUTH LOGIN"_s, u"S: 334 VXNlcm5hbWU6"_s,
         u"C: "_s + QString::fromLatin1(user64), u"S: 334 UGFzc3dvcmQ6"_s, u"C: "_s + QString::fromLatin1(pass64),
         u"S: 235 2.7.0 Authentication successful"_s, u"C: MAIL FROM:<shop@example.com>"_s, u"S: 250 OK"_s,
         u"C: RCPT TO:<kim@example.com>"_s, u"S: 250 OK"_s, u"C: DATA"_s, u"S: 354 End data with <CR><LF>.<CR><LF>"_s,
         u"S: 250 2.0.0 Message accepted"_s, u"C: QUIT"_s, u"S: 221 Bye"_s},
        &statuses);
    EXPECT_EQ(statuses,
              (QStringList{u"Connected!!"_s, u"MailFrom OK!!"_s, u"Email Valid!!"_s, u"Email Send......."_s}));
    const QString all = log.join(u'\n');
    EXPECT_FALSE(all.contains(QString::fromLatin1(pass64)));
    EXPECT_FALSE(all.contains(QString::fromLatin1(user64)));
    EXPECT_FALSE(all.contains(password));
    EXPECT_TRUE(all.contains(u"AUTH LOGIN"_s));
    EXPECT_TRUE(all.contains(u"MAIL FROM:<shop@example.com>"_s));
    EXPECT_EQ(d.ErrorCode(), 0);
}

TEST(SmtpDialogueTest, TheFirstRefusalIsKeptWithItsText)
{
    struct Case {
        QStringList script;
        int code;
        QString text;
    };
    const Case cases[] = {
        {{u"S: 220 hi"_s, u"C: MAIL FROM:<a@b.kr>"_s, u"S: 250 OK"_s, u"C: RCPT TO:<x@y.kr>"_s,
          u"S: 550 5.1.1 <x@y.kr>: Recipient address rejected"_s, u"C: QUIT"_s, u"S: 221 Bye"_s},
         550,
         u"5.1.1 <x@y.kr>: Recipient address rejected"_s},
        {{u"S: 220 hi"_s, u"C: AUTH LOGIN"_s, u"S: 334 VXNlcm5hbWU6"_s, u"C: c2hvcA=="_s,
          u"S: 535 5.7.8 Authentication credentials invalid"_s},
         535,
         u"5.7.8 Authentication credentials invalid"_s},
        {{u"S: 421-busy"_s, u"S: 421 try later"_s}, 421, u"try later"_s},
    };
    for (const Case& c : cases) {
        SmtpDialogue d(u"shop"_s, u"pw"_s);
        Play(d, c.script);
        EXPECT_EQ(d.ErrorCode(), c.code);
        EXPECT_EQ(d.ErrorText(), c.text);
    }
}

TEST(SmtpDialogueTest, AuthWithAnInitialResponseIsHidden)
{
    SmtpDialogue d(u"shop"_s, u"pw"_s);
    const QString plain = QString::fromLatin1(QByteArray("\0shop\0pw", 8).toBase64());
    const QStringList log = Play(d, {u"C: AUTH PLAIN "_s + plain, u"S: 235 ok"_s, u"C: NOOP pw"_s});
    EXPECT_FALSE(log.join(u'\n').contains(plain));
    EXPECT_FALSE(log.join(u'\n').contains(u"NOOP pw"_s));  // the password anywhere
}
