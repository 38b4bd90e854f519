/*
 * Runs the HTTP gateway against a simulator process and checks the results of its calls, the
 * charges and the delivery reports. A test binds first, submits batches through the blocking
 * helpers and then compares what the gateway emitted with the balance and counters the simulator
 * keeps. The simulator's control path sets up refusals, lost answers and low balances ahead of the
 * call they are meant for. Report spies are attached before the submit, because polling may
 * deliver a report at any moment after it.
 */
#include "GatewayTestSupport.h"
#include "core/messaging/HttpMessageGateway.h"
#include "core/messaging/MessagingCodes.h"
#include "support/core/QStringPrinter.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>

namespace velmira {
namespace {

using namespace Qt::StringLiterals;
using test::Await;
using test::BindNow;
using test::MoneyNow;
using test::SubmitNow;

// Gives each test its own simulator and an unbound gateway pointing at it. The order of the
// members matters: the gateway's initializer asks the simulator for its endpoint, so the simulator
// has to be declared first, and it is also destroyed last.
class HttpGatewayWithSim : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // simulator that did not start.
    void SetUp() override { ASSERT_TRUE(sim.Started()) << sim.Error().toStdString(); }

    // A text costs 20 and a voice message 50 per recipient; the balances expected in the tests
    // below are worked out from these prices.
    test::GatewaySimProcess sim{test::kSimAccounts, {u"--text-price"_s, u"20"_s, u"--voice-price"_s, u"50"_s}};
    HttpMessageGateway gateway{test::GatewaySettings(sim.Endpoint())};
};

TEST_F(HttpGatewayWithSim, BindAnswersByAccountAndByTheControlPath)
{
    struct Case {
        QString user, password;
        int forced;  // the control path's answer for this bind; 0 none
        int service;
    };
    // The order of the rows matters. The last row repeats the first after two forced answers: it
    // would get 17 again if a forced answer outlived its one bind.
    const Case cases[] = {
        {u"shop1"_s, u"pw-1&secret"_s, 0, 0},   {u"shop1"_s, u"wrong"_s, 0, 17},
        {u"nobody"_s, u"pw-1&secret"_s, 0, 16}, {u"shop1"_s, u"pw-1&secret"_s, 16, 16},
        {u"shop1"_s, u"pw-1&secret"_s, 17, 17}, {u"shop1"_s, u"pw-1&secret"_s, 0, 0},  // forced once only
    };
    for (const Case& c : cases) {
        if (c.forced) {
            ASSERT_FALSE(sim.Control(u"bind"_s, {{u"result"_s, c.forced}}).isEmpty());
        }
        HttpMessageGateway g(test::GatewaySettings(sim.Endpoint()));
        const BindResult r = BindNow(g, c.user, c.password);
        // A refused login is still a completed exchange, so the library code is Success and the
        // refusal, 16 or 17, shows in the service result alone.
        EXPECT_EQ(r.libraryCode, MessagingCodes::Success) << c.user << "/" << c.forced;
        EXPECT_EQ(r.serviceResult, c.service) << c.user << "/" << c.forced;
        EXPECT_EQ(g.IsBound(), c.service == 0);
    }
}

TEST_F(HttpGatewayWithSim, AccountDetailsNeedABindingAndReadTheAccount)
{
    // One spy serves both UserInfo calls, because Await takes the first result out before the
    // second call is made.
    QSignalSpy info(&gateway, &MessageGateway::userInfoFinished);
    gateway.UserInfo(u"shop1"_s, u"xs1"_s, u"000000000123"_s, u"127.0.0.1"_s);
    EXPECT_TRUE(info.isEmpty());  // never answered inside the call
    EXPECT_EQ(Await<UserInfoResult>(info).libraryCode, MessagingCodes::AuthenticationFailed);
    EXPECT_EQ(MoneyNow(gateway).libraryCode, MessagingCodes::AuthenticationFailed);

    ASSERT_EQ(BindNow(gateway, u"shop1"_s, u"pw-1&secret"_s).serviceResult, 0);
    gateway.UserInfo(u"shop1"_s, u"xs1"_s, u"000000000123"_s, u"127.0.0.1"_s);
    const UserInfoResult user = Await<UserInfoResult>(info);
    EXPECT_EQ(user.libraryCode, MessagingCodes::Success);
    EXPECT_EQ(user.serviceResult, 0);
    EXPECT_EQ(user.serviceNumber, u"0701234567"_s);
    EXPECT_EQ(user.senderName, u"하늘미용실"_s);
    EXPECT_EQ(user.mobileNumber, u"01012345678"_s);

    const MoneyStatusResult money = MoneyNow(gateway);
    EXPECT_EQ(money.libraryCode, MessagingCodes::Success);
    EXPECT_EQ(money.serviceResult, 0);
    EXPECT_EQ(money.accountState, 2);
    EXPECT_EQ(money.paymentMethod, 24);
    EXPECT_EQ(money.balance, Won(1000));

    // The other account's billing is not registered: its payment method shows it.
    HttpMessageGateway other(test::GatewaySettings(sim.Endpoint()));
    ASSERT_EQ(BindNow(other, u"unbilled"_s, u"pw2"_s).serviceResult, 0);
    EXPECT_EQ(MoneyNow(other, u"unbilled"_s).paymentMethod, 10);
}

TEST_F(HttpGatewayWithSim, SubmitChargesEachDeliveredRecipientAndReportsEveryOne)
{
    ASSERT_EQ(BindNow(gateway, u"shop1"_s, u"pw-1&secret"_s).serviceResult, 0);
    // Makes delivery to this one number fail, while the batch that contains it is still accepted.
    ASSERT_FALSE(sim.Control(u"fail-numbers"_s, {{u"numbers"_s, QJsonArray{u"01022223333"_s}}}).isEmpty());
    QSignalSpy reports(&gateway, &MessageGateway::deliveryReport);

    // Recipients are written as name:number; and the count passed along, here 3, matches the
    // entries in the string.
    const SubmitResult text =
        SubmitNow(gateway, 1, u"김:01011112222;이:01022223333;박:01033334444;"_s, 3, u"send-1"_s, MessageKind::Text);
    EXPECT_EQ(text.libraryCode, MessagingCodes::Success);
    EXPECT_EQ(text.serviceResult, 0);
    EXPECT_EQ(text.batchNumber, 1);
    EXPECT_EQ(text.sendId, u"send-1"_s);
    const SubmitResult voice =
        SubmitNow(gateway, 2, u"최:0212345678;정:01055556666;"_s, 2, u"send-2"_s, MessageKind::Voice);
    EXPECT_EQ(voice.serviceResult, 0);

    // Five reports are due, three for the text batch and two for the voice batch.
    const QList<DeliveryReport> got = test::CollectReports(reports, 5);
    ASSERT_EQ(got.size(), 5);
    struct Expected {
        int batch, place, kind, service, charge;
    };
    // The second row is the number set to fail: batch 1, place 2, service result 6 and charge 0.
    // Places count from 1 within a batch. Rows are compared by index, so the order in which the
    // reports arrive is checked as well.
    const Expected expected[] = {
        {1, 1, 1, 0, 20}, {1, 2, 1, 6, 0}, {1, 3, 1, 0, 20}, {2, 1, 2, 0, 50}, {2, 2, 2, 0, 50},
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(got[i].batchNumber, expected[i].batch) << i;
        EXPECT_EQ(got[i].place, expected[i].place) << i;
        EXPECT_EQ(got[i].kind, expected[i].kind) << i;
        EXPECT_EQ(got[i].serviceResult, expected[i].service) << i;
        EXPECT_EQ(got[i].charge, expected[i].charge) << i;
    }
    // Each accepted batch's answer names the sequence number its reports carry.
    EXPECT_GT(text.sequenceNumber, 0);
    EXPECT_NE(text.sequenceNumber, voice.sequenceNumber);
    // Reports 0 to 2 belong to the text batch, 3 and 4 to the voice batch.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(got[i].sequenceNumber, i < 3 ? text.sequenceNumber : voice.sequenceNumber) << i;

    // The failed delivery is not charged: 1,000 - 2 × 20 - 2 × 50.
    EXPECT_EQ(MoneyNow(gateway).balance, Won(860));
}

// Processed but never answered: the answer cut off half-way, or none at all
// within the time-out.
TEST(HttpGatewayLostAnswer, RetriedWithTheSameSendIdIsSentAndChargedOnce)
{
    struct Case {
        const char* mode;
        int timeoutMs;
    };
    // With "close" the loss shows at once, so the long time-out plays no part; with "hang" the 700
    // ms time-out ends the wait. Each mode gets a new simulator, so both start from a balance of
    // 1000 and no accepted batches.
    for (const Case& c : {Case{"close", 10000}, Case{"hang", 700}}) {
        test::GatewaySimProcess sim(test::kSimAccounts);
        ASSERT_TRUE(sim.Started()) << sim.Error().toStdString();
        HttpMessageGateway g(test::GatewaySettings(sim.Endpoint(), c.timeoutMs));
        ASSERT_EQ(BindNow(g, u"shop1"_s, u"pw-1&secret"_s).serviceResult, 0);
        QSignalSpy reports(&g, &MessageGateway::deliveryReport);
        // The loss is aimed at submit, since report polls also reach the simulator once the
        // gateway is bound.
        ASSERT_FALSE(sim.Control(u"lose"_s, {{u"mode"_s, QString::fromLatin1(c.mode)}, {u"operation"_s, u"submit"_s}})
                         .isEmpty());

        // Created once and used for both tries: the send id is what lets the service recognise the
        // second as a repeat.
        const QString sendId = MessageGateway::NewSendId();
        const QString recipients = u"김:01011112222;이:01022223333;"_s;
        EXPECT_EQ(SubmitNow(g, 1, recipients, 2, sendId).libraryCode, MessagingCodes::NoResponse) << c.mode;
        // Must match the first try, whose batch was already processed although the gateway saw
        // only NoResponse.
        const SubmitResult retry = SubmitNow(g, 1, recipients, 2, sendId);
        EXPECT_EQ(retry.libraryCode, MessagingCodes::Success) << c.mode;
        EXPECT_EQ(retry.serviceResult, 0) << c.mode;

        // The repeated answer names the sequence the reports of the one send carry.
        const QList<DeliveryReport> got = test::CollectReports(reports, 2);
        ASSERT_EQ(got.size(), 2) << c.mode;
        for (const DeliveryReport& r : got)
            EXPECT_EQ(r.sequenceNumber, retry.sequenceNumber) << c.mode;
        // Two texts at 20 leave 960; a double send would leave 920. This simulator is started
        // without price options, so the sum relies on its default text price being 20.
        EXPECT_EQ(sim.Balance(u"shop1"_s), 1000 - 40) << c.mode;
        // The simulator's own count shows that the retry was answered from the first batch and not
        // accepted again.
        EXPECT_EQ(sim.Control(u"state"_s).value(u"acceptedBatches"_s).toInt(), 1) << c.mode;

        // A new send id is a new send, even with the same people.
        EXPECT_EQ(SubmitNow(g, 1, recipients, 2, MessageGateway::NewSendId()).serviceResult, 0);
        EXPECT_EQ(sim.Balance(u"shop1"_s), 1000 - 80) << c.mode;
    }
}

TEST_F(HttpGatewayWithSim, ReportsComeOnceEvenToALaterBinding)
{
    {
        // The inner scope destroys this gateway without an Unbind, after its report has been
        // collected.
        HttpMessageGateway first(test::GatewaySettings(sim.Endpoint()));
        ASSERT_EQ(BindNow(first, u"shop1"_s, u"pw-1&secret"_s).serviceResult, 0);
        QSignalSpy reports(&first, &MessageGateway::deliveryReport);
        ASSERT_EQ(SubmitNow(first, 1, u"김:01011112222;"_s, 1, u"one"_s).serviceResult, 0);
        ASSERT_EQ(test::CollectReports(reports, 1).size(), 1);
    }
    HttpMessageGateway second(test::GatewaySettings(sim.Endpoint()));
    // Attached before the bind, so that an old report handed out again to the new binding would be
    // recorded too.
    QSignalSpy reports(&second, &MessageGateway::deliveryReport);
    ASSERT_EQ(BindNow(second, u"shop1"_s, u"pw-1&secret"_s).serviceResult, 0);
    ASSERT_EQ(SubmitNow(second, 1, u"이:01022223333;"_s, 1, u"two"_s).serviceResult, 0);
    const QList<DeliveryReport> got = test::CollectReports(reports, 1);
    ASSERT_EQ(got.size(), 1);
    // The second batch this simulator accepts has sequence number 2. A repeat of the first
    // gateway's report would carry a different number or raise the count above 1.
    EXPECT_EQ(got[0].sequenceNumber, 2);
}

TEST_F(HttpGatewayWithSim, ABalanceTooLowRefusesTheWholeBatchUntilToppedUp)
{
    ASSERT_EQ(BindNow(gateway, u"shop1"_s, u"pw-1&secret"_s).serviceResult, 0);
    // 30 pays for one text at 20 but not for the two that cost 40, so sending part of the batch
    // would be possible and must not happen.
    ASSERT_FALSE(sim.Control(u"balance"_s, {{u"id"_s, u"shop1"_s}, {u"balance"_s, 30}}).isEmpty());
    QSignalSpy reports(&gateway, &MessageGateway::deliveryReport);

    const QString recipients = u"김:01011112222;이:01022223333;"_s;
    const SubmitResult low = SubmitNow(gateway, 1, recipients, 2, u"low-1"_s);
    EXPECT_EQ(low.libraryCode, MessagingCodes::Success);
    // The low balance is the service's answer, so it comes in the service result while the library
    // code stays Success.
    EXPECT_EQ(low.serviceResult, MessagingCodes::BalanceTooLow);
    EXPECT_EQ(MoneyNow(gateway).balance, Won(30));

    // A refused batch is not remembered under its send id: once there is
    // money, the same send goes out.
    ASSERT_FALSE(sim.Control(u"balance"_s, {{u"id"_s, u"shop1"_s}, {u"balance"_s, 40}}).isEmpty());
    EXPECT_EQ(SubmitNow(gateway, 1, recipients, 2, u"low-1"_s).serviceResult, 0);
    // The spy has been listening since before the refused try, so exactly two reports also means
    // that the refusal produced none.
    EXPECT_EQ(test::CollectReports(reports, 2).size(), 2);
    EXPECT_EQ(MoneyNow(gateway).balance, Won(0));
}

TEST_F(HttpGatewayWithSim, AFailingBatchAnswersItsCodeAsOftenAsAskedThenGoesOut)
{
    ASSERT_EQ(BindNow(gateway, u"shop1"_s, u"pw-1&secret"_s).serviceResult, 0);
    // The next two submits of batch 2 are answered with this code; batch 1 is not affected.
    ASSERT_FALSE(
        sim.Control(u"fail-batch"_s, {{u"batch"_s, 2}, {u"times"_s, 2}, {u"code"_s, MessagingCodes::TooManyRecipients}})
            .isEmpty());
    const QString one = u"김:01011112222;"_s;
    EXPECT_EQ(SubmitNow(gateway, 1, one, 1, u"b1"_s).libraryCode, MessagingCodes::Success);
    // Unlike the low balance, this code arrives as the library code.
    EXPECT_EQ(SubmitNow(gateway, 2, one, 1, u"b2"_s).libraryCode, MessagingCodes::TooManyRecipients);
    EXPECT_EQ(SubmitNow(gateway, 2, one, 1, u"b2"_s).libraryCode, MessagingCodes::TooManyRecipients);
    const SubmitResult third = SubmitNow(gateway, 2, one, 1, u"b2"_s);
    EXPECT_EQ(third.libraryCode, MessagingCodes::Success);
    EXPECT_EQ(third.serviceResult, 0);
    // Batch 1 and the third try of batch 2 are charged 20 each, which leaves 960; the two failed
    // tries cost nothing.
    EXPECT_EQ(sim.Balance(u"shop1"_s), 1000 - 2 * 20);
}

TEST_F(HttpGatewayWithSim, UnbindStopsTheReportPolling)
{
    ASSERT_EQ(BindNow(gateway, u"shop1"_s, u"pw-1&secret"_s).serviceResult, 0);
    // Leaves time for some report polls at the 50 ms interval, so that the count read below can be
    // above zero.
    QTest::qWait(200);
    QSignalSpy unbound(&gateway, &MessageGateway::unbindFinished);
    gateway.Unbind(u"shop1"_s, u"pw-1&secret"_s);
    // The gateway counts as unbound as soon as Unbind returns, before the service has answered.
    EXPECT_FALSE(gateway.IsBound());
    const UnbindResult r = Await<UnbindResult>(unbound);
    EXPECT_EQ(r.libraryCode, MessagingCodes::Success);
    EXPECT_EQ(r.serviceResult, 0);

    // Reads how many report requests the simulator has received, so polling is measured at the
    // receiving end.
    const auto polls = [&] {
        return sim.Control(u"state"_s).value(u"requests"_s).toObject().value(u"report"_s).toInt();
    };
    // Taken after the unbind answer has come. A timer still running would add about six polls
    // during the 300 ms wait below.
    const int after = polls();
    EXPECT_GT(after, 0);  // it did poll while bound
    QTest::qWait(300);
    EXPECT_EQ(polls(), after);
    EXPECT_EQ(sim.Control(u"state"_s).value(u"bindings"_s).toInt(), 0);
}

}  // namespace
}  // namespace velmira
