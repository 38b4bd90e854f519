#pragma once

#include "core/cardterminal/Tp3700Report.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace velmira {

// One thing the TP3700 receiver made of the incoming bytes.
struct Tp3700Event {
    enum class Kind {
        Ack,       // a bare ACK (0x06)
        Nak,       // a bare NAK (0x15)
        Control,   // a bare 0x0F
        Frame,     // a frame with a good check byte: acknowledged and dispatched
        BadCheck,  // a frame whose check byte is wrong: logged only
        Dropped    // bytes outside a frame or an over-long frame: logged only
    };

    Kind kind = Kind::Frame;
    QByteArray payload;  // between STX and ETX (Frame, BadCheck); the dropped bytes (Dropped)
    QStringList log;     // lines for the terminal log
    QByteArray reply;    // to send: ACK for a frame, then "X" for refused card data
    std::optional<Tp3700Report> report;
};

}  // namespace velmira
