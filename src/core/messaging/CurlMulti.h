#pragma once

#include <QObject>
#include <QTimer>

#include <curl/curl.h>

#include <functional>

namespace velmira {

// libcurl's multi interface run by the Qt event loop of the thread that owns
// it: curl tells which sockets to watch and when to call back,
// QSocketNotifier and a QTimer do the waiting. Where libcurl itself blocks
// (SMTP waits for the reply to the end of a message in its "done" step), the
// owning thread blocks with it; see MailSlotWorker.
class CurlMulti : public QObject {
    Q_OBJECT

public:
    explicit CurlMulti(int maxConnections, QObject* parent = nullptr);
    ~CurlMulti() override;

    // libcurl's one-time set-up; call it before other threads use libcurl.
    static void GlobalInit();

    // Called for every finished transfer, outside any curl callback; the
    // handle is already removed from the multi handle.
    std::function<void(CURL*, CURLcode)> onDone;

    void Add(CURL* easy);
    // Takes a running transfer out (no callback for it).
    void Remove(CURL* easy);

private:
    struct Watch;
    static int SocketCallback(CURL* easy, curl_socket_t s, int what, void* self, void* socketData);
    static int TimerCallback(CURLM* multi, long timeoutMs, void* self);
    void OnSocket(curl_socket_t s, int what, Watch* watch);
    void Act(curl_socket_t s, int events);
    void ReadDone();

    CURLM* m_multi;
    QTimer m_timer;
};

}  // namespace velmira
