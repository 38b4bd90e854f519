#include "core/messaging/MailSender.h"

#include "core/messaging/CurlMulti.h"
#include "core/messaging/SmtpDialogue.h"

#include <QTimer>

#include <cstring>

namespace velmira {

using namespace Qt::StringLiterals;

struct MailSender::Transfer {
    MailSender* owner = nullptr;
    int slot = 0;
    QString address;
    int tries = 0;  // transport retries so far
    QByteArray head;
    QByteArray shared;  // the message's one copy, shared implicitly
    qint64 sent = 0;
    SmtpDialogue dialogue;
    curl_slist* recipients = nullptr;
    CURL* easy = nullptr;
    char error[CURL_ERROR_SIZE] = {};

    Transfer(const QString& user, const QString& password) : dialogue(user, password) {}
    ~Transfer()
    {
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(recipients);
    }
    qint64 Total() const { return head.size() + shared.size(); }
};

struct MailSender::Slot {
    std::unique_ptr<Transfer> transfer;
};

// The C callbacks reach the sender's private parts through this friend.
struct TransferCallbacks {
    static size_t Read(char* buffer, size_t size, size_t count, void* data)
    {
        auto* t = static_cast<MailSender::Transfer*>(data);
        const size_t room = size * count;
        size_t written = 0;
        while (written < room && t->sent < t->Total()) {
            const bool inHead = t->sent < t->head.size();
            const QByteArray& part = inHead ? t->head : t->shared;
            const qint64 at = inHead ? t->sent : t->sent - t->head.size();
            const size_t n = qMin<size_t>(room - written, size_t(part.size() - at));
            std::memcpy(buffer + written, part.constData() + at, n);
            written += n;
            t->sent += qint64(n);
        }
        return written;
    }

    static int Debug(CURL*, curl_infotype type, char* data, size_t size, void* user)
    {
        auto* t = static_cast<MailSender::Transfer*>(user);
        const QByteArray bytes(data, qsizetype(size));
        QStringList lines;
        const QString before = t->dialogue.Status();
        switch (type) {
            case CURLINFO_TEXT:
                lines = t->dialogue.Info(bytes);
                break;
            case CURLINFO_HEADER_IN:
                lines = t->dialogue.Received(bytes);
                break;
            case CURLINFO_HEADER_OUT:
                lines = t->dialogue.Sent(bytes);
                break;
            default:
                return 0;  // the message itself and TLS records stay out of the log
        }
        MailSender* s = t->owner;
        s->Log(t->slot, lines);
        if (type == CURLINFO_HEADER_IN)
            emit s->slotNote(t->slot, QString::number(t->dialogue.Replies()));
        if (t->dialogue.Status() != before)
            emit s->slotStatus(t->slot, t->dialogue.Status());
        return 0;
    }
};

namespace {

bool IsTransportFailure(CURLcode code)
{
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
    if (m_multi)
        for (auto& slot : m_slots)
            if (slot->transfer)
                m_multi->Remove(slot->transfer->easy);
    m_slots.clear();
    m_multi.reset();
}

void MailSender::Start(const SmtpAccount& account, const MailMessage& message, const QString& envelopeFrom,
                       const QStringList& addresses)
{
    if (m_running)
        return;
    m_account = account;
    m_message = message;
    m_envelopeFrom = MailMessage::OneLine(envelopeFrom).trimmed();
    m_queue.assign(addresses.begin(), addresses.end());
    m_delivered = m_failed = m_notSent = 0;
    m_sequence = 0;
    m_running = true;
    const int count = qMax(1, account.connections);
    m_multi = std::make_unique<CurlMulti>(count);
    m_multi->onDone = [this](CURL* easy, CURLcode result) { OnDone(easy, int(result)); };
    m_slots.clear();
    for (int i = 0; i < count; ++i)
        m_slots.push_back(std::make_unique<Slot>());
    for (int i = 0; i < count; ++i)
        StartNext(i);
    if (std::none_of(m_slots.begin(), m_slots.end(), [](const auto& s) { return bool(s->transfer); }))
        Finish();
}

void MailSender::StartNext(int slot)
{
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
    auto t = std::make_unique<Transfer>(m_account.user, m_account.password);
    t->owner = this;
    t->slot = slot;
    t->address = address;
    t->tries = tries;
    t->head = m_message.HeadFor(address, ++m_sequence);
    t->shared = m_message.Shared();
    t->recipients = curl_slist_append(nullptr, ('<' + address.toUtf8() + '>').constData());
    CURL* e = t->easy = curl_easy_init();

    const SmtpEndpoint& at = m_account.endpoint;
    curl_easy_setopt(e, CURLOPT_URL, at.Url().toUtf8().constData());
    curl_easy_setopt(e, CURLOPT_MAIL_FROM, ('<' + m_envelopeFrom.toUtf8() + '>').constData());
    curl_easy_setopt(e, CURLOPT_MAIL_RCPT, t->recipients);
    curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(e, CURLOPT_READFUNCTION, &TransferCallbacks::Read);
    curl_easy_setopt(e, CURLOPT_READDATA, t.get());
    curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, curl_off_t(t->Total()));
    curl_easy_setopt(e, CURLOPT_USERNAME, m_account.user.toUtf8().constData());
    curl_easy_setopt(e, CURLOPT_PASSWORD, m_account.password.toUtf8().constData());
    curl_easy_setopt(e, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    // Credentials never cross the network in clear, except to this computer.
    if (!at.ImplicitTls())
        curl_easy_setopt(e, CURLOPT_USE_SSL, long(at.IsLoopback() ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    if (!m_account.caFile.isEmpty())
        curl_easy_setopt(e, CURLOPT_CAINFO, m_account.caFile.toLocal8Bit().constData());
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT, long(m_account.timeoutSeconds));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(e, CURLOPT_DEBUGFUNCTION, &TransferCallbacks::Debug);
    curl_easy_setopt(e, CURLOPT_DEBUGDATA, t.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());

    m_slots[size_t(slot)]->transfer = std::move(t);
    m_multi->Add(e);
}

void MailSender::OnDone(void* easy, int resultCode)
{
    Transfer* t = nullptr;
    curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    if (!t)
        return;
    const int slot = t->slot;
    std::unique_ptr<Transfer> done = std::move(m_slots[size_t(slot)]->transfer);
    const auto result = CURLcode(resultCode);
    if (result == CURLE_OK) {
        ++m_delivered;
        emit slotStatus(slot, u"Email Send......."_s);
        emit delivered(done->address);
    } else if (done->dialogue.ErrorCode() == 0 && IsTransportFailure(result) && done->tries < TransportRetries) {
        emit slotStatus(slot, u"Normal Resending"_s);
        Launch(slot, done->address, done->tries + 1);
        return;
    } else {
        ++m_failed;
        int code = done->dialogue.ErrorCode();
        QString text = done->dialogue.ErrorText();
        if (code == 0) {
            code = int(result);
            text = done->error[0] ? QString::fromUtf8(done->error) : QString::fromUtf8(curl_easy_strerror(result));
        }
        emit failed(done->address, code, text);
    }
    done.reset();
    emit slotNote(slot, u">"_s);
    if (m_running)
        StartNext(slot);
    if (m_running && std::none_of(m_slots.begin(), m_slots.end(), [](const auto& s) { return bool(s->transfer); }))
        Finish();
}

void MailSender::Stop()
{
    if (!m_running)
        return;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        std::unique_ptr<Transfer> t = std::move(m_slots[i]->transfer);
        emit slotStatus(int(i), QString());
        if (!t)
            continue;
        m_multi->Remove(t->easy);
        ++m_notSent;
        emit notSent(t->address);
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
    // The multi handle may be on the call stack (a transfer just ended).
    if (m_multi)
        m_multi.release()->deleteLater();
    QTimer::singleShot(0, this, [this] { emit finished(); });
}

int MailSender::Progress(int slot) const
{
    if (slot < 0 || size_t(slot) >= m_slots.size() || !m_slots[size_t(slot)]->transfer)
        return 0;
    const Transfer& t = *m_slots[size_t(slot)]->transfer;
    return t.Total() > 0 ? int(t.sent * 100 / t.Total()) : 0;
}

void MailSender::Log(int slot, const QStringList& lines)
{
    for (const QString& line : lines)
        emit protocolMessage(slot, line);
}

}  // namespace velmira
