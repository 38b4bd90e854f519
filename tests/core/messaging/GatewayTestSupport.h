/*
 * Turns the gateway's signal-based calls into blocking helpers for tests. Each helper ending in
 * Now attaches a spy to the matching finished signal, issues the call and hands the spy to Await,
 * which runs the event loop until the result arrives. The spy has to exist before the call, since
 * it records only what is emitted after it is attached. CollectReports does the same for delivery
 * reports, which come in later through polling.
 */
#pragma once

#include "core/messaging/HttpMessageGateway.h"
#include "support/core/GatewaySimProcess.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTest>

namespace velmira::test {

// Two accounts: one that may send, one whose billing is not registered.
inline const QByteArray kSimAccounts = R"([
  {"id": "shop1", "password": "pw-1&secret", "accountState": 2, "paymentMethod": 24, "balance": 1000,
   "serviceNumber": "0701234567", "senderName": "하늘미용실", "mobile": "01012345678"},
  {"id": "unbilled", "password": "pw2", "accountState": 2, "paymentMethod": 10, "balance": 500,
   "serviceNumber": "0707654321", "senderName": "별미용실", "mobile": "01087654321"}
])";

inline MessagingSettings GatewaySettings(const QString& endpoint, int timeoutMs = 10000)
{
    MessagingSettings s;
    s.endpoint = endpoint;
    s.serverName = QStringLiteral("xs1");
    s.timeoutMs = timeoutMs;
    // Polling every 50 ms keeps the tests short: the 300 ms settling wait in CollectReports then
    // spans about six rounds.
    s.reportPollMs = 50;
    return s;
}

// The one result of a call: waits for it when it has not come yet.
template <typename Result>
Result Await(QSignalSpy& spy, int timeoutMs = 15000)
{
    // A result already recorded must be looked for first, because wait() reacts only to a new
    // emission and would sit out the whole time-out.
    if (spy.isEmpty())
        spy.wait(timeoutMs);
    EXPECT_EQ(spy.size(), 1);
    // takeFirst empties the spy, so one spy can serve several calls in turn. After a time-out the
    // caller gets a default-built Result and the check above records the failure.
    return spy.isEmpty() ? Result{} : qvariant_cast<Result>(spy.takeFirst().at(0));
}

inline BindResult BindNow(MessageGateway& g, const QString& user, const QString& password)
{
    QSignalSpy spy(&g, &MessageGateway::bindFinished);
    g.Bind(user, password, QStringLiteral("xs1"));
    return Await<BindResult>(spy);
}

inline SubmitResult SubmitNow(MessageGateway& g, int batch, const QString& recipients, int count, const QString& sendId,
                              MessageKind kind = MessageKind::Text, const QString& user = QStringLiteral("shop1"))
{
    QSignalSpy spy(&g, &MessageGateway::submitFinished);
    g.Submit2(kind, user, QStringLiteral("xs1"), QStringLiteral("000000000123"), QStringLiteral("127.0.0.1"), batch,
              QStringLiteral("안내"), QStringLiteral("20261215120000"), QStringLiteral("0212345678"), 0, count,
              recipients, QStringLiteral("예약 안내드립니다"), sendId);
    return Await<SubmitResult>(spy);
}

inline MoneyStatusResult MoneyNow(MessageGateway& g, const QString& user = QStringLiteral("shop1"))
{
    QSignalSpy spy(&g, &MessageGateway::moneyStatusFinished);
    g.MoneyStatus(user, QStringLiteral("xs1"), QStringLiteral("0701234567"), QStringLiteral("127.0.0.1"));
    return Await<MoneyStatusResult>(spy);
}

// Waits until the spy holds `count` reports, then a few poll rounds more so
// that a report delivered twice would show.
inline QList<DeliveryReport> CollectReports(QSignalSpy& spy, qsizetype count)
{
    // Each wait ends at the next emission, so the 5000 ms limit the gap between two reports, not
    // the total.
    while (spy.size() < count && spy.wait(5000)) {
    }
    QTest::qWait(300);
    QList<DeliveryReport> reports;
    for (const QList<QVariant>& args : std::as_const(spy))
        reports.append(qvariant_cast<DeliveryReport>(args.at(0)));
    return reports;
}

}  // namespace velmira::test
