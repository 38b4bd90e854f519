#pragma once

#include "core/cardterminal/FrameAssembler.h"
#include "core/cardterminal/Zp2000Reply.h"

#include <vector>

namespace velmira {

// Turns the bytes the ZP2000 sends into complete messages, each checked by
// the command rule (BCC over the bytes after STX up to ETX).
class Zp2000Receiver {
public:
    Zp2000Receiver();

    std::vector<Zp2000Reply> Feed(const QByteArray& bytes);
    bool InFrame() const { return m_frames.InFrame(); }

    static constexpr int MaxPayload = 256;

private:
    FrameAssembler m_frames;
};

}  // namespace velmira
