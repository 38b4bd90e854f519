/*
 * Drives one login and the sends made under it as a chain of gateway calls, each answer starting
 * the next step. Login runs bind, user info and money status; a send syncs the clock, checks the
 * message and cost, submits the batches one after another and then reads the balance again. The
 * phase ties this together: a call's handler ignores an answer that comes in another phase, so
 * Close can stop the chain by going back to Idle. Delivery reports arrive separately and are
 * matched to people by batch number and place.
 */
#include "core/messaging/XroshotSession.h"

#include "core/common/NumberFormat.h"
#include "core/common/TimeSync.h"
#include "core/common/Won.h"
#include "core/messaging/MessageGateway.h"
#include "core/messaging/MessagingCodes.h"
#include "core/messaging/MessagingSettings.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// The account may send when it is active and billed with the phone bill.
bool Billable(const MoneyStatusResult& r)
{
    return r.accountState == 2 && (r.paymentMethod == 23 || r.paymentMethod == 24 || r.paymentMethod == 25);
}

// Codes after which it is not known whether the service took the batch:
// the retry must carry the same send id so the service never sends twice.
bool OutcomeUnknown(int libraryCode)
{
    // A refusal by the service itself comes with a successful library code, so it is not among
    // these.
    return libraryCode == MessagingCodes::DataTransferError || libraryCode == MessagingCodes::ConnectionError ||
           libraryCode == MessagingCodes::NoResponse || libraryCode == MessagingCodes::HttpError;
}

struct Person {
    QString name;
    QString number;
};

// Takes the text made by XroshotBatchBuilder apart again. The order must stay as sent, because
// delivery reports name a person by place in the batch.
QList<Person> PeopleOf(const SendList& batch)
{
    QList<Person> people;
    people.reserve(batch.count);
    for (const QString& entry : batch.text.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype colon = entry.lastIndexOf(u':');
        people.append({entry.left(colon), entry.mid(colon + 1)});
    }
    return people;
}

}  // namespace

XroshotSessionConfig XroshotSessionConfig::From(const MessagingSettings& settings)
{
    XroshotSessionConfig c;
    c.serverName = settings.serverName;
    c.agentId = settings.agentId;
    c.textPrice = settings.textPrice.Value();
    c.voicePrice = settings.voicePrice.Value();
    c.problem = settings.Problem();
    return c;
}

struct XroshotSession::Private {
    // Every step up to Pausing runs with m_busy set. Reread does not, so a new send may start
    // while the balance is still on its way.
    enum class Phase { Idle, Bind, UserInfo, MoneyStatus, Syncing, Submitting, Pausing, Reread };
    Phase phase = Phase::Idle;
    QString userId;
    QString password;  // kept for the unbind only
    QString bindLine;  // the login log line, repeated when a later step fails

    XroshotMessage message;
    QList<SendList> batches;
    QString sendTime;
    int batch = 0;  // 0-based index of the batch being submitted
    // Failed attempts at the current batch; NextBatch sets it back to 0.
    int tries = 0;
    // Ties an answer to the current attempt. A new batch gets a new id; a retry gets one only when
    // the service is known to have answered.
    QString sendId;
    bool allAccepted = true;
    // People of this send's accepted batches by the service's sequence
    // number, for the reports: batch numbers start from 1 in every send,
    // so a late report of an earlier send would match them.
    QHash<int, QList<Person>> accepted;
    // Sequence number and place packed into one key, so a repeated report is not counted twice.
    QSet<qint64> reported;
    // Reports that came while a batch's answer was still awaited (it was
    // lost and is being asked for again), by sequence number: counted once
    // the batch is accepted under that number, dropped with the send.
    QHash<int, QList<DeliveryReport>> early;

    QTimer pause;
    TimeSync* sync = nullptr;
    // The gateway may go before the session when its owner closes.
    QPointer<MessageGateway> gateway;
};

XroshotSession::XroshotSession(MessageGateway& gateway, XroshotSessionConfig config, QObject* parent)
    : QObject(parent), d(std::make_unique<Private>()), m_gateway(gateway), m_config(std::move(config))
{
    d->gateway = &m_gateway;
    d->pause.setSingleShot(true);
    connect(&d->pause, &QTimer::timeout, this, [this] { NextBatch(); });
    connect(&m_gateway, &MessageGateway::bindFinished, this, &XroshotSession::OnBind);
    connect(&m_gateway, &MessageGateway::userInfoFinished, this, &XroshotSession::OnUserInfo);
    connect(&m_gateway, &MessageGateway::moneyStatusFinished, this, &XroshotSession::OnMoneyStatus);
    connect(&m_gateway, &MessageGateway::submitFinished, this, &XroshotSession::OnSubmit);
    connect(&m_gateway, &MessageGateway::deliveryReport, this, &XroshotSession::OnReport);
}

XroshotSession::~XroshotSession()
{
    Close();
}

bool XroshotSession::CanSend(XroshotKind kind) const
{
    return kind == XroshotKind::Text ? m_textAllowed : m_voiceAllowed;
}

// ---- login

void XroshotSession::Login(const QString& userId, const QString& password)
{
    if (m_busy || m_connected)
        return;
    emit logCleared();
    // Both stay false until the money status of this login shows that the account may send.
    m_textAllowed = m_voiceAllowed = false;
    if (!m_config.problem.isEmpty()) {
        emit alert(m_config.problem);
        emit loginFinished(false);
        return;
    }
    d->userId = userId;
    d->password = password;
    d->bindLine.clear();
    m_busy = true;
    d->phase = Private::Phase::Bind;
    m_gateway.Bind(userId, password, m_config.serverName);
}

// The state is reset before the signal, so whoever receives it finds the session idle.
void XroshotSession::EndLogin(bool canSend)
{
    d->phase = Private::Phase::Idle;
    m_busy = false;
    emit loginFinished(canSend);
}

void XroshotSession::OnBind(const BindResult& r)
{
    if (d->phase != Private::Phase::Bind)
        return;
    if (r.libraryCode != MessagingCodes::Success) {
        const QString text = MessagingCodes::LibraryText(r.libraryCode);
        emit logLine(u"로그인 : "_s + text);
        emit alert(text);
        // Without a bind there will be no unbind, the only use the password is kept for.
        d->password.clear();
        EndLogin(false);
        return;
    }
    d->bindLine = u"로그인   : "_s + MessagingCodes::ServiceText(r.serviceResult);
    emit logLine(d->bindLine);
    if (r.serviceResult != MessagingCodes::ServiceSuccess) {
        d->password.clear();
        EndLogin(false);
        return;
    }
    // From here on the session counts as bound even if a later login step fails, so the password
    // stays until Close has unbound it.
    m_connected = true;
    d->phase = Private::Phase::UserInfo;
    m_gateway.UserInfo(d->userId, m_config.serverName, m_config.agentId, m_config.clientAddress);
}

void XroshotSession::OnUserInfo(const UserInfoResult& r)
{
    if (d->phase != Private::Phase::UserInfo)
        return;
    if (r.libraryCode != MessagingCodes::Success) {
        emit logLine(d->bindLine);
        EndLogin(false);
        return;
    }
    // A refusal by the service does not end the login here; the money status is asked for with the
    // service number already held.
    if (r.serviceResult == MessagingCodes::ServiceSuccess) {
        m_serviceNumber = r.serviceNumber;
        emit logLine(u"  크로샷번호   = "_s + r.serviceNumber);
        emit logLine(u"  발송용이름   = "_s + r.senderName);
        emit logLine(u"  핸드폰번호   = "_s + r.mobileNumber);
    }
    d->phase = Private::Phase::MoneyStatus;
    m_gateway.MoneyStatus(d->userId, m_config.serverName, m_serviceNumber, m_config.clientAddress);
}

void XroshotSession::OnMoneyStatus(const MoneyStatusResult& r)
{
    // After a send only the balance is taken over; what may be sent is left alone. If the reading
    // fails, the old balance stays.
    if (d->phase == Private::Phase::Reread) {
        d->phase = Private::Phase::Idle;
        if (r.libraryCode == MessagingCodes::Success && r.serviceResult == MessagingCodes::ServiceSuccess) {
            m_balance = r.balance.Value();
            emit balanceChanged(m_balance);
        }
        return;
    }
    if (d->phase != Private::Phase::MoneyStatus)
        return;
    if (r.libraryCode != MessagingCodes::Success) {
        emit logLine(d->bindLine);
        EndLogin(false);
        return;
    }
    if (r.serviceResult != MessagingCodes::ServiceSuccess) {
        EndLogin(false);
        return;
    }
    m_balance = r.balance.Value();
    emit logLine(u"  크로샷번호   = "_s + m_serviceNumber);
    emit logLine(u"  결제방법      = "_s + QString::number(r.paymentMethod));
    emit logLine(u"  현재잔액      = "_s + QString::number(m_balance));
    emit balanceChanged(m_balance);
    const bool canSend = Billable(r);
    m_textAllowed = m_voiceAllowed = canSend;
    if (!canSend)
        emit alert(BillingMessage());
    EndLogin(canSend);
}

// ---- sending

QString XroshotSession::BalanceQuestion(qint64 cost, qint64 balance)
{
    return u"발송 요금이 현재잔액보다 많습니다.\r\r발송 요금 : %1원\r현재잔액 : %2원\r\r그래도 발송하시겠습니까?"_s.arg(
        Won(cost).Text(), Won(balance).Text());
}

void XroshotSession::Send(const XroshotMessage& message, const XroshotBatches& batches)
{
    if (m_busy)
        return;
    if (!CanSend(message.kind)) {
        emit alert(u"크로샷 접속 후 발송하세요."_s);
        emit sendFinished(false);
        return;
    }
    if (!batches.Ok() || batches.batches.isEmpty()) {
        emit alert(batches.Ok() ? XroshotBatchBuilder::NobodyMessage() : batches.error);
        emit sendFinished(false);
        return;
    }
    m_busy = true;
    d->message = message;
    d->batches = batches.batches;
    // Also replaces a pending Reread, whose answer is then ignored.
    d->phase = Private::Phase::Syncing;
    // The send time must come from the service's time, not the computer's;
    // a failing time server leaves the clock as it was.
    if (!d->sync) {
        // Made once and reused, so the connection below exists once and each sync starts the
        // batches once. The phase test drops a sync that finishes after Close.
        d->sync = new TimeSync(this);
        connect(d->sync, &TimeSync::finished, this, [this](bool) {
            if (d->phase == Private::Phase::Syncing)
                StartSubmitting();
        });
    }
    if (m_config.timeServer.isEmpty())
        d->sync->Start();
    else
        d->sync->Start(m_config.timeServer, m_config.timeSyncTimeoutMs);
}

void XroshotSession::StartSubmitting()
{
    emit logCleared();
    m_failures.clear();
    emit failuresCleared();
    m_counts = XroshotCounts{};
    d->accepted.clear();
    d->reported.clear();
    d->early.clear();
    emit countsChanged();

    // Taken only after the sync and then used for the check and for every batch, so the time
    // checked is the time sent.
    d->sendTime = XroshotSendCheck::SendTime(d->message);
    std::optional<QString> refused = XroshotSendCheck::PastTime(d->message, d->sendTime);
    if (!refused)
        refused = XroshotSendCheck::Fields(d->message);
    if (refused) {
        Abandon(*refused);
        return;
    }
    int people = 0;
    for (const SendList& b : d->batches)
        people += b.count;
    const qint64 price = d->message.kind == XroshotKind::Voice ? m_config.voicePrice : m_config.textPrice;
    // At a price of 20 won, 150 people cost 3000 won. A balance of 3000 goes ahead without a
    // question; 2999 asks first.
    const qint64 cost = price * people;
    if (cost > m_balance) {
        // With no m_ask set, a balance that is too low counts as a no.
        const bool yes = m_ask && m_ask(BalanceQuestion(cost, m_balance));
        // The question may have stayed open while the form was closed.
        if (d->phase != Private::Phase::Syncing)
            return;
        if (!yes) {
            Abandon({});
            return;
        }
    }
    // NextBatch steps forward before it submits, so it has to start one before the first batch.
    d->batch = -1;
    d->allAccepted = true;
    emit progress(0, int(d->batches.size()));
    NextBatch();
}

// An empty message ends the send without an alert, as after the user's own no; sendFinished is
// still emitted.
void XroshotSession::Abandon(const QString& message)
{
    d->phase = Private::Phase::Idle;
    m_busy = false;
    if (!message.isEmpty())
        emit alert(message);
    emit sendFinished(false);
}

// Runs at the start, after each pause and after a batch is given up. Past the last batch it ends
// the send instead.
void XroshotSession::NextBatch()
{
    ++d->batch;
    if (d->batch >= d->batches.size()) {
        FinishSend();
        return;
    }
    d->tries = 0;
    d->sendId = MessageGateway::NewSendId();
    SubmitCurrent();
}

void XroshotSession::SubmitCurrent()
{
    // Set before the call, since OnSubmit accepts an answer only in this phase.
    d->phase = Private::Phase::Submitting;
    const SendList& b = d->batches.at(d->batch);
    const XroshotMessage& m = d->message;
    // The service's batch numbers start at 1, the index at 0.
    m_gateway.Submit2(m.kind, d->userId, m_config.serverName, m_config.agentId, m_config.clientAddress, d->batch + 1,
                      m.subject, d->sendTime, m.callBack, m.kind == XroshotKind::Voice ? m.answerCount : 0, b.count,
                      b.text, m.text, d->sendId);
}

void XroshotSession::OnSubmit(const SubmitResult& r)
{
    // The id test drops a late answer to an attempt that has since been replaced under a new id.
    if (d->phase != Private::Phase::Submitting || r.sendId != d->sendId)
        return;
    const int number = d->batch + 1;
    const SendList& b = d->batches.at(d->batch);
    if (r.libraryCode == MessagingCodes::Success && r.serviceResult == MessagingCodes::ServiceSuccess) {
        // Must come before the early reports are counted, because CountReport looks the people up
        // here.
        d->accepted.insert(r.sequenceNumber, PeopleOf(b));
        m_counts.sent += b.count;
        emit countsChanged();
        for (const DeliveryReport& early : d->early.take(r.sequenceNumber))
            CountReport(early);
        emit progress(number, int(d->batches.size()));
        // The phase leaves Submitting, so reports that come during the pause go straight to
        // CountReport.
        d->phase = Private::Phase::Pausing;
        d->pause.start(m_config.pauseMs);
        return;
    }
    const QString text = r.libraryCode != MessagingCodes::Success ? MessagingCodes::LibraryText(r.libraryCode)
                                                                  : MessagingCodes::ServiceText(r.serviceResult);
    emit logLine(u"발송 [%1] : "_s.arg(number) + text);
    // TriesPerBatch counts every attempt, the first included. A retry goes out at once, without
    // the pause that follows an accepted batch.
    if (++d->tries < TriesPerBatch) {
        // A refusal the service answered is a new attempt; an answer that
        // never came must be asked again under the same id.
        if (!OutcomeUnknown(r.libraryCode))
            d->sendId = MessageGateway::NewSendId();
        SubmitCurrent();
        return;
    }
    // Skipped for good: everyone in it failed with the last reason.
    d->allAccepted = false;
    // People of a batch given up count twice: 40 of them add 40 to notSent here and 40 to failed
    // through AddFailure.
    m_counts.notSent += b.count;
    for (const Person& p : PeopleOf(b))
        AddFailure(p.name, p.number, text);
    NextBatch();
}

void XroshotSession::AddFailure(const QString& name, const QString& number, const QString& text)
{
    const QString line = u"%1 %2 : %3"_s.arg(name, number, text);
    m_failures.append(line);
    ++m_counts.failed;
    emit failureAdded(line);
    emit countsChanged();
}

void XroshotSession::FinishSend()
{
    m_busy = false;
    // One completed run uses up the permission for its kind. Only the money status of a new login
    // gives it back; the other kind is not touched.
    if (d->message.kind == XroshotKind::Text)
        m_textAllowed = false;
    else
        m_voiceAllowed = false;
    const bool complete = d->allAccepted;
    emit alert(complete ? DoneMessage() : PartialMessage(m_counts));
    emit sendFinished(complete);
    // The balance changed with the send: read it again.
    d->phase = Private::Phase::Reread;
    m_gateway.MoneyStatus(d->userId, m_config.serverName, m_serviceNumber, m_config.clientAddress);
}

void XroshotSession::OnReport(const DeliveryReport& r)
{
    emit logLine(u"전송결과 : "_s + MessagingCodes::ServiceText(r.serviceResult));
    if (r.serviceResult == MessagingCodes::ServiceSuccess) {
        emit logLine(u"  발송회차    = "_s + QString::number(r.sequenceNumber));
        emit logLine(u"  요금        = "_s + QString::number(r.charge));
    }
    // Held back only while an answer is awaited. In other phases an unknown number cannot become
    // accepted by a pending answer, and CountReport ignores it.
    if (d->phase == Private::Phase::Submitting && !d->accepted.contains(r.sequenceNumber)) {
        d->early[r.sequenceNumber].append(r);
        return;
    }
    CountReport(r);
}

void XroshotSession::CountReport(const DeliveryReport& r)
{
    const auto people = d->accepted.constFind(r.sequenceNumber);
    // place counts from 1, so a batch of 40 people takes 1 to 40; anything else is ignored.
    if (people == d->accepted.constEnd() || r.place < 1 || r.place > people->size())
        return;
    // Widened before the shift, as an int has no room for it. Sequence 3, place 7 gives 3 *
    // 4294967296 + 7 = 12884901895.
    const qint64 key = qint64(r.sequenceNumber) << 32 | r.place;
    if (d->reported.contains(key))
        return;
    d->reported.insert(key);
    if (r.serviceResult == MessagingCodes::ServiceSuccess) {
        ++m_counts.success;
        emit countsChanged();
    } else {
        const Person& p = people->at(r.place - 1);
        AddFailure(p.name, p.number, MessagingCodes::ServiceText(r.serviceResult));
    }
}

// Also run by the destructor, so it has to work in every phase and a second time: m_connected lets
// the unbind happen once.
void XroshotSession::Close()
{
    d->pause.stop();
    if (m_busy && (d->phase == Private::Phase::Submitting || d->phase == Private::Phase::Pausing)) {
        // Closing mid-send: what was not tried is not sent.
        int notSent = m_counts.notSent;
        // A batch still awaiting its answer counts as not sent; during a pause the current one is
        // already accepted and is passed over. With batches of 100, 100 and 40, closing in the
        // first pause adds 140, and closing before the first answer adds 240.
        for (int i = d->batch + (d->phase == Private::Phase::Pausing ? 1 : 0); i < d->batches.size(); ++i)
            notSent += d->batches.at(i).count;
        m_counts.notSent = notSent;
        emit countsChanged();
    }
    // Answers and timer events that still arrive find no phase they belong to.
    d->phase = Private::Phase::Idle;
    m_busy = false;
    m_textAllowed = m_voiceAllowed = false;
    if (m_connected) {
        m_connected = false;
        if (d->gateway)
            d->gateway->Unbind(d->userId, d->password);
    }
    // Cleared only after Unbind, which needs it.
    d->password.clear();
}

QString XroshotSession::BillingMessage()
{
    return u"전화요금 합산 청구 등록 후 이용하세요"_s;
}

QString XroshotSession::DoneMessage()
{
    return u"전송요청을 완료하였습니다...."_s;
}

QString XroshotSession::PartialMessage(const XroshotCounts& counts)
{
    return u"전송요청을 모두 완료하지 못하였습니다.\r\r발송 : %1명\r실패 : %2명\r미발송 : %3명"_s.arg(
        FormatMoney(counts.sent), FormatMoney(counts.failed), FormatMoney(counts.notSent));
}

}  // namespace velmira
