#pragma once

#include <cstddef>
#include <cstdint>

namespace velmira {

// Entry points for feeding arbitrary device bytes through the receivers:
// used by the libFuzzer targets and by the test that replays their corpus.
// Input layout: byte 0 selects the link state (ID mode, last command),
// byte 1 seeds the chunk sizes, the rest is the stream. Each stream is fed
// once in chunks and once whole; the decoded messages must agree, and every
// rule about what is answered or acted on must hold. A broken rule aborts.
class CardTerminalFuzz {
public:
    static int Tp3700(const std::uint8_t* data, std::size_t size);
    static int Zp2000(const std::uint8_t* data, std::size_t size);
};

}  // namespace velmira
