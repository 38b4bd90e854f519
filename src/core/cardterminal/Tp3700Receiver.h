#pragma once

#include "core/cardterminal/FrameAssembler.h"
#include "core/cardterminal/Tp3700Event.h"

#include <vector>

namespace velmira {

class Tp3700Link;

// Turns the bytes the TP3700 sends into events: frames checked (BCC over
// STX to ETX), acknowledged and dispatched into the link's notifications.
// The link supplies the ID mode, the last command and the records that a
// completion report hands back, and learns the key-pad input.
class Tp3700Receiver {
public:
    explicit Tp3700Receiver(Tp3700Link& link);

    std::vector<Tp3700Event> Feed(const QByteArray& bytes);
    // A complete payload (between STX and ETX) as the link dispatches it.
    Tp3700Event Dispatch(const QByteArray& payload);
    bool InFrame() const { return m_frames.InFrame(); }

    static constexpr int MaxPayload = 64;

private:
    void CardData(const QByteArray& data, int code, Tp3700Event& event);

    Tp3700Link& m_link;
    FrameAssembler m_frames;
};

}  // namespace velmira
