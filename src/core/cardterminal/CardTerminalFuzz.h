#pragma once

#include <cstddef>
#include <cstdint>

namespace velmira {

// Entry points for feeding arbitrary device bytes through the receivers and
// on into the card operations: used by the libFuzzer targets and by the
// test that replays their corpus. Input layout: byte 0 selects the state of
// a receiver on its own (TP3700: ID mode, last command; ZP2000: the step
// code of a message), byte 1 bit 0 the TP3700 print mode of the print
// check and the ZP2000 run as "TW2000"; the rest is a CardFuzzScript. Its device bytes are fed to a receiver once
// in the script's chunks and once whole: the decoded messages must agree,
// and every rule about what is answered or acted on must hold. Then the
// script runs against the flow (CardFlowFuzz). A broken rule aborts.
class CardTerminalFuzz {
public:
    static int Tp3700(const std::uint8_t* data, std::size_t size);
    static int Zp2000(const std::uint8_t* data, std::size_t size);

    // Aborts with the rule on stderr when ok is false.
    static void Require(bool ok, const char* rule);
};

}  // namespace velmira
