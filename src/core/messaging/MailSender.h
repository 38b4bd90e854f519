#pragma once

#include "core/messaging/MailMessage.h"
#include "core/messaging/SmtpSettings.h"

#include <QObject>
#include <QStringList>

#include <deque>
#include <memory>
#include <vector>

namespace velmira {

class MailSlotWorker;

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
// recipient per transfer, at most `connections` transfers at once. Each slot
// takes the next queued address when its transfer ends. A transfer that fails
// before the server answered anything (refused, cut off, timed out) is tried
// again on its slot, at most three times more.
//
// Each busy slot runs its transfers on a thread of its own (MailSlotWorker),
// because libcurl blocks the thread that drives a transfer while it waits for
// the server's reply to the end of a message; a slow server would otherwise
// hold up every slot and the window. All the bookkeeping and every signal
// stay on the thread that called Start().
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
    struct Lane;
    struct Slot;

    void StartNext(int slot);
    void Launch(int slot, const QString& address, int tries);
    Lane& LaneOf(int slot);
    bool IsCurrent(int slot, int id) const;
    void OnDone(int slot, int id, int curlCode, int replyCode, const QString& replyText, const QString& errorText);
    void Finish();
    void Log(int slot, const QStringList& lines);

    SmtpAccount m_account;
    MailMessage m_message;
    QString m_envelopeFrom;
    std::deque<QString> m_queue;
    std::vector<std::unique_ptr<Slot>> m_slots;
    // Threads of finished runs still closing their connections.
    std::vector<std::unique_ptr<Lane>> m_retired;
    bool m_running = false;
    int m_sequence = 0;
    int m_lastId = 0;
    int m_delivered = 0;
    int m_failed = 0;
    int m_notSent = 0;
};

}  // namespace velmira
