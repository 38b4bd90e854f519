/*
 * Runs an XroshotSession over a real HttpMessageGateway against a gateway simulator in a child
 * process, so the requests, timeouts and retries under test go through real HTTP. SetUp starts a
 * fresh simulator for each test, and Make builds the gateway and session on its endpoint. The
 * session's signals fill fixture fields, and Login and Send spin the event loop until the matching
 * field is set. Tests then compare what the session reports (log, alerts, counts, failures) with
 * what the simulator saw through its control commands and request log. Simulator state carries
 * over when a test calls Make again, so looping tests compare before and after values.
 */
#include "support/core/GatewaySimProcess.h"
#include "support/core/QStringPrinter.h"

#include "core/common/Clock.h"
#include "core/messaging/HttpMessageGateway.h"
#include "core/messaging/MessagingSettings.h"
#include "core/messaging/XroshotBatchBuilder.h"
#include "core/messaging/XroshotSession.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Kept in one place because the login test searches both the session's log and the simulator's
// request log for this exact text.
constexpr auto Password = "s3cret-Pw!";

class XroshotSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixed time makes time-dependent results exact: the voice test expects a send time
        // counted from 10:00, and a reservation for 9:50 is in the past.
        Clock::Fix(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
        // Both accounts can log in to the service, but they differ in paymentMethod: the session
        // lets "shop" (23) send and refuses "nobill" (10).
        const QJsonArray accounts{
            QJsonObject{{u"id"_s, u"shop"_s},
                        {u"password"_s, QString::fromLatin1(Password)},
                        {u"accountState"_s, 2},
                        {u"paymentMethod"_s, 23},
                        {u"balance"_s, 100000},
                        {u"serviceNumber"_s, u"0700001234"_s},
                        {u"senderName"_s, u"우리 미용실"_s},
                        {u"mobile"_s, u"01099998888"_s}},
            QJsonObject{{u"id"_s, u"nobill"_s},
                        {u"password"_s, u"pw"_s},
                        {u"accountState"_s, 2},
                        {u"paymentMethod"_s, 10},
                        {u"balance"_s, 5000},
                        {u"serviceNumber"_s, u"0700009999"_s}},
        };
        // The simulator charges the same 20 won per text that Make puts into textPrice, so the
        // balances expected by the tests agree on both sides.
        sim = std::make_unique<GatewaySimProcess>(accounts, QStringList{u"--text-price"_s, u"20"_s});
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // simulator. TearDown still runs, and resetting empty pointers is harmless.
        ASSERT_TRUE(sim->Started()) << sim->Error();
        Make(sim->Endpoint());
    }
    void TearDown() override
    {
        // The session was built on a reference to the gateway, so it goes first.
        session.reset();
        gateway.reset();
        // The fixed time is not held by the fixture and has to be cleared here, or it would stay
        // in force after the test.
        Clock::Fix(std::nullopt);
    }

    // Replaces the gateway and session but leaves the simulator, its balances and its counters
    // alone. The change callback runs before either object is built, so both see the altered
    // settings. The lists alerts and questions are not emptied here; tests that call this in a
    // loop clear them where it matters.
    void Make(const QString& endpoint, const std::function<void(MessagingSettings&)>& change = {}, int pauseMs = 10)
    {
        // The old session must be gone before the assignment to gateway below destroys the object
        // it refers to.
        session.reset();
        MessagingSettings s;
        s.endpoint = endpoint;
        s.serverName = u"xroshot"_s;
        s.domain = u"xroshot.test"_s;
        s.agentId = u"123456789012"_s;
        s.partnerCode = u"12345678"_s;
        s.webBase = QString(endpoint).replace(u"/gateway"_s, u""_s);
        // Far below the 10 s that Login waits, so a request that hangs times out while the helper
        // is still waiting.
        s.timeoutMs = 1500;
        s.reportPollMs = 100;
        s.textPrice = Won(20);
        s.voicePrice = Won(50);
        if (change)
            change(s);
        gateway = std::make_unique<HttpMessageGateway>(s);
        XroshotSessionConfig c = XroshotSessionConfig::From(s);
        c.timeServer = u"127.0.0.1:9"_s;  // nothing answers: the send goes on with the clock as it is
        c.timeSyncTimeoutMs = 50;
        c.pauseMs = pauseMs;
        session = std::make_unique<XroshotSession>(*gateway, c);
        // The lambdas capture the fixture, which is sound because TearDown destroys the session,
        // and with it these connections, before the fixture goes. A new session needs them all
        // again, which is why they are made here.
        QObject::connect(session.get(), &XroshotSession::logLine, [this](const QString& l) { log << l; });
        // Tests compare the whole log with a few lines. The refused logins, for instance, expect
        // one line after the second try as well, which holds because the log is emptied in
        // between.
        QObject::connect(session.get(), &XroshotSession::logCleared, [this] { log.clear(); });
        QObject::connect(session.get(), &XroshotSession::alert, [this](const QString& a) { alerts << a; });
        QObject::connect(session.get(), &XroshotSession::loginFinished, [this](bool ok) { loggedIn = ok; });
        QObject::connect(session.get(), &XroshotSession::sendFinished, [this](bool c) { complete = c; });
        // The answer is given at once from answerYes, which is false unless a test sets it, so a
        // send above the balance is declined by default.
        session->SetBalanceQuestion([this](const QString& q) {
            questions << q;
            return answerYes;
        });
    }

    // Returns the session's own verdict. A login that does not finish within 10 s adds a test
    // failure and also returns false, so a test expecting a refusal cannot pass by timing out.
    bool Login(const QString& id, const QString& password)
    {
        // Cleared before the call, so a result left from an earlier login is not taken for this
        // one.
        loggedIn.reset();
        session->Login(id, password);
        if (!QTest::qWaitFor([&] { return loggedIn.has_value(); }, 10000))
            ADD_FAILURE() << "login did not finish";
        return loggedIn.value_or(false);
    }

    // Numbers are 010 plus eight zero-padded digits, while names count from 1. With firstNumber 0,
    // the row at i = 100 is 고객101 with 01000000100, so the number ends one lower than the name.
    static QList<XroshotRow> People(int n, int firstNumber = 0)
    {
        QList<XroshotRow> rows;
        for (int i = 0; i < n; ++i)
            rows.append(
                {i + 1, true, u"고객%1"_s.arg(i + 1), u"010%1"_s.arg(firstNumber + i, 8, 10, QChar(u'0')), u""_s});
        return rows;
    }
    // A plain text to be sent at once: no reservation and no answer buttons.
    static XroshotMessage Text(const QString& text = u"12월 이벤트 안내"_s)
    {
        return {XroshotKind::Text, u"안내"_s, u"0212345678"_s, text, std::nullopt, 0};
    }
    // Sends and waits for the end of the send.
    void Send(const XroshotMessage& message, const QList<XroshotRow>& rows)
    {
        complete.reset();
        // The batches are built for the message's own kind, since the number used for a person can
        // depend on it: the voice test has a row without a mobile number.
        session->Send(message, XroshotBatchBuilder::Build(rows, message.kind));
        if (!QTest::qWaitFor([&] { return complete.has_value(); }, 60000))
            ADD_FAILURE() << "send did not finish";
    }
    // Waits until every accepted person has a delivery report.
    void WaitForReports()
    {
        // The failed count includes people whose batch was never accepted, for whom no report
        // comes, so notSent is taken off. With 150 sent and 100 not sent, the sum starts at 0 +
        // 100 - 100 = 0 and reaches 150 when the last report is in.
        const auto all = [&] {
            const XroshotCounts& c = session->Counts();
            return c.success + c.failed - c.notSent >= c.sent;
        };
        EXPECT_TRUE(QTest::qWaitFor(all, 10000));
    }
    QString ReadLog() const
    {
        QFile file(sim->LogPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // The submit requests in the simulator's log, in order.
    QList<QJsonObject> SubmitBodies()
    {
        QList<QJsonObject> bodies;
        for (const QString& line : ReadLog().split(u'\n')) {
            // The searched text is 17 characters long with both its spaces, so the JSON body
            // starts at at + 17.
            const qsizetype at = line.indexOf(u" /gateway/submit "_s);
            if (at >= 0)
                bodies << QJsonDocument::fromJson(line.mid(at + 17).toUtf8()).object();
        }
        return bodies;
    }
    // Counts requests received, including ones the service refused, since this simulator started.
    int Submits() { return sim->Control(u"state"_s).value(u"requests"_s).toObject().value(u"submit"_s).toInt(); }

    // Members are destroyed in reverse order, so session, gateway and simulator would go in the
    // right order even without TearDown.
    std::unique_ptr<GatewaySimProcess> sim;
    std::unique_ptr<HttpMessageGateway> gateway;
    std::unique_ptr<XroshotSession> session;
    QStringList log, alerts, questions;
    // Empty means that the signal has not come yet, which the waits must tell apart from a false
    // result.
    std::optional<bool> loggedIn, complete;
    bool answerYes = false;
};

TEST_F(XroshotSessionTest, LoginLogsTheAccountAndAllowsSendingWithoutEverShowingThePassword)
{
    EXPECT_TRUE(Login(u"shop"_s, QString::fromLatin1(Password)));
    EXPECT_EQ(
        log, (QStringList{u"로그인   : XROSHOT RESULT : 성공"_s, u"  크로샷번호   = 0700001234"_s,
                          u"  발송용이름   = 우리 미용실"_s, u"  핸드폰번호   = 01099998888"_s,
                          u"  크로샷번호   = 0700001234"_s, u"  결제방법      = 23"_s, u"  현재잔액      = 100000"_s}));
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u" | "_s);
    EXPECT_TRUE(session->IsConnected());
    EXPECT_TRUE(session->CanSend(XroshotKind::Text));
    EXPECT_TRUE(session->CanSend(XroshotKind::Voice));
    EXPECT_EQ(session->Balance(), 100000);

    session->Close();
    // Unbinding happens through the event loop after Close, so the simulator is polled until it
    // holds no binding.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sim->Control(u"state"_s).value(u"bindings"_s).toInt() == 0; }, 5000));
    EXPECT_FALSE(session->IsConnected());
    // Searched after Close, so that the lines of the whole session, unbinding included, are
    // covered.
    EXPECT_FALSE(log.join(u'\n').contains(QString::fromLatin1(Password)));
    EXPECT_FALSE(ReadLog().contains(QString::fromLatin1(Password)));
}

TEST_F(XroshotSessionTest, RefusedLoginsAreOnlyInTheLog)
{
    struct Case {
        QString id, password, line;
    };
    const Case cases[] = {
        {u"shop"_s, u"wrong"_s, u"로그인   : XROSHOT RESULT : 잘못된 비밀번호(BIND)"_s},
        {u"nobody"_s, u"pw"_s, u"로그인   : XROSHOT RESULT : 등록안된 ID(BIND)"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        alerts.clear();
        EXPECT_FALSE(Login(c.id, c.password));
        EXPECT_EQ(log, QStringList{c.line});
        EXPECT_TRUE(alerts.isEmpty());
        EXPECT_FALSE(session->IsConnected());
        EXPECT_FALSE(session->CanSend(XroshotKind::Text));
    }
}

TEST_F(XroshotSessionTest, UnusableSettingsAreShownAtLoginWithoutContactingTheService)
{
    // Five digits in place of the twelve that Make sets.
    Make(sim->Endpoint(), [](MessagingSettings& s) { s.agentId = u"12345"_s; });
    EXPECT_FALSE(Login(u"shop"_s, QString::fromLatin1(Password)));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts[0].contains(u"AgentId"_s)) << alerts[0];
    EXPECT_EQ(sim->Control(u"state"_s).value(u"requests"_s).toObject().value(u"bind"_s).toInt(), 0);
}

TEST_F(XroshotSessionTest, AFailedAccountReadAfterBindingRepeatsTheLoginLine)
{
    // Binding is answered normally and only the account read hangs, which leaves the session bound
    // but without account data. That is why the login fails while IsConnected stays true.
    sim->Control(u"lose"_s, {{u"mode"_s, u"hang"_s}, {u"operation"_s, u"user_info"_s}});
    EXPECT_FALSE(Login(u"shop"_s, QString::fromLatin1(Password)));
    EXPECT_EQ(log, QStringList(2, u"로그인   : XROSHOT RESULT : 성공"_s));
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_TRUE(session->IsConnected());  // bound: closing unbinds
    EXPECT_FALSE(session->CanSend(XroshotKind::Text));
}

TEST_F(XroshotSessionTest, AnAccountNotBilledWithThePhoneBillCannotSend)
{
    EXPECT_FALSE(Login(u"nobill"_s, u"pw"_s));
    EXPECT_EQ(alerts, QStringList{u"전화요금 합산 청구 등록 후 이용하세요"_s});
    EXPECT_TRUE(log.contains(u"  결제방법      = 10"_s));
    EXPECT_FALSE(session->CanSend(XroshotKind::Text));
    EXPECT_FALSE(session->CanSend(XroshotKind::Voice));
    // The refused send must still emit sendFinished, or the helper reports a failure.
    Send(Text(), People(3));
    EXPECT_EQ(Submits(), 0);
}

TEST_F(XroshotSessionTest, AServiceThatIsDownIsAConnectionError)
{
    // Copied first, because the next line destroys the simulator and frees its port.
    const QString endpoint = sim->Endpoint();
    sim.reset();
    Make(endpoint);
    EXPECT_FALSE(Login(u"shop"_s, QString::fromLatin1(Password)));
    EXPECT_EQ(log, QStringList{u"로그인 : FUNCTION CALL : Xroshot 접속 에러"_s});
    EXPECT_EQ(alerts, QStringList{u"FUNCTION CALL : Xroshot 접속 에러"_s});
    EXPECT_FALSE(session->IsConnected());
}

// The 250 people make batches of 100, 100 and 50. Three failures of batch 2 leave the fourth try
// to succeed; four use up its tries, so 150 people are sent and 100 are not.
TEST_F(XroshotSessionTest, ABatchIsTriedFourTimesThenSkippedAndTheNextStillGoes)
{
    struct Case {
        int failures;
        bool batch2Sent;
    };
    for (const Case c : {Case{3, true}, Case{4, false}}) {
        SCOPED_TRACE(c.failures);
        Make(sim->Endpoint());
        alerts.clear();
        ASSERT_TRUE(Login(u"shop"_s, QString::fromLatin1(Password)));
        // Read in each round, since the first one has already spent 250 * 20 = 5000 won of the
        // same simulated account.
        const qint64 before = session->Balance();
        sim->Control(u"fail-batch"_s, {{u"batch"_s, 2}, {u"times"_s, c.failures}, {u"code"_s, 3}});
        const int acceptedBefore = sim->Control(u"state"_s).value(u"acceptedBatches"_s).toInt();

        Send(Text(), People(250));
        WaitForReports();

        const int accepted = sim->Control(u"state"_s).value(u"acceptedBatches"_s).toInt() - acceptedBefore;
        // One line is logged per failed try, so the count equals the failures whether or not the
        // batch gets through in the end.
        EXPECT_EQ(log.count(u"발송 [2] : FUNCTION CALL : 크로샷 데이타 전송 에러"_s), c.failures);
        const XroshotCounts& counts = session->Counts();
        if (c.batch2Sent) {
            EXPECT_EQ(accepted, 3);
            EXPECT_TRUE(*complete);
            EXPECT_EQ(alerts.last(), u"전송요청을 완료하였습니다...."_s);
            EXPECT_EQ(counts.sent, 250);
            EXPECT_EQ(counts.success, 250);
            EXPECT_EQ(counts.failed, 0);
            EXPECT_TRUE(session->Failures().isEmpty());
        } else {
            EXPECT_EQ(accepted, 2);  // batch 3 still went
            EXPECT_FALSE(*complete);
            EXPECT_EQ(counts.sent, 150);
            EXPECT_EQ(counts.success, 150);
            EXPECT_EQ(counts.failed, 100);
            EXPECT_EQ(counts.notSent, 100);
            EXPECT_EQ(alerts.last(), XroshotSession::PartialMessage(counts));
            EXPECT_TRUE(alerts.last().contains(u"150"_s));
            // Batch 2 held people 101 to 200, each listed with the reason.
            ASSERT_EQ(session->Failures().size(), 100);
            EXPECT_EQ(session->Failures().first(), u"고객101 01000000100 : FUNCTION CALL : 크로샷 데이타 전송 에러"_s);
            EXPECT_EQ(session->Failures().last(), u"고객200 01000000199 : FUNCTION CALL : 크로샷 데이타 전송 에러"_s);
        }
        // A new login is needed for another text send; the balance is read again.
        EXPECT_FALSE(session->CanSend(XroshotKind::Text));
        // The finished text send blocks further texts but not voice, which the late reports test
        // relies on to send both in one login.
        EXPECT_TRUE(session->CanSend(XroshotKind::Voice));
        // The balance is read again after the send, so it is waited for. A drop of 20 * 150 = 3000
        // shows that the skipped batch cost nothing.
        EXPECT_TRUE(QTest::qWaitFor([&] { return session->Balance() == before - 20 * counts.sent; }, 5000));
        session->Close();
    }
}

TEST_F(XroshotSessionTest, DeliveryReportsAreLoggedAndCountedPerRecipient)
{
    ASSERT_TRUE(Login(u"shop"_s, QString::fromLatin1(Password)));
    // This is the number of the second person, 고객2.
    sim->Control(u"fail-numbers"_s, {{u"numbers"_s, QJsonArray{u"01000000001"_s}}, {u"code"_s, 6}});
    Send(Text(), People(3));
    WaitForReports();
    EXPECT_TRUE(*complete);
    const XroshotCounts& counts = session->Counts();
    EXPECT_EQ(counts.sent, 3);
    EXPECT_EQ(counts.success, 2);
    EXPECT_EQ(counts.failed, 1);
    EXPECT_EQ(session->Failures(),
              QStringList{u"고객2 01000000001 : XROSHOT RESULT : 데이타 오류 혹은 일반적인 실패"_s});
    EXPECT_EQ(log.count(u"전송결과 : XROSHOT RESULT : 성공"_s), 2);
    EXPECT_EQ(log.count(u"전송결과 : XROSHOT RESULT : 데이타 오류 혹은 일반적인 실패"_s), 1);
    // The charge line belongs to the two delivered messages; the failed one has none.
    EXPECT_EQ(log.count(u"  요금        = 20"_s), 2);
    const qsizetype first = log.indexOf(u"전송결과 : XROSHOT RESULT : 성공"_s);
    ASSERT_GE(first, 0);
    // value() gives an empty string past the end, so a log that is too short fails the check
    // instead of stopping the program.
    EXPECT_TRUE(log.value(first + 1).startsWith(u"  발송회차    = "_s));
    EXPECT_EQ(log.value(first + 2), u"  요금        = 20"_s);
}

// Text, then voice in the same login, both sent before the first report
// poll: the text send's reports (all failed) arrive during or after the voice
// send, for batch 1 places 1 to 3 just like the voice send's own. They are
// logged, but count for nobody of the voice send.
TEST_F(XroshotSessionTest, LateReportsOfAnEarlierSendCountForNobodyOfTheCurrentOne)
{
    // With the usual 100 ms, reports of the text send could be fetched before the voice send
    // begins.
    Make(sim->Endpoint(), [](MessagingSettings& s) { s.reportPollMs = 3000; });
    // Connected after the session: it has handled a report when the spy sees it.
    QSignalSpy reports(gateway.get(), &MessageGateway::deliveryReport);
    ASSERT_TRUE(Login(u"shop"_s, QString::fromLatin1(Password)));
    const QList<XroshotRow> people = People(3);
    sim->Control(u"fail-numbers"_s,
                 {{u"numbers"_s, QJsonArray{u"01000000000"_s, u"01000000001"_s, u"01000000002"_s}}, {u"code"_s, 6}});
    Send(Text(), people);
    ASSERT_TRUE(*complete);
    // The empty list replaces the three numbers, so the voice messages to the same people succeed.
    sim->Control(u"fail-numbers"_s, {{u"numbers"_s, QJsonArray{}}});
    Send({XroshotKind::Voice, u"안내"_s, u"0212345678"_s, u"내일 예약입니다"_s, std::nullopt, 0}, people);
    ASSERT_TRUE(*complete);

    // Three text and three voice reports. WaitForReports would not do, as it looks at the current
    // send's counts and could return before the late ones arrive.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() == 6; }, 10000)) << reports.size();
    const XroshotCounts& counts = session->Counts();
    EXPECT_EQ(counts.sent, 3);
    EXPECT_EQ(counts.success, 3);
    EXPECT_EQ(counts.failed, 0);
    EXPECT_TRUE(session->Failures().isEmpty()) << session->Failures().join(u" | "_s);
}

// Repeated messages would show in the simulator's own figures, so its report total and the account
// balance are checked: 5 people must cost 5 * 20 = 100 won, while a double send would cost 200.
TEST_F(XroshotSessionTest, ALostAnswerIsAskedAgainAndNobodyGetsTwoMessages)
{
    // "hang": no answer until the gateway gives up, so the session itself
    // asks again; "close": the connection drops after the batch was taken.
    for (const QString& mode : {u"hang"_s, u"close"_s}) {
        SCOPED_TRACE(mode.toStdString());
        Make(sim->Endpoint());
        ASSERT_TRUE(Login(u"shop"_s, QString::fromLatin1(Password)));
        const qint64 balance = sim->Balance(u"shop"_s);
        const int reports = sim->Control(u"state"_s).value(u"reports"_s).toInt();
        sim->Control(u"lose"_s, {{u"mode"_s, mode}, {u"operation"_s, u"submit"_s}});
        Send(Text(), People(5));
        WaitForReports();
        EXPECT_TRUE(*complete);
        if (mode == u"hang"_s) {
            EXPECT_EQ(log.filter(u"발송 [1] : FUNCTION CALL : Xroshot 응답 없음"_s).size(), 1);
        }
        EXPECT_EQ(sim->Control(u"state"_s).value(u"reports"_s).toInt() - reports, 5);  // one message each
        EXPECT_EQ(sim->Balance(u"shop"_s), balance - 5 * 20);
        EXPECT_EQ(session->Counts().success, 5);
        session->Close();
    }
}

TEST_F(XroshotSessionTest, ASendCostingMoreThanTheBalanceAsksFirst)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        Make(sim->Endpoint());
        questions.clear();
        answerYes = yes;
        // Set before the login, because that is when the session reads the balance. Five texts
        // cost 100 won against these 50.
        sim->Control(u"balance"_s, {{u"id"_s, u"shop"_s}, {u"balance"_s, 50}});
        ASSERT_TRUE(Login(u"shop"_s, QString::fromLatin1(Password)));
        // The simulator keeps counting across both rounds, so the check uses the difference.
        const int submitsBefore = Submits();
        Send(Text(), People(5));
        ASSERT_EQ(questions.size(), 1);
        EXPECT_EQ(questions[0], XroshotSession::BalanceQuestion(100, 50));
        EXPECT_TRUE(questions[0].contains(u"100원"_s) && questions[0].contains(u"50원"_s)) << questions[0];
        // No: nothing goes out; yes: the service itself refuses (balance too low).
        EXPECT_EQ(Submits() - submitsBefore, yes ? XroshotSession::TriesPerBatch : 0);
        if (yes) {
            EXPECT_EQ(log.count(u"발송 [1] : XROSHOT RESULT : 크로샷 머니 부족"_s), XroshotSession::TriesPerBatch);
        }
        session->Close();
    }
}

TEST_F(XroshotSessionTest, AVoiceSendCarriesItsAnswerButtonsAndCostsTheVoicePrice)
{
    answerYes = true;
    // 90 lies between the price of two texts (40) and two voice messages (100), so a question
    // appears only if the voice price is used.
    sim->Control(u"balance"_s, {{u"id"_s, u"shop"_s}, {u"balance"_s, 90}});
    ASSERT_TRUE(Login(u"shop"_s, QString::fromLatin1(Password)));
    const XroshotMessage voice{XroshotKind::Voice,   u"예약 안내"_s, u"0212345678"_s,
                               u"내일 예약입니다"_s, std::nullopt,   3};
    // The first person has no mobile number and is reached on the other one; the second has just a
    // mobile number.
    const QList<XroshotRow> rows{{1, true, u"가"_s, u""_s, u"0311234567"_s},
                                 {2, true, u"나"_s, u"01012345678"_s, u""_s}};
    Send(voice, rows);
    // Two voice messages cost 100 won against 90 (two texts would be 40).
    EXPECT_EQ(questions, QStringList{XroshotSession::BalanceQuestion(100, 90)});
    // The service refuses this send for lack of balance, but the request is logged all the same,
    // and its body is what is checked. Without answerYes nothing would have been submitted.
    const QList<QJsonObject> bodies = SubmitBodies();
    ASSERT_FALSE(bodies.isEmpty());
    const QJsonObject& b = bodies.first();
    EXPECT_EQ(b.value(u"kind"_s).toInt(), 2);
    EXPECT_EQ(b.value(u"answerCount"_s).toInt(), 3);
    EXPECT_EQ(b.value(u"batchNumber"_s).toInt(), 1);
    EXPECT_EQ(b.value(u"recipientCount"_s).toInt(), 2);
    EXPECT_EQ(b.value(u"recipients"_s).toString(), u"가:0311234567;나:01012345678;"_s);
    EXPECT_EQ(b.value(u"sendTime"_s).toString(), u"20261215100419"_s);  // 10:00:00 + 259.2 s
    EXPECT_EQ(b.value(u"subject"_s).toString(), u"예약 안내"_s);
    EXPECT_EQ(b.value(u"callBack"_s).toString(), u"0212345678"_s);
    EXPECT_EQ(b.value(u"message"_s).toString(), u"내일 예약입니다"_s);
}

TEST_F(XroshotSessionTest, EveryAcceptedBatchIsFollowedByThePause)
{
    EXPECT_EQ(XroshotSessionConfig::From(MessagingSettings{}).pauseMs, 2000);  // what the form gets
    Make(sim->Endpoint(), {}, 250);
    QList<int> progress;
    QObject::connect(session.get(), &XroshotSession::progress, [&](int n, int) { progress << n; });
    ASSERT_TRUE(Login(u"shop"_s, QString::fromLatin1(Password)));
    QElapsedTimer elapsed;
    elapsed.start();
    Send(Text(), People(250));
    // Three batches give three pauses, so the last batch is followed by one too: at least 750 ms.
    EXPECT_GE(elapsed.elapsed(), 3 * 250);
    // Progress starts at 0 before the first batch and then goes up once for each of the three.
    EXPECT_EQ(progress, (QList<int>{0, 1, 2, 3}));
    EXPECT_TRUE(*complete);
}

TEST_F(XroshotSessionTest, RefusedSendsSubmitNothing)
{
    ASSERT_TRUE(Login(u"shop"_s, QString::fromLatin1(Password)));
    XroshotMessage past = Text();
    // Ten minutes before the fixed time of 10:00.
    past.reserved = XroshotReservation{QDate(2026, 12, 15), 9, 50};
    // At two bytes per Hangul syllable, as in the Korean double-byte encodings, 41 syllables make
    // 82 bytes, just above the limit of 80.
    XroshotMessage tooLong = Text(QString(41, QChar(0xD55C)));
    struct Case {
        XroshotMessage message;
        QList<XroshotRow> rows;
        QString alert;
    };
    const Case cases[] = {
        {past, People(3), u"예약시간을 과거시간으로 지정하셨습니다.\r에약시간을 다시 지정하세요"_s},
        {tooLong, People(3), u"전송할 내용이 80바이트를 초과 하였습니다.\r전송할 내용의 입력 글자수를 줄이세요"_s},
        {Text(), People(10001), XroshotBatchBuilder::TooManyMessage()},
        {Text(), {}, u"전송할 인원이 없습니다."_s},
    };
    // One login serves all the cases: a send refused before submitting leaves text sending
    // allowed, unlike one that went out.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alert.toStdString());
        alerts.clear();
        Send(c.message, c.rows);
        EXPECT_FALSE(*complete);
        EXPECT_EQ(alerts, QStringList{c.alert});
        EXPECT_TRUE(session->CanSend(XroshotKind::Text));
    }
    EXPECT_EQ(Submits(), 0);
}

}  // namespace
