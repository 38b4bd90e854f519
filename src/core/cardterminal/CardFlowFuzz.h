#pragma once

#include "core/cardterminal/CardFuzzScript.h"
#include "core/cardterminal/MemoryCardData.h"

#include <QStringList>

#include <vector>

namespace velmira {

// The second stage of the card terminal fuzz targets: the receivers' output
// fed on into the card operations. A script runs against a fresh flow of the
// model, started on "COM1" with its port open, on a shop held in memory and
// a fixed clock that only the script moves. Whatever the device sends and
// however the counter acts, the rules below hold; a broken one aborts:
//
// - what is sent is a whole frame of the model with its check byte, every
//   field within its width; nothing after the line is lost or closed;
//   TW2000 sends nothing but its "C20" (and the reset after a failure);
// - a tick never writes a card: a command is never sent again on a timeout;
// - a card count is posted only on the terminal's confirmation, as one more
//   than stored (at most 99 on a ZP2000);
// - a transaction is printed only on its own customer's card;
// - only a stored customer is made current; the question is asked by the
//   ZP2000 only, one at a time;
// - "초기화" leaves a ZP2000 idle, not busy and polling again;
// - the terminal password never reaches the log or a message.
class CardFlowFuzz {
public:
    enum class Model { Tp3700, Zp2000, Tw2000 };

    static constexpr const char* Password = "73194682";

    // What the flow did, in order: the commands it sent ("S", "P", "X" for
    // a TP3700, "C20", "C70" for a ZP2000; acknowledgements left out) and
    // each count posted ("post:00001=1").
    static QStringList Run(Model model, const std::vector<CardFuzzScript::Step>& steps);

    // The fuzz shop: the customers of CardFuzzScript::Gonos but "99999" and
    // "", with packages, balances and texts at the edges of the card fields.
    static MemoryCardData Shop();
};

}  // namespace velmira
