#pragma once

#include "core/cardterminal/CardData.h"
#include "core/cardterminal/CardTerminalSettings.h"
#include "core/visits/VisitResult.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>

namespace velmira {

// The card operations of the customer workspace for one terminal model, as
// a state machine. It owns no port and no timer: the workspace opens the
// port, hands in every byte that arrives and every user action, and ticks
// the flow (every 100 ms is enough; the flow reads Clock::Now() and does
// what is due). Everything the flow wants done comes out as signals, in the
// order it must happen; messages and the question are to be shown in that
// order once the handler that emitted them has returned.
class CardFlow : public QObject {
    Q_OBJECT

public:
    CardFlow(CardData& data, CardTerminalSettings settings, QObject* parent = nullptr);

    // The port name of the shop settings ("COM1" …); Start() checks it.
    // Returns whether the workspace should open the port; when false the
    // card buttons stay disabled (a message says why).
    virtual bool Start(const QString& setupPort) = 0;
    // The port the workspace opened (or failed to open, with the cause).
    virtual void PortOpened(bool ok, const QString& cause) = 0;

    virtual void OnBytes(const QByteArray& bytes) = 0;
    virtual void OnDsr(bool on);
    virtual void Tick() = 0;

    // The buttons "읽기", "발급", "초기화". currentGono is the customer on
    // screen (empty when the list is empty).
    virtual void Read() = 0;
    virtual void Issue(const QString& currentGono) = 0;
    virtual void Reset() = 0;
    // After a transaction form closed, completed or not.
    virtual void FollowUp(const VisitResult& result, const QString& currentGono) = 0;
    // The answer to the last question().
    virtual void Answer(bool yes);
    virtual void Close() = 0;

    bool ButtonsEnabled() const { return m_buttonsEnabled; }
    const QString& Status() const { return m_status; }

signals:
    void sendBytes(const QByteArray& bytes);
    void logLine(const QString& line);                      // for the terminal log
    void message(const QString& text);                      // a plain message box
    void question(const QString& text);                     // Yes/No; answer with Answer()
    void makeCurrent(const QString& gono);                  // this customer's card is in
    void issueRecorded(const QString& gono, int issueCnt);  // IssueCnt written
    void bringToFront();
    void buttonsEnabledChanged(bool enabled);
    void statusChanged(const QString& text);
    void closePort();

protected:
    void SetButtonsEnabled(bool enabled);
    void SetStatus(const QString& text);
    qint64 NowMs() const;

    CardData& m_data;
    CardTerminalSettings m_settings;

private:
    bool m_buttonsEnabled = false;
    QString m_status;
};

}  // namespace velmira
