#pragma once

#include "core/visits/VisitResult.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace velmira {

// A fuzz input read as what happens at the counter, one step after the
// other: the device's bytes in the chunks the port delivers them, the clock
// moving on, the card's DSR, the buttons, a finished transaction, the answer
// to the question, the device lost or the workspace closed. Every byte
// string is a valid script, so the fuzzer's mutations stay meaningful.
//
// Opcodes (one byte, operands after it):
//   00-3F  the next 1-64 bytes (opcode + 1) arrive from the device
//   40-4F  the clock moves on by TickMs[opcode & 15] and the flow is ticked
//   50 51  DSR off, on
//   52 53  "읽기", "초기화"
//   54-5B  "발급" with Gonos[opcode - 0x54] on screen
//   5C 5D  No, Yes to the question (only while one is asked)
//   5E 5F  the device is lost, the workspace closes
//   60-6F  a transaction form closed, Gonos[(opcode >> 1) & 7] current:
//          posted when opcode & 1; the operand byte picks amount (bits 0-2),
//          points (3-4) and day (5-6)
//   70-FF  nothing happens
class CardFuzzScript {
public:
    struct Step {
        enum class Kind { Bytes, Tick, Dsr, Read, Reset, Issue, Answer, FollowUp, Lose, Close, Nothing };
        Kind kind = Kind::Nothing;
        QByteArray bytes;   // Bytes
        int ms = 0;         // Tick
        bool on = false;    // Dsr on, Answer yes
        QString gono;       // Issue, FollowUp: the customer on screen
        VisitResult visit;  // FollowUp
    };

    static constexpr int TickMs[16] = {0,    1,    99,   100,   250,   999,   1000,  1001,
                                       2999, 3000, 5000, 19999, 20000, 59999, 60000, 600000};
    // Customer numbers the steps name: those of Shop() and some it lacks
    // ("99999", and "" for an empty customer list).
    static const QString Gonos[8];

    static std::vector<Step> Parse(const QByteArray& script);
    // The device's bytes of all steps, in order.
    static QByteArray DeviceStream(const std::vector<Step>& steps);
};

}  // namespace velmira
