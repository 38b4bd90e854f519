#pragma once

#include "core/messaging/MailMessage.h"
#include "core/messaging/SmtpSettings.h"

#include <QObject>
#include <QStringList>

#include <deque>
#include <memory>
#include <vector>

namespace velmira {

class CurlMulti;

// The account and limits of one run.
struct SmtpAccount {
    SmtpEndpoint endpoint;
    QString user;
    QString password;
    QString caFile;  // extra certificates to trust; empty for the system's
    int timeoutSeconds = 200;
    int connections = 20;
};

// Sends one message to many addresses through the shop's SMTP server, one
// recipient per transfer, at most `connections` transfers at once, all on
// the event loop. Each slot takes the next queued address when its transfer
// ends. A transfer that fails before the server answered anything (refused,
// cut off, timed out) is tried again on its slot, at most three times more.
class MailSender : public QObject {
    Q_OBJECT

public:
    static constexpr int TransportRetries = 3;

    explicit MailSender(QObject* parent = nullptr);
    ~MailSender() override;

    // Starts sending; finished() follows, also for an empty list.
    void Start(const SmtpAccount& account, const MailMessage& message, const QString& envelopeFrom,
               const QStringList& addresses);
    // Queued addresses become not sent; running transfers are cut off and
    // count as not sent too. finished() follows.
    void Stop();

    bool IsRunning() const { return m_running; }
    int SlotCount() const { return int(m_slots.size()); }
    // The share of the slot's message uploaded so far, 0..100.
    int Progress(int slot) const;

    int DeliveredCount() const { return m_delivered; }
    int FailedCount() const { return m_failed; }
    int NotSentCount() const { return m_notSent; }

signals:
    // A slot took an address (empty when it has nothing left to send).
    void slotAddress(int slot, const QString& address);
    void slotStatus(int slot, const QString& status);
    // The slot's "no" column: replies so far, or ">" while it is reset.
    void slotNote(int slot, const QString& note);
    void delivered(const QString& address);
    // code: the server's reply code, else libcurl's error number.
    void failed(const QString& address, int code, const QString& text);
    void notSent(const QString& address);
    void protocolMessage(int slot, const QString& text);
    void finished();

private:
    struct Transfer;
    struct Slot;

    void StartNext(int slot);
    void Launch(int slot, const QString& address, int tries);
    void OnDone(void* easy, int result);
    void Finish();
    void Log(int slot, const QStringList& lines);

    SmtpAccount m_account;
    MailMessage m_message;
    QString m_envelopeFrom;
    std::deque<QString> m_queue;
    std::vector<std::unique_ptr<Slot>> m_slots;
    std::unique_ptr<CurlMulti> m_multi;
    bool m_running = false;
    int m_sequence = 0;
    int m_delivered = 0;
    int m_failed = 0;
    int m_notSent = 0;

    friend struct TransferCallbacks;
};

}  // namespace velmira
