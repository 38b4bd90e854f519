#pragma once

#include "core/messaging/MailSender.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace velmira {

class CurlMulti;

// One recipient's transfer as a slot's thread receives it: plain values,
// the message's encoded bytes shared, never copied.
struct MailJob {
    int id = 0;
    QString address;
    QByteArray head;    // this recipient's own header lines
    QByteArray shared;  // the message's one encoded copy
};

// Runs one connection slot's transfers one after another on a thread of its
// own, with its own curl multi handle driven by that thread's event loop.
// libcurl waits for the server's reply to the end of a message (and to QUIT)
// inside the transfer, blocking whatever thread drives it; with a thread per
// slot that wait holds up only this slot, never the other slots or the user
// interface. Results leave through signals, to be received queued on the
// sender's thread.
class MailSlotWorker : public QObject {
    Q_OBJECT

public:
    MailSlotWorker(const SmtpAccount& account, const QString& envelopeFrom);
    ~MailSlotWorker() override;

    // In the worker's thread. A job after Abort() is dropped unreported.
    void Run(const MailJob& job);
    // In the worker's thread, as its last call: closes the kept connection.
    void Close();

    // From any thread: the running transfer ends at once, its connection cut
    // even while libcurl waits for a reply; later jobs are dropped.
    void Abort();
    // From any thread: the share of the current message uploaded, 0..100.
    int Progress() const;

signals:
    void lines(int id, const QStringList& lines);
    void status(int id, const QString& status);
    // Replies received so far in this transfer.
    void replies(int id, int count);
    // curlCode: libcurl's result; replyCode and replyText: the server's
    // first refusal (0 when it refused nothing); errorText: libcurl's words.
    void done(int id, int curlCode, int replyCode, const QString& replyText, const QString& errorText);

private:
    struct Transfer;

    static size_t ReadBody(char* buffer, size_t size, size_t count, void* data);
    static int Debug(CURL*, curl_infotype type, char* data, size_t size, void* user);
    static int XferInfo(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    static curl_socket_t OpenSocket(void* self, curlsocktype purpose, curl_sockaddr* address);
    static int CloseSocket(void* self, curl_socket_t socket);

    void OnDone(CURL* easy, CURLcode result);

    const SmtpAccount m_account;
    const QByteArray m_envelopeFrom;
    std::unique_ptr<CurlMulti> m_multi;
    std::unique_ptr<Transfer> m_transfer;

    // Shared with other threads.
    std::atomic<bool> m_aborted{false};
    std::atomic<qint64> m_sent{0};
    std::atomic<qint64> m_total{0};
    // The sockets libcurl has open; the mutex keeps a socket number from
    // being shut down after libcurl closed it and the number was reused.
    std::mutex m_socketsMutex;
    std::vector<curl_socket_t> m_sockets;
};

}  // namespace velmira
