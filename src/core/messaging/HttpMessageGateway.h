#pragma once

#include "core/messaging/MessageGateway.h"
#include "core/messaging/MessagingSettings.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace velmira {

// The messaging service over HTTP: every operation is one JSON POST to
// <endpoint>/<operation>, answered with one JSON object (see
// docs/messaging.md). Nothing blocks: each call finishes through its signal.
//
// Failures of the transport become the client's library codes: refused,
// unreachable or TLS failure 5, no answer within settings.timeoutMs 6, an
// HTTP error status 7, an answer that is not the expected JSON 3. An endpoint
// that is not https (unless on this computer) is never contacted: 5.
// Certificates are always verified.
//
// While bound, delivery reports are fetched every settings.reportPollMs and
// emitted one by one, each exactly once.
class HttpMessageGateway : public MessageGateway {
    Q_OBJECT
public:
    explicit HttpMessageGateway(MessagingSettings settings, QObject* parent = nullptr);
    ~HttpMessageGateway() override;

    void Bind(const QString& userId, const QString& password, const QString& serverName) override;
    void UserInfo(const QString& userId, const QString& serverName, const QString& agentId,
                  const QString& clientAddress) override;
    void MoneyStatus(const QString& userId, const QString& serverName, const QString& serviceNumber,
                     const QString& clientAddress) override;
    void Submit2(MessageKind kind, const QString& userId, const QString& serverName, const QString& agentId,
                 const QString& clientAddress, int batchNumber, const QString& subject, const QString& sendTime,
                 const QString& callBack, int answerCount, int recipientCount, const QString& recipientText,
                 const QString& messageText, const QString& sendId) override;
    void Unbind(const QString& userId, const QString& password) override;

    bool IsBound() const { return !m_session.isEmpty(); }

private:
    // The outcome of one exchange: libraryCode 1 with the answer's object,
    // or the library code of what went wrong.
    struct Exchange {
        int libraryCode = 0;
        QJsonObject answer;
    };
    using Done = std::function<void(const Exchange&)>;

    void Post(const QString& operation, QJsonObject body, Done done);
    void Finish(QNetworkReply* reply, bool timedOut, const Done& done);
    void PollReports();
    void StopPolling();

    MessagingSettings m_settings;
    QNetworkAccessManager* m_network = nullptr;
    QTimer* m_pollTimer = nullptr;
    QString m_session;  // the binding's token; empty while not bound
    qint64 m_lastReport = 0;
    bool m_polling = false;
};

}  // namespace velmira
