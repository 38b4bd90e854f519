#pragma once

#include "core/messaging/XroshotBatchBuilder.h"
#include "core/messaging/XroshotSendCheck.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace velmira {

class MessageGateway;
struct MessagingSettings;
struct BindResult;
struct UserInfoResult;
struct MoneyStatusResult;
struct SubmitResult;
struct DeliveryReport;

// What the session needs of the messaging settings.
struct XroshotSessionConfig {
    QString serverName;
    QString agentId;
    QString clientAddress = QStringLiteral("127.0.0.1");
    qint64 textPrice = 0;
    qint64 voicePrice = 0;
    // "host" or "host:port"; empty = the time server of the home's settings.
    QString timeServer;
    int timeSyncTimeoutMs = 500;
    // Pause after an accepted batch, so the service is not flooded.
    int pauseMs = 2000;
    // Why the settings cannot be used (empty when they can): the login
    // shows it instead of contacting the service.
    QString problem;

    // The values of the home's "Messaging" settings.
    static XroshotSessionConfig From(const MessagingSettings& settings);
};

// People counted over one send: sent = people of accepted batches;
// success and failed from the delivery reports, failed also holding the
// people of skipped batches (one per line of the failure list); notSent =
// people whose batch did not go out (skipped, or never tried when the
// session was closed in the middle).
struct XroshotCounts {
    int sent = 0;
    int success = 0;
    int failed = 0;
    int notSent = 0;
};

// The account session of the message form, asynchronous over a
// MessageGateway: login (bind, user details, money status), the billing
// check, sending batch by batch with retries, delivery reports and the
// balance. Everything the user should read comes out as log lines and
// alerts; the password is never logged.
class XroshotSession : public QObject {
    Q_OBJECT

public:
    static constexpr int TriesPerBatch = 4;

    XroshotSession(MessageGateway& gateway, XroshotSessionConfig config, QObject* parent = nullptr);
    ~XroshotSession() override;

    // Starts the login; loginFinished tells when it is over.
    void Login(const QString& userId, const QString& password);
    bool IsConnected() const { return m_connected; }
    // Both kinds may be sent after a login with billing; a finished send of
    // a kind needs a new login.
    bool CanSend(XroshotKind kind) const;
    bool IsBusy() const { return m_busy; }
    qint64 Balance() const { return m_balance; }
    QString ServiceNumber() const { return m_serviceNumber; }

    // Asked (Yes/No) when the send costs more than the balance; no answer
    // given = No. The form answers through its prompter.
    void SetBalanceQuestion(std::function<bool(const QString&)> ask) { m_ask = std::move(ask); }
    static QString BalanceQuestion(qint64 cost, qint64 balance);

    // Checks the people and the message, syncs the clock, then submits the
    // batches one by one; sendFinished tells when it is over.
    void Send(const XroshotMessage& message, const XroshotBatches& batches);

    const XroshotCounts& Counts() const { return m_counts; }
    // "전송실패 명단": one line per person.
    const QStringList& Failures() const { return m_failures; }

    // Unbinds when connected; safe to call more than once.
    void Close();

    static QString BillingMessage();  // "전화요금 합산 청구 등록 후 이용하세요"
    static QString DoneMessage();     // "전송요청을 완료하였습니다...."
    static QString PartialMessage(const XroshotCounts& counts);

signals:
    void logLine(const QString& line);
    void logCleared();
    // A message box for the user.
    void alert(const QString& text);
    void loginFinished(bool canSend);
    void progress(int batch, int batches);
    void countsChanged();
    void failureAdded(const QString& line);
    void failuresCleared();
    void balanceChanged(qint64 balance);
    void sendFinished(bool complete);

private:
    void EndLogin(bool canSend);
    void OnBind(const BindResult& r);
    void OnUserInfo(const UserInfoResult& r);
    void OnMoneyStatus(const MoneyStatusResult& r);
    void StartSubmitting();
    void Abandon(const QString& message);
    void NextBatch();
    void SubmitCurrent();
    void OnSubmit(const SubmitResult& r);
    void AddFailure(const QString& name, const QString& number, const QString& text);
    void FinishSend();
    void OnReport(const DeliveryReport& r);
    void CountReport(const DeliveryReport& r);

    struct Private;
    std::unique_ptr<Private> d;
    MessageGateway& m_gateway;
    XroshotSessionConfig m_config;
    std::function<bool(const QString&)> m_ask;
    bool m_connected = false;
    bool m_textAllowed = false;
    bool m_voiceAllowed = false;
    bool m_busy = false;
    qint64 m_balance = 0;
    QString m_serviceNumber;
    XroshotCounts m_counts;
    QStringList m_failures;
};

}  // namespace velmira
