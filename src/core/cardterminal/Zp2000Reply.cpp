/*
 * Reads the error code and the closing ETX straight from a reply's raw bytes.
 */
#include "core/cardterminal/Zp2000Reply.h"

namespace velmira {

QByteArray Zp2000Reply::ErrorCode() const
{
    return raw.size() < 6 ? QByteArray() : raw.mid(4, 2);
}

bool Zp2000Reply::EndsFrame() const
{
    // A bare ACK or NAK is one byte long, so the size test must come before the access.
    return raw.size() >= 2 && raw.at(raw.size() - 2) == 0x03;
}

}  // namespace velmira
