#pragma once

#include "core/cardterminal/CardReaderController.h"
#include "core/cardterminal/CardReaderDecision.h"

#include <QObject>

#include <deque>

class QKeyEvent;
class QTimer;

namespace velmira {

class Dm;
class TFrmCustomer;

// The member-card reader of the customer workspace: keys from its grids
// for a keyboard-type reader, the second serial port for a serial one.
// What a read decides is carried out on the workspace, in order, once no
// other form of the workspace is open.
class WorkspaceCardReader : public QObject {
    Q_OBJECT

public:
    static constexpr int RetryMs = 100;

    WorkspaceCardReader(Dm& dm, TFrmCustomer& workspace);
    ~WorkspaceCardReader() override;

    CardReaderController& Reader() { return m_reader; }
    // A key pressed in a workspace grid; true when the reader took it.
    bool Key(const QKeyEvent& key);
    int Queued() const { return static_cast<int>(m_queue.size()); }

private:
    void Drain();
    void Carry(const CardReaderDecision& decision);

    TFrmCustomer& m_workspace;
    CardReaderController m_reader;
    std::deque<CardReaderDecision> m_queue;
    QTimer* m_retry;
    bool m_draining = false;
};

}  // namespace velmira
