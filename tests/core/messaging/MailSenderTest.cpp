/*
 * Runs the mail sender against a test SMTP server that can hold back its replies, and checks
 * parallel transfers, stopping, and time-outs with retries. A Record listens to the sender's
 * signals, gathers the outcome of each address and counts signals that arrive on the wrong thread.
 * The tests start a run, let the event loop turn until finished is emitted, and then compare the
 * record with the server's own statistics. Record and spy must be attached before Start so that
 * nothing is missed.
 */
#include "core/messaging/MailSender.h"

#include "support/core/SmtpTestServer.h"

#include <QDeadlineTimer>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// The two-digit padding, c01 to c45, makes text order equal number order, so the list can be
// compared directly with sorted results. This holds up to 99 addresses.
QStringList Addresses(int n)
{
    QStringList list;
    for (int i = 1; i <= n; ++i)
        list << u"c%1@example.com"_s.arg(i, 2, 10, QChar(u'0'));
    return list;
}

SmtpAccount AccountFor(const SmtpTestServer& server)
{
    SmtpAccount a;
    a.endpoint = SmtpEndpoint::Parse(server.Address());
    a.user = server.Settings().user;
    a.password = server.Settings().password;
    // The test server's certificate authority file goes along with the account, next to the login
    // data taken from the same server.
    a.caFile = server.CaFile();
    return a;
}

MailMessage Message()
{
    const MailContent content{u"벨미라 미용실"_s,
                              u"shop@example.com"_s,
                              u"12월 이벤트 안내"_s,
                              true,
                              u"<p>안녕하세요</p>"_s.repeated(50),
                              {}};
    return MailMessage::Build(content, QDateTime(QDate(2026, 12, 1), QTime(10, 0)));
}

bool WaitUntil(const std::function<bool()>& condition, int ms = 60000)
{
    const QDeadlineTimer deadline(ms);
    // The condition is tested before the deadline, so one that already holds returns at once.
    // qWait keeps the event loop running, which signals queued from other threads need in order to
    // arrive.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

// Everything the sender reported, and whether any of it came from a thread
// other than the one that started the run (a form's handlers must only ever
// run on the user-interface thread).
struct Record {
    // The lambdas are connected without a context object, so Qt runs them directly on the emitting
    // thread. That is what lets check notice a wrong thread; with a receiver object Qt would move
    // the call to the receiver's thread and hide it.
    explicit Record(MailSender& s)
    {
        const auto check = [this] { offThread += QThread::currentThread() != home; };
        QObject::connect(&s, &MailSender::slotAddress, [=](int, const QString&) { check(); });
        QObject::connect(&s, &MailSender::slotStatus, [=, this](int, const QString& status) {
            check();
            // Retries are recognised by this status text, so it has to match the sender's wording
            // exactly.
            resends += status == u"Normal Resending"_s;
        });
        QObject::connect(&s, &MailSender::slotNote, [=](int, const QString&) { check(); });
        QObject::connect(&s, &MailSender::protocolMessage, [=](int, const QString&) { check(); });
        QObject::connect(&s, &MailSender::delivered, [=, this](const QString& a) {
            check();
            delivered << a;
        });
        QObject::connect(&s, &MailSender::failed, [=, this](const QString& a, int code, const QString&) {
            check();
            failed << u"%1 %2"_s.arg(a).arg(code);
        });
        QObject::connect(&s, &MailSender::notSent, [=, this](const QString& a) {
            check();
            notSent << a;
        });
    }
    // Set before the constructor body makes its connections, although it is declared below it. A
    // Record must therefore be created on the thread that starts the run.
    QThread* home = QThread::currentThread();
    int offThread = 0;
    int resends = 0;
    QStringList delivered, failed, notSent;
};

// Takes the list by value and sorts the copy; parallel transfers finish in no fixed order.
QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

}  // namespace

TEST(MailSenderTest, TwentyTransfersWaitForTheServerAtTheSameTimeAndNeverMore)
{
    SmtpTestServer::Options o;
    // Holding each reply for 300 ms makes the transfers overlap long enough for the server to
    // count them side by side.
    o.delayMs = 300;
    SmtpTestServer server(o);
    ASSERT_TRUE(server.IsRunning());
    MailSender sender;
    Record record(sender);
    QSignalSpy finished(&sender, &MailSender::finished);
    // 45 addresses are more than two full rounds of 20, so connections have to be filled again
    // while the limit holds.
    sender.Start(AccountFor(server), Message(), u"shop@example.com"_s, Addresses(45));
    ASSERT_TRUE(finished.wait(120000));

    EXPECT_EQ(Sorted(record.delivered), Addresses(45)) << record.failed.join(u'\n').toStdString();
    EXPECT_EQ(sender.DeliveredCount(), 45);
    EXPECT_EQ(record.offThread, 0);
    const QJsonObject stats = server.Stats();
    EXPECT_EQ(stats.value(u"max"_s).toInt(), 20);
    // The server held every reply to a message back: only a sender whose
    // transfers really wait side by side has more than one message open there.
    EXPECT_GT(stats.value(u"data_max"_s).toInt(), 1);
    EXPECT_LE(stats.value(u"data_max"_s).toInt(), 20);
    EXPECT_EQ(server.Messages().size(), 45);
    // Once the run is over, no slot may still show the progress of its last message.
    for (int slot = 0; slot < sender.SlotCount(); ++slot)
        EXPECT_EQ(sender.Progress(slot), 0);
}

TEST(MailSenderTest, StopCutsOffTransfersThatWaitForTheServersLastReply)
{
    SmtpTestServer::Options o;
    o.delayMs = 90000;  // the server would answer long after this test
    SmtpTestServer server(o);
    ASSERT_TRUE(server.IsRunning());
    SmtpAccount account = AccountFor(server);
    // Two connections for five addresses leave two messages in transit and three not yet started
    // when Stop is called.
    account.connections = 2;
    auto sender = std::make_unique<MailSender>();
    Record record(*sender);
    QSignalSpy finished(sender.get(), &MailSender::finished);
    sender->Start(account, Message(), u"shop@example.com"_s, Addresses(5));
    // Both messages are wholly sent and the server sits on its replies.
    ASSERT_TRUE(WaitUntil([&] { return server.Stats().value(u"data_open"_s).toInt() == 2; }));
    // Progress counts the bytes sent, so it reaches 100 although the server has not confirmed the
    // message.
    EXPECT_EQ(sender->Progress(0), 100);
    EXPECT_EQ(sender->Progress(1), 100);

    sender->Stop();
    // The sender stops counting as running at once; finished follows later through the event loop.
    EXPECT_FALSE(sender->IsRunning());
    ASSERT_TRUE(finished.wait(10000));
    sender.reset();  // the worker threads are gone with it

    // The two messages in transit count as not sent, like the three that never started, because no
    // reply confirmed them.
    EXPECT_EQ(Sorted(record.notSent), Addresses(5));
    EXPECT_TRUE(record.delivered.isEmpty());
    EXPECT_TRUE(record.failed.isEmpty());
    EXPECT_EQ(record.offThread, 0);
    // Nothing waited for the held-back replies.
    EXPECT_TRUE(server.Messages().isEmpty());
}

TEST(MailSenderTest, AReplyThatNeverComesRunsIntoTheTimeOutAndIsRetried)
{
    SmtpTestServer::Options o;
    o.delayMs = 90000;
    SmtpTestServer server(o);
    ASSERT_TRUE(server.IsRunning());
    SmtpAccount account = AccountFor(server);
    // Two seconds are far below the 90 the server waits, so each try ends in the time-out. The 120
    // second wait for finished has to cover all of them.
    account.timeoutSeconds = 2;
    MailSender sender;
    Record record(sender);
    QSignalSpy finished(&sender, &MailSender::finished);
    sender.Start(account, Message(), u"shop@example.com"_s, Addresses(1));
    ASSERT_TRUE(finished.wait(120000));
    // The address is reported as failed once, after the last retry, and not once per try.
    EXPECT_EQ(record.failed, QStringList{u"c01@example.com 28"_s});  // libcurl's "timeout reached"
    EXPECT_EQ(record.resends, MailSender::TransportRetries);
    EXPECT_EQ(record.offThread, 0);
}
