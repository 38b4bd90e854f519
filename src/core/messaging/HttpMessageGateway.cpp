/*
 * Carries messaging operations as JSON POSTs and turns each answer into a signal with a result
 * struct. An operation builds its body and hands Post a callback; Finish sorts the outcome into a
 * library code, and the callback reads the fields and emits. Bind stores the session token that
 * later bodies carry and starts the poll timer, so it has to succeed before the other calls have a
 * token to send. PollReports then fetches reports newer than m_lastReport until Unbind clears the
 * token. Answers arrive through the event loop, so an operation returns before its signal is
 * emitted.
 */
#include "core/messaging/HttpMessageGateway.h"

#include "core/messaging/MessagingCodes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <cmath>
#include <optional>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// Dynamic property set on a reply before the timer aborts it. An abort by itself shows up only as
// a cancelled request, so this mark is what lets Finish recognise a timeout.
const char* const kTimedOut = "velmiraTimedOut";

// A JSON number that is a whole number within range; nullopt otherwise, so a
// malformed answer never turns into a plausible 0.
std::optional<qint64> WholeNumber(const QJsonObject& object, const QString& key)
{
    // A missing key gives an undefined value, which is not a double and so ends as nullopt like a
    // string would. The limit is 2^53, up to which a double holds every whole number exactly: 3.0
    // gives 3, while 12.5 and 1e300 give nullopt.
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9007199254740992.0)
        return std::nullopt;
    return qint64(d);
}

std::optional<int> WholeInt(const QJsonObject& object, const QString& key)
{
    // Narrows only after the range check: 3000000000 passes WholeNumber but exceeds INT_MAX
    // (2147483647), so it gives nullopt instead of a wrapped negative number.
    const std::optional<qint64> value = WholeNumber(object, key);
    if (!value || *value < INT_MIN || *value > INT_MAX)
        return std::nullopt;
    return int(*value);
}

std::optional<QString> Text(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

int TransportCode(QNetworkReply::NetworkError error)
{
    // The split tells a request that may have reached the service from one that did not get a
    // connection. The gateway's own timeout does not come through here, because Finish tests that
    // first; otherwise its cancelled reply would fall into the default and read as
    // ConnectionError.
    switch (error) {
        case QNetworkReply::RemoteHostClosedError:  // the request went out, no answer came back
        case QNetworkReply::TimeoutError:
            return MessagingCodes::NoResponse;
        default:
            return MessagingCodes::ConnectionError;
    }
}

}  // namespace

HttpMessageGateway::HttpMessageGateway(MessagingSettings settings, QObject* parent)
    : MessageGateway(parent),
      m_settings(std::move(settings)),
      m_network(new QNetworkAccessManager(this)),
      m_pollTimer(new QTimer(this))
{
    // A redirect is not followed, so a body holding a password or session is not sent on to
    // another place. The 3xx status reaches Finish as it is and becomes HttpError.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // The floor of 10 ms matters for a setting of 0 or less, since a zero interval would fire on
    // every pass of the event loop.
    m_pollTimer->setInterval(std::max(m_settings.reportPollMs, 10));
    connect(m_pollTimer, &QTimer::timeout, this, &HttpMessageGateway::PollReports);
}

HttpMessageGateway::~HttpMessageGateway()
{
    // Answers still on their way must not reach a half-destroyed gateway.
    const QList<QNetworkReply*> replies = m_network->findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : replies) {
        // Disconnecting comes first because abort() emits finished, which would otherwise run
        // Finish and the operation's callback from inside the destructor.
        reply->disconnect();
        reply->abort();
    }
}

void HttpMessageGateway::Post(const QString& operation, QJsonObject body, Done done)
{
    if (!MessagingSettings::EndpointProblem(m_settings.endpoint).isEmpty()) {
        // Never contacted: a plain-http endpoint elsewhere would carry the password in clear.
        QTimer::singleShot(0, this, [done] { done({MessagingCodes::ConnectionError, {}}); });
        return;
    }
    QString base = m_settings.endpoint.trimmed();
    // Trailing slashes go so that the join below yields exactly one: a base ending in "api//"
    // becomes "api/bind" for operation bind.
    while (base.endsWith(u'/'))
        base.chop(1);
    QNetworkRequest request(QUrl(base + u'/' + operation));
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    request.setRawHeader("Accept", "application/json");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = m_network->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    // The body held the password for bind and unbind; do not keep a copy around.
    body = {};

    // The timer is the reply's child and dies with it, so it cannot fire for a reply that has been
    // deleted.
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, reply, [reply] {
        // The mark has to be set before abort(), which emits finished at once; the handler below
        // reads the property at that moment.
        reply->setProperty(kTimedOut, true);
        reply->abort();
    });
    timer->start(std::max(m_settings.timeoutMs, 1));
    // The finished handler is the one place that calls done for a posted request, whether it was
    // answered, failed or timed out. PollReports relies on this to clear m_polling.
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, done = std::move(done)] { Finish(reply, reply->property(kTimedOut).toBool(), done); });
}

void HttpMessageGateway::Finish(QNetworkReply* reply, bool timedOut, const Done& done)
{
    // The reply is still in use here and is the sender of the running signal, so it is deleted
    // later from the event loop.
    reply->deleteLater();
    Exchange exchange;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The order of the tests decides the code. A timeout is also a network error, and so is an
    // HTTP status such as 404, so both are picked out before the general error branch. A
    // connection that breaks after status 200 still falls through to TransportCode.
    if (timedOut) {
        exchange.libraryCode = MessagingCodes::NoResponse;
    } else if (status.isValid() && status.toInt() != 200) {
        exchange.libraryCode = MessagingCodes::HttpError;
    } else if (reply->error() != QNetworkReply::NoError) {
        exchange.libraryCode = TransportCode(reply->error());
    } else {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(reply->readAll(), &parseError);
        const QJsonObject answer = document.object();
        // document.object() is empty when the text is not a JSON object, so result is then nullopt
        // as well. Examples: {"result":1,"service":0} is a Success, {"result":1} without service
        // is a DataTransferError, and {"result":4} passes 4 on as the library code.
        const std::optional<int> result = WholeInt(answer, u"result"_s);
        if (parseError.error != QJsonParseError::NoError || !document.isObject() || !result) {
            exchange.libraryCode = MessagingCodes::DataTransferError;
        } else if (*result != MessagingCodes::Success) {
            exchange.libraryCode = *result;  // the service reports a client-level failure
        } else if (!WholeInt(answer, u"service"_s)) {
            exchange.libraryCode = MessagingCodes::DataTransferError;
        } else {
            exchange.libraryCode = MessagingCodes::Success;
            // The answer is filled in only on Success, and by then "service" is known to be a
            // whole number. The operations' callbacks depend on that when they dereference
            // WholeInt for "service" without a test.
            exchange.answer = answer;
        }
    }
    done(exchange);
}

void HttpMessageGateway::Bind(const QString& userId, const QString& password, const QString& serverName)
{
    // Bind is the only operation without a session in its body, as its answer is what supplies
    // one.
    QJsonObject body{
        {u"bindType"_s, 1},   {u"userId"_s, userId}, {u"password"_s, password}, {u"serverName"_s, serverName},
        {u"reportType"_s, 1}, {u"option1"_s, 0},     {u"option2"_s, 0}};
    Post(u"bind"_s, std::move(body), [this](const Exchange& exchange) {
        BindResult result{exchange.libraryCode, -1};
        if (exchange.libraryCode == MessagingCodes::Success) {
            result.serviceResult = *WholeInt(exchange.answer, u"service"_s);
            if (result.serviceResult == MessagingCodes::ServiceSuccess) {
                const std::optional<QString> session = Text(exchange.answer, u"session"_s);
                // A successful answer without a token is turned into a DataTransferError: an empty
                // m_session means not bound, so later calls and polling would have nothing to work
                // with.
                if (!session || session->isEmpty()) {
                    result = {MessagingCodes::DataTransferError, -1};
                } else {
                    // Token, report mark and timer are in place before bindFinished goes out, so a
                    // receiver can call the next operation directly from its slot. The mark
                    // restarts at 0, so the first poll of a binding asks for every report after id
                    // 0.
                    m_session = *session;
                    m_lastReport = 0;
                    m_pollTimer->start();
                }
            }
        }
        emit bindFinished(result);
    });
}

void HttpMessageGateway::UserInfo(const QString& userId, const QString& serverName, const QString& agentId,
                                  const QString& clientAddress)
{
    QJsonObject body{{u"session"_s, m_session},
                     {u"userId"_s, userId},
                     {u"serverName"_s, serverName},
                     {u"agentId"_s, agentId},
                     {u"clientAddress"_s, clientAddress}};
    Post(u"user_info"_s, std::move(body), [this](const Exchange& exchange) {
        UserInfoResult result{exchange.libraryCode, -1, {}, {}, {}};
        if (exchange.libraryCode == MessagingCodes::Success) {
            result.serviceResult = *WholeInt(exchange.answer, u"service"_s);
            if (result.serviceResult == MessagingCodes::ServiceSuccess) {
                const auto number = Text(exchange.answer, u"serviceNumber"_s);
                const auto name = Text(exchange.answer, u"senderName"_s);
                const auto mobile = Text(exchange.answer, u"mobileNumber"_s);
                // All three texts must be present, though each may be empty. If one is missing the
                // whole result is replaced, so a receiver does not see a success with half its
                // fields.
                if (number && name && mobile) {
                    result.serviceNumber = *number;
                    result.senderName = *name;
                    result.mobileNumber = *mobile;
                } else {
                    result = {MessagingCodes::DataTransferError, -1, {}, {}, {}};
                }
            }
        }
        emit userInfoFinished(result);
    });
}

void HttpMessageGateway::MoneyStatus(const QString& userId, const QString& serverName, const QString& serviceNumber,
                                     const QString& clientAddress)
{
    QJsonObject body{{u"session"_s, m_session},
                     {u"userId"_s, userId},
                     {u"serverName"_s, serverName},
                     {u"serviceNumber"_s, serviceNumber},
                     {u"clientAddress"_s, clientAddress}};
    Post(u"money_status"_s, std::move(body), [this](const Exchange& exchange) {
        MoneyStatusResult result{exchange.libraryCode, -1, 0, 0, Won(0)};
        if (exchange.libraryCode == MessagingCodes::Success) {
            result.serviceResult = *WholeInt(exchange.answer, u"service"_s);
            if (result.serviceResult == MessagingCodes::ServiceSuccess) {
                const auto state = WholeInt(exchange.answer, u"accountState"_s);
                const auto method = WholeInt(exchange.answer, u"paymentMethod"_s);
                const auto balance = WholeNumber(exchange.answer, u"balance"_s);
                // The balance is read as a 64-bit whole number and the other two as int. As above,
                // one missing or fractional value voids the whole result, so a balance of 0 in a
                // success is one the service really sent.
                if (state && method && balance) {
                    result.accountState = *state;
                    result.paymentMethod = *method;
                    result.balance = Won(*balance);
                } else {
                    result = {MessagingCodes::DataTransferError, -1, 0, 0, Won(0)};
                }
            }
        }
        emit moneyStatusFinished(result);
    });
}

void HttpMessageGateway::Submit2(MessageKind kind, const QString& userId, const QString& serverName,
                                 const QString& agentId, const QString& clientAddress, int batchNumber,
                                 const QString& subject, const QString& sendTime, const QString& callBack,
                                 int answerCount, int recipientCount, const QString& recipientText,
                                 const QString& messageText, const QString& sendId)
{
    QJsonObject body{{u"session"_s, m_session},
                     {u"sendId"_s, sendId},
                     {u"kind"_s, int(kind)},
                     {u"option1"_s, 1},
                     {u"option2"_s, 1},
                     {u"userId"_s, userId},
                     {u"serverName"_s, serverName},
                     {u"agentId"_s, agentId},
                     {u"clientAddress"_s, clientAddress},
                     {u"batchNumber"_s, batchNumber},
                     {u"subject"_s, subject},
                     {u"sendTime"_s, sendTime},
                     {u"callBack"_s, callBack},
                     {u"answerCount"_s, answerCount},
                     {u"recipientCount"_s, recipientCount},
                     {u"recipients"_s, recipientText},
                     {u"message"_s, messageText},
                     {u"extra1"_s, QString()},
                     {u"extra2"_s, 0},
                     {u"extra3"_s, QString()}};
    // batchNumber and sendId are captured and put into every result, failures included, so a
    // receiver with several batches under way can tell which one an answer belongs to.
    Post(u"submit"_s, std::move(body), [this, batchNumber, sendId](const Exchange& exchange) {
        SubmitResult result{exchange.libraryCode, -1, batchNumber, sendId, 0};
        if (exchange.libraryCode == MessagingCodes::Success) {
            result.serviceResult = *WholeInt(exchange.answer, u"service"_s);
            if (result.serviceResult == MessagingCodes::ServiceSuccess) {
                // Without its sequence number an accepted batch's reports
                // could not be told from another send's.
                const std::optional<int> sequence = WholeInt(exchange.answer, u"sequenceNumber"_s);
                if (sequence && *sequence > 0)
                    result.sequenceNumber = *sequence;
                else
                    result = {MessagingCodes::DataTransferError, -1, batchNumber, sendId, 0};
            }
        }
        emit submitFinished(result);
    });
}

void HttpMessageGateway::Unbind(const QString& userId, const QString& password)
{
    // The token is copied before StopPolling clears it, since the request still has to carry it.
    // Polling and IsBound() end here at once, without waiting for the answer and whatever it says.
    const QString session = m_session;
    StopPolling();
    QJsonObject body{{u"session"_s, session}, {u"userId"_s, userId}, {u"password"_s, password}};
    Post(u"unbind"_s, std::move(body), [this](const Exchange& exchange) {
        UnbindResult result{exchange.libraryCode, -1};
        if (exchange.libraryCode == MessagingCodes::Success)
            result.serviceResult = *WholeInt(exchange.answer, u"service"_s);
        emit unbindFinished(result);
    });
}

void HttpMessageGateway::StopPolling()
{
    m_pollTimer->stop();
    m_session.clear();
}

void HttpMessageGateway::PollReports()
{
    // One poll at a time: with a timeout longer than the poll interval, a slow service would
    // otherwise collect several open requests. After an Unbind the flag stays set until the open
    // poll's answer, error or timeout comes in.
    if (m_polling || m_session.isEmpty())
        return;
    m_polling = true;
    const QString session = m_session;
    QJsonObject body{{u"session"_s, session}, {u"after"_s, double(m_lastReport)}};
    Post(u"report"_s, std::move(body), [this, session](const Exchange& exchange) {
        m_polling = false;
        // A failed poll is simply tried again at the next tick; an answer
        // for a binding that has ended since is dropped.
        if (exchange.libraryCode != MessagingCodes::Success || session != m_session)
            return;
        const QJsonArray reports = exchange.answer.value(u"reports"_s).toArray();
        for (const QJsonValue& item : reports) {
            const QJsonObject entry = item.toObject();
            const std::optional<qint64> id = WholeNumber(entry, u"id"_s);
            const QJsonArray values = entry.value(u"values"_s).toArray();
            // Entries count only with an id above the last one taken, so ids have to rise within
            // an answer. With m_lastReport at 7, ids 6, 8, 9 emit 8 and 9 and leave the mark at 9.
            if (!id || *id <= m_lastReport || values.size() != 8)
                continue;
            int v[8];
            bool ok = true;
            for (int i = 0; i < 8; ++i) {
                // A value that is not a number reads as NaN, which fails the floor comparison.
                // Once ok is false it stays false and the cast is skipped, because converting an
                // out-of-range double to int is undefined.
                const double d = values.at(i).toDouble(std::nan(""));
                ok = ok && values.at(i).isDouble() && d == std::floor(d) && std::fabs(d) <= INT_MAX;
                v[i] = ok ? int(d) : 0;
            }
            if (!ok)
                continue;
            // The mark moves before the signal, so a poll started while a receiver is still
            // running already asks for later ids and the report is not emitted twice.
            m_lastReport = *id;
            emit deliveryReport(DeliveryReport{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
            if (session != m_session)  // unbound by a receiver of the report
                return;
        }
    });
}

}  // namespace velmira
