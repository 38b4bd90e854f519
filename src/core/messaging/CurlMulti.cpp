/*
 * Connects libcurl's socket and timer callbacks to Qt. Through OnSocket and TimerCallback curl
 * says what it waits for; when a notifier or the timer fires, Act hands the event back to curl,
 * and ReadDone then collects the transfers that ended and calls onDone.
 */
#include "core/messaging/CurlMulti.h"

#include <QSocketNotifier>

#include <mutex>
#include <vector>

namespace velmira {

// One per socket curl watches. curl_multi_assign ties it to the socket, and curl passes it back as
// socketData on later calls.
struct CurlMulti::Watch {
    QSocketNotifier* read = nullptr;
    QSocketNotifier* write = nullptr;
};

namespace {

// Takes the pointer by reference so that the owner's copy is cleared as well.
void Retire(QSocketNotifier*& notifier)
{
    if (!notifier)
        return;
    // It may be the one whose signal is being delivered right now.
    notifier->setEnabled(false);
    notifier->disconnect();
    notifier->deleteLater();
    notifier = nullptr;
}

}  // namespace

void CurlMulti::GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlMulti::CurlMulti(int maxConnections, QObject* parent) : QObject(parent)
{
    GlobalInit();
    m_multi = curl_multi_init();
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &CurlMulti::SocketCallback);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &CurlMulti::TimerCallback);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, long(maxConnections));
    curl_multi_setopt(m_multi, CURLMOPT_MAXCONNECTS, long(maxConnections));
    m_timer.setSingleShot(true);
    // CURL_SOCKET_TIMEOUT stands for no socket at all: it tells curl that its time has run out.
    connect(&m_timer, &QTimer::timeout, this, [this] { Act(CURL_SOCKET_TIMEOUT, 0); });
}

CurlMulti::~CurlMulti()
{
    m_timer.stop();
    // Closing the cached connections calls the socket callback once more.
    curl_multi_cleanup(m_multi);
}

void CurlMulti::Add(CURL* easy)
{
    curl_multi_add_handle(m_multi, easy);
}

void CurlMulti::Remove(CURL* easy)
{
    curl_multi_remove_handle(m_multi, easy);
}

int CurlMulti::SocketCallback(CURL*, curl_socket_t s, int what, void* self, void* socketData)
{
    static_cast<CurlMulti*>(self)->OnSocket(s, what, static_cast<Watch*>(socketData));
    return 0;
}

int CurlMulti::TimerCallback(CURLM*, long timeoutMs, void* self)
{
    auto* me = static_cast<CurlMulti*>(self);
    // curl sends -1 to drop the timer. A timeout of 0 still goes through the timer, because curl
    // must not be called from inside its own callback.
    if (timeoutMs < 0)
        me->m_timer.stop();
    else
        me->m_timer.start(int(timeoutMs));
    return 0;
}

void CurlMulti::OnSocket(curl_socket_t s, int what, Watch* watch)
{
    if (what == CURL_POLL_REMOVE) {
        if (watch) {
            Retire(watch->read);
            Retire(watch->write);
            delete watch;
        }
        curl_multi_assign(m_multi, s, nullptr);
        return;
    }
    // curl passes null until a Watch has been assigned, so this is the first call for the socket.
    if (!watch) {
        watch = new Watch;
        curl_multi_assign(m_multi, s, watch);
    }
    const bool wantRead = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
    const bool wantWrite = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
    if (wantRead && !watch->read) {
        watch->read = new QSocketNotifier(qintptr(s), QSocketNotifier::Read, this);
        connect(watch->read, &QSocketNotifier::activated, this, [this, s] { Act(s, CURL_CSELECT_IN); });
    }
    if (wantWrite && !watch->write) {
        watch->write = new QSocketNotifier(qintptr(s), QSocketNotifier::Write, this);
        connect(watch->write, &QSocketNotifier::activated, this, [this, s] { Act(s, CURL_CSELECT_OUT); });
    }
    // Notifiers are kept and switched rather than rebuilt. Going from INOUT to IN turns the write
    // one off; left on, it would fire again and again while the socket can take data.
    if (watch->read)
        watch->read->setEnabled(wantRead);
    if (watch->write)
        watch->write->setEnabled(wantWrite);
}

void CurlMulti::Act(curl_socket_t s, int events)
{
    int running = 0;
    curl_multi_socket_action(m_multi, s, events, &running);
    ReadDone();
}

void CurlMulti::ReadDone()
{
    // Copied out first, because a message does not survive the removal of its handle, and onDone
    // may add or remove transfers.
    std::vector<std::pair<CURL*, CURLcode>> done;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m_multi, &left))
        if (msg->msg == CURLMSG_DONE)
            done.emplace_back(msg->easy_handle, msg->data.result);
    for (const auto& [easy, result] : done) {
        // Removed before the callback, so onDone is free to reuse the handle or clean it up.
        curl_multi_remove_handle(m_multi, easy);
        if (onDone)
            onDone(easy, result);
    }
}

}  // namespace velmira
