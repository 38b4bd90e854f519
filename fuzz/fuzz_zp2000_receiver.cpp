// Bytes from a Zp2000 terminal, however garbled and whatever the counter does
// meanwhile, never crash the receiver or the card operations, never change
// meaning with how they are chunked, and never get answered or acted on
// unless they form a checked frame; the flow keeps its rules throughout
// (CardFlowFuzz).
#include "core/cardterminal/CardTerminalFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return velmira::CardTerminalFuzz::Zp2000(data, size);
}
