/*
 * Splits a byte stream into frames, control bytes and dropped bytes, and hands each piece to the
 * sink in stream order. The state and the partial payload live across Feed calls, so a frame may
 * arrive in any number of chunks. The check byte is passed on without being verified.
 */
#include "core/cardterminal/FrameAssembler.h"

namespace velmira {

namespace {
constexpr char Stx = 0x02;
constexpr char Etx = 0x03;
constexpr char Ack = 0x06;
constexpr char ShiftIn = 0x0F;
constexpr char Nak = 0x15;
}  // namespace

FrameAssembler::FrameAssembler(int maxPayload, bool bareShiftIn) : m_maxPayload(maxPayload), m_bareShiftIn(bareShiftIn)
{
}

void FrameAssembler::Clear()
{
    m_state = State::Outside;
    m_payload.clear();
    m_dropped.clear();
}

void FrameAssembler::Drop(char byte)
{
    // Keep a bounded sample of what was dropped for the log.
    if (m_dropped.size() < 64)
        m_dropped.append(byte);
}

void FrameAssembler::FlushDropped(const Sink& sink)
{
    if (m_dropped.isEmpty())
        return;
    Piece piece;
    piece.kind = Piece::Kind::Dropped;
    piece.payload = m_dropped;
    m_dropped.clear();
    sink(piece);
}

void FrameAssembler::Feed(const QByteArray& bytes, const Sink& sink)
{
    for (const char byte : bytes) {
        switch (m_state) {
            case State::Outside:
                if (byte == Stx) {
                    // Garbage is reported before the frame that follows it, and m_dropped is
                    // therefore empty while a frame is being collected.
                    FlushDropped(sink);
                    m_payload.clear();
                    m_state = State::Payload;
                } else if (byte == Ack || byte == Nak || (m_bareShiftIn && byte == ShiftIn)) {
                    FlushDropped(sink);
                    Piece piece;
                    piece.kind = Piece::Kind::Control;
                    piece.control = byte;
                    sink(piece);
                } else {
                    Drop(byte);
                }
                break;
            case State::Payload:
                if (byte == Etx) {
                    m_state = State::Check;
                } else if (byte == Stx) {
                    // A frame cut short: what came so far is lost, the new one counts.
                    m_dropped = m_payload.left(64);
                    FlushDropped(sink);
                    // The state stays Payload, since this STX already opened the next frame.
                    m_payload.clear();
                } else if (m_payload.size() >= m_maxPayload) {
                    // The limit itself is allowed: with 3, "ABC" then ETX is a frame, but a fourth
                    // payload byte reports "ABC" as dropped and becomes the first byte of the next
                    // dropped piece.
                    m_dropped = m_payload.left(64);
                    FlushDropped(sink);
                    m_payload.clear();
                    m_state = State::Outside;
                    Drop(byte);
                } else {
                    m_payload.append(byte);
                }
                break;
            case State::Check: {
                Piece piece;
                piece.kind = Piece::Kind::Frame;
                piece.payload = m_payload;
                piece.check = byte;
                m_payload.clear();
                // Set before the sink runs, so InFrame() is already false when the frame is
                // handled.
                m_state = State::Outside;
                sink(piece);
                break;
            }
        }
    }
    if (m_state == State::Outside)
        FlushDropped(sink);
}

}  // namespace velmira
