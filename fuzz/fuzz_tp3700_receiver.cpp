// Bytes from a Tp3700 terminal, however garbled, never crash the receiver,
// never change meaning with how they are chunked, and never get answered or
// acted on unless they form a checked frame.
#include "core/cardterminal/CardTerminalFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return velmira::CardTerminalFuzz::Tp3700(data, size);
}
