#pragma once

#include "core/cardterminal/CardTerminalSettings.h"

#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <memory>

class QTimer;

namespace velmira {

class CardData;
class CardFlow;
class Dm;
class SerialLine;
class TFrmCustomer;

// The card terminal of the customer workspace: picks the flow for the
// shop's reader ("TP3700", "ZP2000", "TW2000"), opens its port (a
// SerialLine from SerialLineFactory, 9600 8N1), hands the
// flow every byte, button and finished transaction, ticks it with the
// clock, and carries out what it asks for. Messages, questions and a
// customer to make current are queued and done one after the other once
// the step that asked for them has returned, and only while no other form
// of the workspace is open; bytes keep being handled meanwhile. Other
// reader kinds leave the card buttons off and the controller idle.
class CardTerminalController : public QObject {
    Q_OBJECT

public:
    static constexpr int TickMs = 100;

    CardTerminalController(Dm& dm, TFrmCustomer& workspace, CardTerminalSettings settings);
    ~CardTerminalController() override;

    CardFlow* Flow() const { return m_flow; }
    // The terminal's line; null for other reader kinds and a port setting
    // that names no port.
    SerialLine* Port() const { return m_port.get(); }
    // Steps waiting to be shown or done.
    int Queued() const { return static_cast<int>(m_queue.size()); }

    // One tick of the timer: the flow's clock work, DSR, then the queue.
    void Tick();

private:
    void Connect();
    void OpenPort(const QString& setupPort, const QString& model);
    void ClosePort();
    void Enqueue(std::function<void()> step);
    void Drain();
    bool FormOpen() const;
    void MakeCurrent(const QString& gono);
    void UpdateButtons();
    void ShowStatus(const QString& text);

    Dm& m_dm;
    TFrmCustomer& m_workspace;
    std::unique_ptr<CardData> m_data;
    CardFlow* m_flow = nullptr;
    std::unique_ptr<SerialLine> m_port;
    QTimer* m_timer = nullptr;
    std::deque<std::function<void()>> m_queue;
    bool m_draining = false;
    bool m_dsr = false;
};

}  // namespace velmira
