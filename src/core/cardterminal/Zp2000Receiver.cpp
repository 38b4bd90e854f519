/*
 * Sorts the pieces that a FrameAssembler cuts from the incoming bytes into typed replies, and
 * checks the check byte of framed ones. The assembler is a member, so its state carries over from
 * one Feed call to the next.
 */
#include "core/cardterminal/Zp2000Receiver.h"

#include "core/cardterminal/Zp2000Protocol.h"

namespace velmira {

namespace {
constexpr char Stx = 0x02;
constexpr char Etx = 0x03;
constexpr char Ack = 0x06;
}  // namespace

Zp2000Receiver::Zp2000Receiver() : m_frames(MaxPayload, false) {}

std::vector<Zp2000Reply> Zp2000Receiver::Feed(const QByteArray& bytes)
{
    std::vector<Zp2000Reply> replies;
    m_frames.Feed(bytes, [&](const FrameAssembler::Piece& piece) {
        Zp2000Reply reply;
        switch (piece.kind) {
            case FrameAssembler::Piece::Kind::Control:
                // A control byte other than ACK is reported as Nak; raw keeps the byte itself.
                reply.kind = piece.control == Ack ? Zp2000Reply::Kind::Ack : Zp2000Reply::Kind::Nak;
                reply.raw = QByteArray(1, piece.control);
                break;
            case FrameAssembler::Piece::Kind::Dropped:
                reply.kind = Zp2000Reply::Kind::Dropped;
                reply.raw = piece.payload;
                break;
            case FrameAssembler::Piece::Kind::Frame: {
                // The payload comes without STX and ETX. The check covers ETX, so it is put back
                // first: payload "P1" gives a body of 3 bytes and a raw of 5.
                const QByteArray body = piece.payload + Etx;
                reply.raw = Stx + body + piece.check;
                if (Zp2000Protocol::CheckByte(body) != piece.check) {
                    // Status stays 0 and data empty here, so the contents of a damaged frame can
                    // be read from raw alone.
                    reply.kind = Zp2000Reply::Kind::BadCheck;
                } else {
                    reply.kind = Zp2000Reply::Kind::Frame;
                    // An empty payload with a good check is still a Frame, with status 0.
                    if (!piece.payload.isEmpty()) {
                        reply.status = piece.payload.at(0);
                        reply.data = piece.payload.mid(1);
                    }
                }
                break;
            }
        }
        replies.push_back(std::move(reply));
    });
    return replies;
}

}  // namespace velmira
