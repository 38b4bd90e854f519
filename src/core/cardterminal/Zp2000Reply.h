#pragma once

#include <QByteArray>

namespace velmira {

// One complete message from the ZP2000.
struct Zp2000Reply {
    enum class Kind {
        Ack,       // a bare ACK: phase 1 done
        Nak,       // a bare NAK: phase 1 failed
        Frame,     // STX status data ETX check, check byte good
        BadCheck,  // a frame whose check byte is wrong: logged, not acted on
        Dropped    // bytes outside a frame or an over-long frame
    };

    Kind kind = Kind::Frame;
    QByteArray raw;   // as received (STX … check byte), for the log
    char status = 0;  // Frame: 'P' done, 'N' failed, others ignored
    QByteArray data;  // Frame: between the status and ETX

    // The error code at positions 5 and 6 of the message (STX is 1); empty
    // when the message is shorter.
    QByteArray ErrorCode() const;
    // The message ends with ETX before its last byte (card data complete).
    bool EndsFrame() const;
};

}  // namespace velmira
