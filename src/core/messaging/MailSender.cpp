/*
 * Sends one message to a list of addresses over several slots, each with its own worker thread.
 * Start fills the queue, StartNext gives a slot its next address, and Launch posts the job to the
 * slot's Lane. The worker's signals come back queued to this object's thread, where OnDone counts
 * the result, retries or takes the next address. Each transfer has an id, and reports whose id no
 * longer matches the slot are dropped. When no slot is busy, or on Stop, Finish retires the lanes
 * and emits finished later.
 */
#include "core/messaging/MailSender.h"

#include "core/messaging/CurlMulti.h"
#include "core/messaging/MailSlotWorker.h"

#include <QThread>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace velmira {

using namespace Qt::StringLiterals;

// One slot's thread and the worker living in it. The worker's last call
// closes its connection and ends the thread; the worker object is deleted
// here once its thread is gone.
struct MailSender::Lane {
    QThread thread;
    MailSlotWorker* worker;
    bool closing = false;

    Lane(const SmtpAccount& account, const QString& envelopeFrom, int slot)
        : worker(new MailSlotWorker(account, envelopeFrom))
    {
        thread.setObjectName(u"mail slot %1"_s.arg(slot + 1));
        worker->moveToThread(&thread);
        thread.start();
    }
    ~Lane()
    {
        // The order matters: the thread is asked to end, then waited for, and only then is the
        // worker deleted, so it is not destroyed while its thread may still be running it. The
        // wait blocks the caller.
        Close();
        thread.wait();
        delete worker;
    }
    Lane(const Lane&) = delete;
    Lane& operator=(const Lane&) = delete;

    void Post(const MailJob& job)
    {
        QMetaObject::invokeMethod(
            worker, [w = worker, job] { w->Run(job); }, Qt::QueuedConnection);
    }
    void Close()
    {
        // Only the first call posts the shutdown; Finish and the destructor both call this.
        if (std::exchange(closing, true))
            return;
        // Queued like the jobs, so it runs after those already posted. quit() follows the worker's
        // Close on the same thread, so the connection is closed before the event loop ends.
        QMetaObject::invokeMethod(
            worker,
            [w = worker] {
                w->Close();
                QThread::currentThread()->quit();
            },
            Qt::QueuedConnection);
    }
};

struct MailSender::Slot {
    std::unique_ptr<Lane> lane;  // started with the slot's first address
    int id = 0;                  // the running transfer; 0 while idle
    QString address;
    int tries = 0;  // transport retries so far
};

namespace {

bool IsTransportFailure(CURLcode code)
{
    // Failures of the connection itself, where another try may succeed. Other codes count as
    // final.
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
            return true;
        default:
            return false;
    }
}

}  // namespace

MailSender::MailSender(QObject* parent) : QObject(parent) {}

MailSender::~MailSender()
{
    // No thread may go on waiting for a server once the sender is gone.
    for (auto& slot : m_slots)
        if (slot->lane)
            slot->lane->worker->Abort();
    for (auto& lane : m_retired)
        lane->worker->Abort();
    m_slots.clear();
    m_retired.clear();
}

void MailSender::Start(const SmtpAccount& account, const MailMessage& message, const QString& envelopeFrom,
                       const QStringList& addresses)
{
    if (m_running)
        return;
    // Lanes of earlier runs are dropped only once their thread has ended, so their destructors do
    // not hold up this start.
    std::erase_if(m_retired, [](const auto& lane) { return lane->thread.isFinished(); });
    CurlMulti::GlobalInit();
    m_account = account;
    m_message = message;
    m_envelopeFrom = MailMessage::OneLine(envelopeFrom).trimmed();
    m_queue.assign(addresses.begin(), addresses.end());
    m_delivered = m_failed = m_notSent = 0;
    m_sequence = 0;
    m_running = true;
    const int count = qMax(1, account.connections);
    m_slots.clear();
    for (int i = 0; i < count; ++i)
        m_slots.push_back(std::make_unique<Slot>());
    for (int i = 0; i < count; ++i)
        StartNext(i);
    // With an empty list, or one of blank addresses only, no transfer starts and OnDone is not
    // reached, so the run has to be ended here for finished to be emitted.
    if (std::none_of(m_slots.begin(), m_slots.end(), [](const auto& s) { return s->id != 0; }))
        Finish();
}

void MailSender::StartNext(int slot)
{
    // Blank entries are passed over without a signal and appear in none of the totals.
    while (!m_queue.empty() && m_queue.front().trimmed().isEmpty())
        m_queue.pop_front();
    if (m_queue.empty()) {
        emit slotAddress(slot, QString());
        emit slotStatus(slot, QString());
        return;
    }
    const QString address = m_queue.front().trimmed();
    m_queue.pop_front();
    emit slotAddress(slot, address);
    emit slotStatus(slot, u"Connecting..."_s);
    emit slotNote(slot, u"nil"_s);
    Launch(slot, address, 0);
}

void MailSender::Launch(int slot, const QString& address, int tries)
{
    Slot& s = *m_slots[size_t(slot)];
    // The id is set before the job is posted, so the worker's first report already matches. The
    // sequence also rises for a retry, giving each attempt its own Message-ID.
    s.id = ++m_lastId;
    s.address = address;
    s.tries = tries;
    LaneOf(slot).Post(MailJob{s.id, address, m_message.HeadFor(address, ++m_sequence), m_message.Shared()});
}

MailSender::Lane& MailSender::LaneOf(int slot)
{
    std::unique_ptr<Lane>& lane = m_slots[size_t(slot)]->lane;
    if (lane)
        return *lane;
    // Created on first use and kept for the slot's later addresses: three addresses on ten slots
    // start only three threads. The signals are connected before Launch posts the job, so no
    // report is missed.
    lane = std::make_unique<Lane>(m_account, m_envelopeFrom, slot);
    // Queued: the worker emits on its own thread, the signals here leave from ours.
    const MailSlotWorker* w = lane->worker;
    connect(
        w, &MailSlotWorker::lines, this,
        [this, slot](int id, const QStringList& lines) {
            if (IsCurrent(slot, id))
                Log(slot, lines);
        },
        Qt::QueuedConnection);
    connect(
        w, &MailSlotWorker::status, this,
        [this, slot](int id, const QString& status) {
            if (IsCurrent(slot, id))
                emit slotStatus(slot, status);
        },
        Qt::QueuedConnection);
    connect(
        w, &MailSlotWorker::replies, this,
        [this, slot](int id, int count) {
            if (IsCurrent(slot, id))
                emit slotNote(slot, QString::number(count));
        },
        Qt::QueuedConnection);
    connect(
        w, &MailSlotWorker::done, this,
        [this, slot](int id, int curlCode, int replyCode, const QString& replyText, const QString& errorText) {
            OnDone(slot, id, curlCode, replyCode, replyText, errorText);
        },
        Qt::QueuedConnection);
    return *lane;
}

bool MailSender::IsCurrent(int slot, int id) const
{
    // Ids are never reused, so a late report of a stopped transfer or of an
    // earlier run matches nothing.
    return m_running && id != 0 && slot >= 0 && size_t(slot) < m_slots.size() && m_slots[size_t(slot)]->id == id;
}

void MailSender::OnDone(int slot, int id, int curlCode, int replyCode, const QString& replyText,
                        const QString& errorText)
{
    if (!IsCurrent(slot, id))
        return;
    Slot& s = *m_slots[size_t(slot)];
    // The slot is marked idle before any signal goes out, so if a receiver of delivered or failed
    // calls Stop, this address is not reported again as not sent.
    s.id = 0;
    const QString address = s.address;
    const auto result = CURLcode(curlCode);
    if (result == CURLE_OK) {
        ++m_delivered;
        emit slotStatus(slot, u"Email Send......."_s);
        emit delivered(address);
    } else if (replyCode == 0 && IsTransportFailure(result) && s.tries < TransportRetries) {
        emit slotStatus(slot, u"Normal Resending"_s);
        Launch(slot, address, s.tries + 1);
        return;
    } else {
        ++m_failed;
        if (replyCode != 0)
            emit failed(address, replyCode, replyText);
        else
            emit failed(address, curlCode, errorText);
    }
    emit slotNote(slot, u">"_s);
    // Checked again because a receiver of the signals above may have called Stop.
    if (m_running)
        StartNext(slot);
    if (m_running && std::none_of(m_slots.begin(), m_slots.end(), [](const auto& s) { return s->id != 0; }))
        Finish();
}

void MailSender::Stop()
{
    if (!m_running)
        return;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        Slot& s = *m_slots[i];
        emit slotStatus(int(i), QString());
        if (s.id == 0)
            continue;
        s.id = 0;
        // Abort is called directly from this thread; a queued call would stand behind the jobs
        // already posted. The id was cleared first, so the aborted transfer's late report is
        // ignored and the address is counted once, as not sent.
        s.lane->worker->Abort();
        ++m_notSent;
        emit notSent(s.address);
    }
    for (const QString& address : m_queue) {
        if (address.trimmed().isEmpty())
            continue;
        ++m_notSent;
        emit notSent(address.trimmed());
    }
    m_queue.clear();
    Finish();
}

void MailSender::Finish()
{
    m_running = false;
    // The threads close their connections (QUIT) on their own time.
    for (auto& slot : m_slots) {
        if (!slot->lane)
            continue;
        slot->lane->Close();
        // The lane moves to m_retired and is not destroyed here, because its destructor would
        // block until the server connection is closed.
        m_retired.push_back(std::move(slot->lane));
    }
    // Emitted from the event loop, so Start or Stop has returned before receivers hear of the end.
    QTimer::singleShot(0, this, [this] { emit finished(); });
}

int MailSender::Progress(int slot) const
{
    if (slot < 0 || size_t(slot) >= m_slots.size())
        return 0;
    const Slot& s = *m_slots[size_t(slot)];
    // Reads the worker's figure directly, without a queued call; an idle slot, or one without a
    // lane yet, gives 0.
    return s.id != 0 && s.lane ? s.lane->worker->Progress() : 0;
}

void MailSender::Log(int slot, const QStringList& lines)
{
    for (const QString& line : lines)
        emit protocolMessage(slot, line);
}

}  // namespace velmira
