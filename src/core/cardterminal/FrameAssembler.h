#pragma once

#include <QByteArray>

#include <functional>

namespace velmira {

// Byte-by-byte framing shared by both terminal models. Outside a frame an
// STX starts one and ACK, NAK (and, where enabled, 0x0F) stand alone; any
// other byte there is dropped. Inside, the byte after ETX is the check byte
// whatever it is, a new STX starts over and a frame longer than the limit is
// dropped. Nothing the program sends touches this state.
class FrameAssembler {
public:
    struct Piece {
        enum class Kind { Frame, Control, Dropped };
        Kind kind = Kind::Frame;
        QByteArray payload;  // Frame: between STX and ETX; Dropped: the bytes
        char check = 0;      // Frame: the byte after ETX
        char control = 0;    // Control: the byte
    };
    using Sink = std::function<void(const Piece&)>;

    FrameAssembler(int maxPayload, bool bareShiftIn);

    void Feed(const QByteArray& bytes, const Sink& sink);
    bool InFrame() const { return m_state != State::Outside; }
    void Clear();

private:
    enum class State { Outside, Payload, Check };
    void Drop(char byte);
    void FlushDropped(const Sink& sink);

    int m_maxPayload;
    bool m_bareShiftIn;
    State m_state = State::Outside;
    QByteArray m_payload;
    QByteArray m_dropped;
};

}  // namespace velmira
