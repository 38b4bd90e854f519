/*
 * Turns incoming bytes into events. The frame assembler cuts the stream into pieces, and a frame
 * whose check byte matches goes to Dispatch, which prepares the acknowledgement and decodes the
 * first payload letter into a report. The link is shared state: its last command decides what a
 * completion means, and handling a response can clear that command or store key-pad input. Nothing
 * is sent or logged here; the caller has to act on the reply and log lines of each event, in
 * order.
 */
#include "core/cardterminal/Tp3700Receiver.h"

#include "core/cardterminal/CardBytes.h"
#include "core/cardterminal/Tp3700Link.h"
#include "core/common/TextCodec.h"

using namespace Qt::StringLiterals;

namespace velmira {

namespace {

constexpr char Stx = 0x02;
constexpr char Etx = 0x03;
constexpr char Ack = 0x06;
constexpr char Nak = 0x15;

QString Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

}  // namespace

// The link is held by reference and must outlive the receiver.
Tp3700Receiver::Tp3700Receiver(Tp3700Link& link) : m_link(link), m_frames(MaxPayload, true) {}

std::vector<Tp3700Event> Tp3700Receiver::Feed(const QByteArray& bytes)
{
    std::vector<Tp3700Event> events;
    m_frames.Feed(bytes, [&](const FrameAssembler::Piece& piece) {
        switch (piece.kind) {
            case FrameAssembler::Piece::Kind::Control: {
                Tp3700Event event;
                event.kind = piece.control == Ack   ? Tp3700Event::Kind::Ack
                             : piece.control == Nak ? Tp3700Event::Kind::Nak
                                                    : Tp3700Event::Kind::Control;
                event.payload = QByteArray(1, piece.control);
                events.push_back(std::move(event));
                break;
            }
            case FrameAssembler::Piece::Kind::Dropped: {
                Tp3700Event event;
                event.kind = Tp3700Event::Kind::Dropped;
                event.payload = piece.payload;
                event.log << u"mData dropped : "_s + Hex(piece.payload);
                events.push_back(std::move(event));
                break;
            }
            case FrameAssembler::Piece::Kind::Frame: {
                // The piece carries the payload without its delimiters, but the check byte covers
                // them, so they are put back first.
                const QByteArray framed = Stx + piece.payload + Etx;
                if (Tp3700Link::CheckByte(framed) != piece.check) {
                    Tp3700Event event;
                    // A bad frame gets no reply, not even a NAK, and leaves the link's state
                    // alone.
                    event.kind = Tp3700Event::Kind::BadCheck;
                    event.payload = piece.payload;
                    event.log << u"mData check byte wrong : "_s + Hex(framed + piece.check);
                    events.push_back(std::move(event));
                } else {
                    events.push_back(Dispatch(piece.payload));
                }
                break;
            }
        }
    });
    return events;
}

// Fixed layout: type at 0, issue digit at 1, customer ID from 7, then two digits of line and eight
// of sum. Bytes 2 to 6 are not read. The total is 17 plus the ID width: 24 bytes for a 7-digit ID,
// 26 for 9.
void Tp3700Receiver::CardData(const QByteArray& data, int code, Tp3700Event& event)
{
    const int idWidth = m_link.Settings().idMode == 1 ? 9 : 7;
    const auto refuse = [&](int value) {
        event.report = Tp3700Report{};
        event.report->code = Tp3700Report::Error;
        event.report->value = value;
        // Appended, because Dispatch has already put the ACK in the reply: the bytes sent are 06,
        // then the eject frame 02 58 03 59. The error value is a link code such as 70, below the
        // terminal's own error letters, which start at 97.
        event.reply += Tp3700Link::Frame(QByteArrayLiteral("X"));
    };
    if (data.size() != 17 + idWidth) {
        refuse(Tp3700Link::ReadDataSize);
        return;
    }
    const char type = data.at(0);
    if (type != '1' && type != '3') {
        refuse(Tp3700Link::UnknownCardType);
        return;
    }
    const QByteArray digit = data.mid(1, 1);
    const QByteArray id = data.mid(7, idWidth);
    const QByteArray line = data.mid(7 + idWidth, 2);
    const QByteArray sum = data.mid(9 + idWidth, 8);
    // Numbers that are not numbers are as unreadable as a wrong length.
    if (!CardBytes::IsDigits(digit) || !CardBytes::IsDigits(id) || !CardBytes::IsDigits(line) ||
        !CardBytes::IsDigits(sum)) {
        refuse(Tp3700Link::ReadDataSize);
        return;
    }
    Tp3700Report report;
    report.code = code;
    report.card.cardType = type - '0';
    report.card.issueDigit = digit.toInt();
    report.card.customerId = id.toLongLong();
    // A stored "10" becomes 6, the lowest last line that PrintCard accepts.
    report.card.line = line.toInt() - 4;
    report.card.sum = sum.toLongLong();
    event.report = report;
}

Tp3700Event Tp3700Receiver::Dispatch(const QByteArray& payload)
{
    Tp3700Event event;
    event.kind = Tp3700Event::Kind::Frame;
    event.payload = payload;
    // The ACK answers the good check byte, not the content: an unknown letter or malformed data is
    // still acknowledged, just without a report.
    event.reply = QByteArray(1, Ack);
    const QString text = FromCp949(payload);
    event.log << u"mData : "_s + text << u"mData : "_s + text.mid(1);
    // An empty payload is acknowledged and logged, but has no letter to read.
    if (payload.isEmpty())
        return event;

    const char response = payload.at(0);
    const QByteArray data = payload.mid(1);
    // Starts from a fresh report each time, so cases that add a record or text must do so after
    // calling it.
    const auto report = [&](int code, int value) {
        event.report = Tp3700Report{};
        event.report->code = code;
        event.report->value = value;
    };
    switch (response) {
        case 'e':
            if (data.size() == 1 &&
                ((data.at(0) >= 'a' && data.at(0) <= 'm') || data.at(0) == 'q' || data.at(0) == 'v')) {
                report(Tp3700Report::Error, data.at(0));
                // An error ends the outstanding command; a "W" arriving later is then a plain
                // status and not a false completion.
                m_link.SetLast(Tp3700Link::LastCommand::None);
            }
            break;
        case 'g':
            CardData(data, Tp3700Report::CardData, event);
            break;
        case 'r':
            CardData(data, Tp3700Report::IssuedCard, event);
            break;
        case 'i':
            // Exactly five digits are required; "00123" is reported as 123.
            if (data.size() == 5 && CardBytes::IsDigits(data)) {
                report(Tp3700Report::TerminalId, data.toInt());
                m_link.SetLast(Tp3700Link::LastCommand::None);
            }
            break;
        case 'j':
            if (data.isEmpty())
                report(Tp3700Report::NewCard, 0);
            break;
        case 'o':
            if (data.size() != 1)
                break;
            // These letters leave the last command in place, so a "W" that follows can still
            // complete it.
            if (QByteArrayView("CPQRUVX").contains(data.at(0))) {
                report(Tp3700Report::Status, data.at(0));
            } else if (data.at(0) == 'W') {
                // "W" does not say what finished, so the last command selects the report and the
                // stored record copied into it.
                switch (m_link.Last()) {
                    case Tp3700Link::LastCommand::Issue:
                        report(Tp3700Report::IssueComplete, 0);
                        event.report->issue = m_link.Issue();
                        break;
                    case Tp3700Link::LastCommand::NormalPrint:
                        report(Tp3700Report::PrintComplete, 0);
                        event.report->print = m_link.Print();
                        break;
                    case Tp3700Link::LastCommand::MarkPrint:
                        report(Tp3700Report::MarkPrintComplete, 0);
                        event.report->print = m_link.Print();
                        break;
                    case Tp3700Link::LastCommand::None:
                        report(Tp3700Report::Status, 'W');
                        break;
                }
                // Each command completes once: a second "W" finds None and is reported as status
                // 87, the letter itself.
                m_link.SetLast(Tp3700Link::LastCommand::None);
            }
            break;
        case 'q': {
            QByteArray input = data;
            // Spaces are removed before counting, so "12 34" gives value 4 and text "1234". Input
            // of spaces alone is still reported, with length 0.
            input.replace(' ', QByteArray());
            report(Tp3700Report::KeyInput, int(input.size()));
            event.report->text = input;
            m_link.SetInputValue(input);
            break;
        }
        case 's':
            if (data.isEmpty())
                report(Tp3700Report::NeedsSettings, 0);
            break;
        default:
            break;
    }
    return event;
}

}  // namespace velmira
