/*
 * Turns each job into one libcurl SMTP upload and reports its outcome through signals. Run()
 * builds a Transfer and hands its easy handle to the multi handle; from then on libcurl calls back
 * into ReadBody() for the message bytes and Debug() for the dialogue, until OnDone() frees the
 * Transfer and emits done(). The multi handle outlives the transfers, so the next job can reuse
 * the connection. Abort() and Progress() may come from other threads and touch only the atomics
 * and the mutex-guarded socket list. A job must have ended before the next Run(), because
 * m_transfer holds just one.
 */
#include "core/messaging/MailSlotWorker.h"

#include "core/messaging/CurlMulti.h"
#include "core/messaging/SmtpDialogue.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace velmira {

struct MailSlotWorker::Transfer {
    MailSlotWorker* owner = nullptr;
    MailJob job;
    qint64 sent = 0;
    SmtpDialogue dialogue;
    curl_slist* recipients = nullptr;
    CURL* easy = nullptr;
    char error[CURL_ERROR_SIZE] = {};

    Transfer(MailSlotWorker* worker, const MailJob& j, const QString& user, const QString& password)
        : owner(worker), job(j), dialogue(user, password)
    {
    }
    ~Transfer()
    {
        // The handle goes before the recipient list, because libcurl keeps only a pointer to that
        // list.
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(recipients);
    }
    // A copy would free the handle and the list twice, and libcurl holds pointers into this very
    // object.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    qint64 Total() const { return job.head.size() + job.shared.size(); }
};

// SMTP wants the sender in angle brackets; an empty address becomes "<>", the null return path.
MailSlotWorker::MailSlotWorker(const SmtpAccount& account, const QString& envelopeFrom)
    : m_account(account), m_envelopeFrom('<' + envelopeFrom.toUtf8() + '>')
{
}

MailSlotWorker::~MailSlotWorker()
{
    // Close() normally ran in the worker's thread already.
    Close();
}

void MailSlotWorker::Run(const MailJob& job)
{
    if (m_aborted)
        return;
    if (!m_multi) {
        // One connection, kept for this slot's next recipient.
        m_multi = std::make_unique<CurlMulti>(1);
        m_multi->onDone = [this](CURL* easy, CURLcode result) { OnDone(easy, result); };
    }
    auto t = std::make_unique<Transfer>(this, job, m_account.user, m_account.password);
    // curl_slist_append() copies the text, and curl_easy_setopt() copies its string options, so
    // the temporaries here and below may die at once.
    t->recipients = curl_slist_append(nullptr, ('<' + job.address.toUtf8() + '>').constData());
    CURL* e = t->easy = curl_easy_init();

    const SmtpEndpoint& at = m_account.endpoint;
    curl_easy_setopt(e, CURLOPT_URL, at.Url().toUtf8().constData());
    curl_easy_setopt(e, CURLOPT_MAIL_FROM, m_envelopeFrom.constData());
    curl_easy_setopt(e, CURLOPT_MAIL_RCPT, t->recipients);
    curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(e, CURLOPT_READFUNCTION, &MailSlotWorker::ReadBody);
    curl_easy_setopt(e, CURLOPT_READDATA, t.get());
    // ReadBody() must deliver exactly this many bytes: a head of 300 and a shared part of 5000
    // announce 5300.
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
    // This limits the whole transfer, connecting included, not just the idle time.
    curl_easy_setopt(e, CURLOPT_TIMEOUT, long(m_account.timeoutSeconds));
    // Without this libcurl may use signals for time-outs, which does not work reliably with
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    // libcurl calls the debug function only in verbose mode.
    curl_easy_setopt(e, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(e, CURLOPT_DEBUGFUNCTION, &MailSlotWorker::Debug);
    curl_easy_setopt(e, CURLOPT_DEBUGDATA, t.get());
    // libcurl calls this at least once a second even while it blocks for a
    // reply, so a stop is seen there too.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &MailSlotWorker::XferInfo);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);
    // Our own sockets, so that Abort() can cut them from another thread.
    curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, &MailSlotWorker::OpenSocket);
    curl_easy_setopt(e, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(e, CURLOPT_CLOSESOCKETFUNCTION, &MailSlotWorker::CloseSocket);
    // The worker is passed here, not the Transfer: a kept connection is closed after the Transfer
    // that opened it is gone.
    curl_easy_setopt(e, CURLOPT_CLOSESOCKETDATA, this);

    // The count is cleared before the new total appears; Progress() reads the total first, so it
    // cannot pair it with an older count.
    m_sent = 0;
    m_total = t->Total();
    // Stored before Add(), since OnDone() recognises a completion by comparing its handle with
    // m_transfer.
    m_transfer = std::move(t);
    m_multi->Add(e);
}

void MailSlotWorker::OnDone(CURL* easy, CURLcode result)
{
    if (!m_transfer || m_transfer->easy != easy)
        return;
    // Moved out first, so m_transfer is already empty when done() is emitted and a receiver may
    // call Run() again. All values are copied out before the reset.
    std::unique_ptr<Transfer> t = std::move(m_transfer);
    // The buffer starts zeroed and libcurl does not fill it for every error; the generic text for
    // the result code then stands in.
    const QString errorText = t->error[0] ? QString::fromUtf8(t->error) : QString::fromUtf8(curl_easy_strerror(result));
    const int id = t->job.id, replyCode = t->dialogue.ErrorCode();
    const QString replyText = t->dialogue.ErrorText();
    m_total = 0;
    m_sent = 0;
    t.reset();
    emit done(id, int(result), replyCode, replyText, errorText);
}

void MailSlotWorker::Close()
{
    if (m_transfer) {
        // Taking a transfer out of the multi handle mid-way would have
        // libcurl end the message and wait for the reply: cut it off first.
        Abort();
        // The handle has to leave the multi handle before the Transfer's destructor cleans it up.
        if (m_multi)
            m_multi->Remove(m_transfer->easy);
        m_transfer.reset();
    }
    // Closing the kept connection calls CloseSocket(), which needs the mutex and the socket list.
    // Both would be destroyed before m_multi if this were left to member destruction.
    m_multi.reset();
}

void MailSlotWorker::Abort()
{
    // The flag is set under the same lock OpenSocket() holds, so a socket is either listed here
    // and shut down or never opened. The sockets are only shut down; closing them stays with
    // libcurl.
    std::lock_guard lock(m_socketsMutex);
    m_aborted = true;
    for (curl_socket_t s : m_sockets)
        ::shutdown(s, SHUT_RDWR);
}

int MailSlotWorker::Progress() const
{
    // With 2650 of 5300 bytes sent this gives 50; with no transfer the total is 0 and so is the
    // result. The two loads are separate, hence the clamp.
    const qint64 total = m_total, sent = m_sent;
    return total > 0 ? int(std::clamp<qint64>(sent * 100 / total, 0, 100)) : 0;
}

// Presents head and shared part as one stream, with t->sent as the position across both. With a
// head of 300 and room for 1000, the first pass copies 300 bytes and the second 700 from the start
// of the shared part; the next call resumes there at offset 700. Returning 0 tells libcurl the
// message is complete.
size_t MailSlotWorker::ReadBody(char* buffer, size_t size, size_t count, void* data)
{
    auto* t = static_cast<Transfer*>(data);
    if (t->owner->m_aborted)
        return CURL_READFUNC_ABORT;
    const size_t room = size * count;
    size_t written = 0;
    while (written < room && t->sent < t->Total()) {
        const bool inHead = t->sent < t->job.head.size();
        const QByteArray& part = inHead ? t->job.head : t->job.shared;
        const qint64 at = inHead ? t->sent : t->sent - t->job.head.size();
        const size_t n = qMin<size_t>(room - written, size_t(part.size() - at));
        std::memcpy(buffer + written, part.constData() + at, n);
        written += n;
        t->sent += qint64(n);
    }
    t->owner->m_sent = t->sent;
    return written;
}

int MailSlotWorker::Debug(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const QByteArray bytes(data, qsizetype(size));
    QStringList lines;
    // Remembered so that status() is emitted only when these bytes changed it.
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
    MailSlotWorker* w = t->owner;
    const int id = t->job.id;
    if (!lines.isEmpty())
        emit w->lines(id, lines);
    if (type == CURLINFO_HEADER_IN)
        emit w->replies(id, t->dialogue.Replies());
    if (t->dialogue.Status() != before)
        emit w->status(id, t->dialogue.Status());
    return 0;
}

int MailSlotWorker::XferInfo(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A non-zero result makes libcurl end the transfer as aborted by callback.
    return static_cast<MailSlotWorker*>(self)->m_aborted ? 1 : 0;
}

curl_socket_t MailSlotWorker::OpenSocket(void* self, curlsocktype purpose, curl_sockaddr* address)
{
    auto* me = static_cast<MailSlotWorker*>(self);
    // Held from the check of the flag until the socket is listed, so Abort() cannot slip in
    // between and miss it.
    std::lock_guard lock(me->m_socketsMutex);
    if (purpose != CURLSOCKTYPE_IPCXN || me->m_aborted)
        return CURL_SOCKET_BAD;
    const curl_socket_t s = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (s != CURL_SOCKET_BAD)
        me->m_sockets.push_back(s);
    return s;
}

int MailSlotWorker::CloseSocket(void* self, curl_socket_t socket)
{
    auto* me = static_cast<MailSlotWorker*>(self);
    // Closed under the lock: Abort() never shuts down a number already reused.
    std::lock_guard lock(me->m_socketsMutex);
    std::erase(me->m_sockets, socket);
    return ::close(socket);
}

}  // namespace velmira
