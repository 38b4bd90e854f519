/*
 * Runs the e-mail form from reading the customers to the final message, mostly against a local
 * SMTP test server. Customers go into a temporary database first; OpenForm() then reads them and
 * fills in settings that work, a test may spoil or extend these, and Send() starts the run and
 * waits for its finished signal. The outcome is read from the form's success, failure and not-sent
 * lists, from the server's record of messages and from the texts caught by the prompter.
 */
#include "core/customers/CustomerStore.h"
#include "core/messaging/RecipientList.h"
#include "ui/common/ScriptedPrompter.h"
#include "ui/messaging/EmailRecipientModel.h"
#include "ui/messaging/TFrmEmail.h"

#include "support/core/SmtpTestServer.h"
#include "support/core/TempHome.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Two digits with a leading zero, so Address(3) starts with c03 and sorting as text gives the
// order of the numbers up to 99.
QString Address(int n)
{
    return u"c%1@example.com"_s.arg(n, 2, 10, QChar(u'0'));
}

QStringList Lines(const QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

class EmailFormTest : public ::testing::Test {
protected:
    void SetUp() override { db = home.Open(); }

    Dm& dm() { return *db.dm; }
    // Customers 1..n with the addresses c01@example.com ...
    void AddCustomers(int n)
    {
        // Gono is padded to five digits, as in 00001, so that sorting it as text in Everyone()
        // follows the order of insertion.
        for (int i = 1; i <= n; ++i)
            CustomerStore::Insert(
                dm(), {.gono = u"%1"_s.arg(i, 5, 10, QChar(u'0')), .name = u"고객%1"_s.arg(i), .email = Address(i)});
    }
    RecipientList Everyone()
    {
        return RecipientList(dm(), u"SELECT %1 FROM Gomast ORDER BY Gono"_s.arg(RecipientList::Columns().join(u", "_s)),
                             {});
    }
    // Customers must be in the database before this call, because btnReadClick() fills the
    // recipient model from them. The settings a send needs are filled in, so a test that expects a
    // refusal has to spoil one itself.
    std::unique_ptr<TFrmEmail> OpenForm(const SmtpTestServer& server)
    {
        auto form = std::make_unique<TFrmEmail>(Everyone());
        form->btnReadClick();
        form->ServerEdit()->setText(server.Address());
        form->UserEdit()->setText(server.Settings().user);
        form->PasswordEdit()->setText(server.Settings().password);
        form->SenderNameEdit()->setText(u"벨미라 미용실"_s);
        form->SenderAddressEdit()->setText(u"shop@example.com"_s);
        form->SubjectEdit()->setText(u"12월 이벤트 안내"_s);
        form->BodyEdit()->setPlainText(u"<p>안녕하세요, 고객님!</p>"_s);
        form->SetCaFile(server.CaFile());
        return form;
    }
    // Sends and waits for the end of the run.
    void Send(TFrmEmail& form)
    {
        QSignalSpy finished(&form.Sender(), &MailSender::finished);
        form.btnSendClick();
        // wait() counts only signals that come after it begins, so the run has to end through the
        // event loop, not inside btnSendClick(). On a timeout the assertion leaves this helper
        // only; the test itself goes on.
        ASSERT_TRUE(finished.wait(120000)) << prompter.Texts().join(u'\n').toStdString();
        EXPECT_TRUE(form.SendButton()->isEnabled());
    }

    TempHome home;
    OpenedDatabase db;
    // Takes the form's message boxes, so no dialog blocks a test, and keeps their texts.
    ScriptedPrompter prompter;
};

}  // namespace

TEST_F(EmailFormTest, ReadingTheListKeepsUsableAddressesAndNamesTheNameless)
{
    CustomerStore::Insert(dm(), {.gono = u"00001"_s, .name = u"김하나"_s, .email = u"kim@example.com"_s});
    // Three of the five are unusable: this one has no @, the next has an empty part between two
    // dots, and the last is blank. The fourth is kept once the spaces around it are trimmed.
    CustomerStore::Insert(dm(), {.gono = u"00002"_s, .name = u"이둘"_s, .email = u"lee.example.com"_s});
    CustomerStore::Insert(dm(), {.gono = u"00003"_s, .name = u"박셋"_s, .email = u"park@mail..com"_s});
    CustomerStore::Insert(dm(), {.gono = u"00004"_s, .name = u""_s, .email = u" noname@example.com "_s});
    CustomerStore::Insert(dm(), {.gono = u"00005"_s, .name = u"최다섯"_s, .email = u""_s});
    TFrmEmail form(Everyone());
    EXPECT_EQ(form.windowTitle(), u"이메일 발송"_s);
    form.btnReadClick();
    const EmailRecipientModel* m = form.Recipients();
    ASSERT_EQ(m->rowCount(), 2);
    auto cell = [&](int row, int column) { return m->index(row, column).data().toString(); };
    EXPECT_EQ(cell(0, 0), u"1"_s);
    EXPECT_EQ(cell(0, 2), u"김하나"_s);
    EXPECT_EQ(cell(1, 0), u"2"_s);
    EXPECT_EQ(cell(1, 2), u"없음"_s);
    EXPECT_EQ(cell(1, 3), u"noname@example.com"_s);
    EXPECT_EQ(m->index(1, 1).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(form.CountLabel()->text(), u"2"_s);

    // Nobody ticked: nothing to send.
    form.btnUnselectClick();
    form.btnSendClick();
    EXPECT_EQ(prompter.LastText(), u"발송할 인원이 없습니다."_s);
    EXPECT_EQ(form.Connections()->topLevelItemCount(), 0);
}

TEST_F(EmailFormTest, FortyFiveRecipientsGoTwentyAtOnceAndTheCredentialsStayOutOfTheLog)
{
    SmtpTestServer::Options o;
    // The delay keeps transfers open long enough to overlap; without overlap the server's peak
    // count could stay below 20.
    o.delayMs = 300;
    SmtpTestServer server(o);
    ASSERT_TRUE(server.IsRunning());
    AddCustomers(45);
    auto form = OpenForm(server);
    QStringList protocol;  // everything the log box was given, not only its last 200 lines
    QObject::connect(&form->Sender(), &MailSender::protocolMessage,
                     [&](int, const QString& line) { protocol << line; });
    Send(*form);
    EXPECT_EQ(server.Stats().value(u"max"_s).toInt(), 20);
    EXPECT_EQ(form->SuccessList()->count() + form->FailureList()->count(), 45);
    EXPECT_EQ(form->SuccessList()->count(), 45) << Lines(form->FailureList()).join(u'\n').toStdString();
    EXPECT_EQ(form->NotSentList()->count(), 0);
    EXPECT_EQ(server.Messages().size(), 45);
    EXPECT_EQ(prompter.LastText(), u"메일을 모두 발송 하였습니다.!"_s);
    EXPECT_EQ(form->Connections()->topLevelItemCount(), 20);

    const QString all = protocol.join(u'\n');
    EXPECT_TRUE(all.contains(u"AUTH LOGIN"_s));
    EXPECT_TRUE(all.contains(u"STARTTLS"_s));
    const QString password = server.Settings().password;
    // AUTH LOGIN carries the password in base64, so the log is searched for both forms. The two
    // checks above show that the protocol was really recorded, which keeps the search from passing
    // on an empty log.
    const QString password64 = QString::fromLatin1(password.toUtf8().toBase64());
    for (const QString& text : {all, form->LogBox()->toPlainText()}) {
        EXPECT_FALSE(text.contains(password));
        EXPECT_FALSE(text.contains(password64));
    }
    EXPECT_LE(form->LogBox()->blockCount(), 201);
}

TEST_F(EmailFormTest, KoreanSubjectSenderBodyAndAttachmentNameArriveIntact)
{
    SmtpTestServer server;
    ASSERT_TRUE(server.IsRunning());
    AddCustomers(2);
    const QString attachment = home.File(u"12월 할인 쿠폰.txt"_s);
    WriteFileBytes(attachment, u"쿠폰 번호 1234"_s.toUtf8());
    auto form = OpenForm(server);
    form->AttachmentList()->setPlainText(attachment);
    Send(*form);
    const QList<QJsonObject> messages = server.Messages();
    ASSERT_EQ(messages.size(), 2);
    QStringList to;
    for (const QJsonObject& m : messages) {
        to << m.value(u"to"_s).toString();
        EXPECT_EQ(m.value(u"subject"_s).toString(), u"12월 이벤트 안내"_s);
        EXPECT_EQ(m.value(u"from"_s).toString(), u"벨미라 미용실 <shop@example.com>"_s);
        EXPECT_EQ(m.value(u"mail_from"_s).toString(), u"shop@example.com"_s);
        EXPECT_EQ(m.value(u"body_type"_s).toString(), u"text/html"_s);
        EXPECT_EQ(m.value(u"body"_s).toString().trimmed(), u"<p>안녕하세요, 고객님!</p>"_s);
        EXPECT_TRUE(m.value(u"x_mailer"_s).toString().startsWith(u"Velmira "_s));
        const QJsonArray files = m.value(u"attachments"_s).toArray();
        ASSERT_EQ(files.size(), 1);
        EXPECT_EQ(files.at(0).toObject().value(u"name"_s).toString(), u"12월 할인 쿠폰.txt"_s);
        EXPECT_EQ(m.value(u"rcpt_tos"_s).toArray().size(), 1);  // one recipient a transfer
    }
    // Transfers can run side by side, so the order of arrival isn't fixed.
    to.sort();
    EXPECT_EQ(to, (QStringList{Address(1), Address(2)}));
}

TEST_F(EmailFormTest, RefusedAddressesAreListedWithTheServersCodeAndText)
{
    SmtpTestServer::Options o;
    // Written in ascending order because failures is sorted below while expected simply follows
    // this list.
    o.refuse = {Address(3), Address(10), Address(11), Address(30), Address(45)};
    SmtpTestServer server(o);
    ASSERT_TRUE(server.IsRunning());
    AddCustomers(45);
    auto form = OpenForm(server);
    Send(*form);
    EXPECT_EQ(form->SuccessList()->count(), 40);
    QStringList failures = Lines(form->FailureList());
    failures.sort();
    QStringList expected;
    // arg() fills both %1 markers with the same address, once as the prefix of the line and once
    // inside the server's reply.
    for (const QString& a : o.refuse)
        expected << u"%1[550-5.1.1 <%1>: Recipient address rejected]"_s.arg(a);
    EXPECT_EQ(failures, expected);
    // With failures the three counts replace the all-sent message: 40 + 5 + 0 = 45.
    EXPECT_EQ(prompter.LastText(), u"메일 발송을 마쳤습니다.\n\n발송: 40명\n실패: 5명\n미발송: 0명"_s);
}

TEST_F(EmailFormTest, AServerThatIsDownFailsEveryAddressAfterTheRetries)
{
    AddCustomers(45);
    auto form = std::make_unique<TFrmEmail>(Everyone());
    form->btnReadClick();
    // Nothing listens on this port, so the settings are filled in by hand: OpenForm() needs a
    // running server.
    form->ServerEdit()->setText(u"127.0.0.1:%1"_s.arg(SmtpTestServer::ClosedPort()));
    form->UserEdit()->setText(u"shop"_s);
    form->PasswordEdit()->setText(u"pw"_s);
    form->SenderNameEdit()->setText(u"shop"_s);
    form->SenderAddressEdit()->setText(u"shop@example.com"_s);
    int resends = 0;
    // The comparison adds 1 for each resend status. The first attempt isn't among them, so the
    // total is 45 times the number of retries.
    QObject::connect(&form->Sender(), &MailSender::slotStatus,
                     [&](int, const QString& s) { resends += s == u"Normal Resending"_s; });
    Send(*form);
    EXPECT_EQ(form->SuccessList()->count(), 0);
    ASSERT_EQ(form->FailureList()->count(), 45);
    for (const QString& line : Lines(form->FailureList()))
        EXPECT_TRUE(line.contains(u"[7-"_s)) << line.toStdString();  // couldn't connect, libcurl's text
    EXPECT_EQ(resends, 45 * MailSender::TransportRetries);
    EXPECT_EQ(prompter.LastText(), u"메일 발송을 마쳤습니다.\n\n발송: 0명\n실패: 45명\n미발송: 0명"_s);
}

TEST_F(EmailFormTest, StopLeavesTheRestNotSent)
{
    SmtpTestServer::Options o;
    o.delayMs = 700;
    SmtpTestServer server(o);
    ASSERT_TRUE(server.IsRunning());
    AddCustomers(45);
    auto form = OpenForm(server);
    QSignalSpy finished(&form->Sender(), &MailSender::finished);
    form->btnSendClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->SuccessList()->count() > 0; }, 60000));
    form->btnStopClick();
    ASSERT_TRUE(finished.wait(10000));
    const int sent = form->SuccessList()->count(), notSent = form->NotSentList()->count();
    EXPECT_EQ(sent + form->FailureList()->count() + notSent, 45);
    // The bound comes to 45 - sent. With 20 sent, at least 25 must be unsent, and as the three
    // lists add up to 45, this holds only when there are no failures.
    EXPECT_GE(notSent, 25 - sent + 20);  // the queue at least, and whatever ran
    // A transfer cut off by Stop may have reached the server already, so the server can hold more
    // messages than the form counts as sent.
    EXPECT_LE(sent, server.Messages().size());
    // Equality with the full list shows that each address ends up in exactly one of these two
    // lists.
    QStringList all = Lines(form->SuccessList()) + Lines(form->NotSentList());
    all.sort();
    QStringList everyone;
    for (int i = 1; i <= 45; ++i)
        everyone << Address(i);
    EXPECT_EQ(all, everyone);
    EXPECT_TRUE(prompter.LastText().contains(u"미발송: %1명"_s.arg(notSent))) << prompter.LastText().toStdString();
    EXPECT_TRUE(form->SendButton()->isEnabled());
}

TEST_F(EmailFormTest, MissingSettingsOrAttachmentsStopBeforeAnyConnection)
{
    SmtpTestServer server;
    ASSERT_TRUE(server.IsRunning());
    AddCustomers(3);
    const QString missing = home.File(u"없는 첨부.pdf"_s);
    // Each case spoils one setting of an otherwise working form and names the message expected. A
    // sender address of one space counts as missing, and port 99999 is refused as it lies above
    // 65535.
    struct Case {
        std::function<void(TFrmEmail&)> change;
        QString message;
    };
    const Case cases[] = {
        {[](TFrmEmail& f) { f.ServerEdit()->clear(); }, u"SMTP 계정을 입력하세요."_s},
        {[](TFrmEmail& f) { f.PasswordEdit()->clear(); }, u"SMTP 계정을 입력하세요."_s},
        {[](TFrmEmail& f) { f.SenderAddressEdit()->setText(u" "_s); }, u"보내는 사람 메일 정보를 입력하세요."_s},
        {[&](TFrmEmail& f) { f.AttachmentList()->setPlainText(missing); },
         u"첨부 파일을 찾을 수 없습니다.\n\n"_s + missing},
        {[](TFrmEmail& f) { f.ServerEdit()->setText(u"mail.shop.kr:99999"_s); },
         u"SMTP 계정이 올바르지 않습니다.\n\n서버 이름 또는 서버 이름:포트 번호로 입력하세요."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        auto form = OpenForm(server);
        c.change(*form);
        form->btnSendClick();
        EXPECT_EQ(prompter.LastText(), c.message);
        EXPECT_FALSE(form->Sender().IsRunning());
        EXPECT_TRUE(form->SendButton()->isEnabled());
    }
    // Gives a connection started by mistake time to reach the server before the total is read.
    QTest::qWait(200);
    EXPECT_EQ(server.Stats().value(u"total"_s).toInt(), 0);
}

TEST_F(EmailFormTest, SettingsComeFromTheIniAndGoBackWithoutThePassword)
{
    // The form reads its settings while it is built, so the file has to exist before that. Keys 0
    // to 3 are server, user, sender name and sender address.
    WriteFileBytes(home.File(u"Velmira.ini"_s),
                   "[SMTP]\r\n0=mail.shop.kr\r\n1=shop\r\n2=벨미라\r\n3=shop@example.com\r\n");
    {
        TFrmEmail form(Everyone());
        EXPECT_EQ(form.ServerEdit()->text(), u"mail.shop.kr"_s);
        EXPECT_EQ(form.UserEdit()->text(), u"shop"_s);
        EXPECT_EQ(form.SenderNameEdit()->text(), u"벨미라"_s);
        EXPECT_EQ(form.SenderAddressEdit()->text(), u"shop@example.com"_s);
        EXPECT_TRUE(form.PasswordEdit()->text().isEmpty());
        form.ServerEdit()->setText(u"smtp.shop.kr:587"_s);
        form.PasswordEdit()->setText(u"secret-typed"_s);
        // Closing writes the settings back; the block then ends the form before the file is read.
        form.btnCloseClick();
    }
    const QByteArray ini = ReadFileBytes(home.File(u"Velmira.ini"_s));
    EXPECT_TRUE(ini.contains("0=smtp.shop.kr:587")) << ini.constData();
    EXPECT_FALSE(ini.contains("secret-typed"));
}
