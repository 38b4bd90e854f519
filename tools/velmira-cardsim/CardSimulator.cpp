/*
 * Simulates card devices on a port: the TP3700, the ZP2000 and a plain reader. Text commands enter
 * through Command and change the card or arm a fault, while bytes from the host enter through
 * Received, are built into checked frames by TakeByte and go on to HandleTp or HandleZp. The
 * TP3700 answers a frame directly; the ZP2000 stores the command and answers through ZpRespond
 * once an ENQ arrives. Both work on m_card, and m_spoil holds one armed fault until a fitting step
 * uses it up. Emit reports the events as JSON lines on stdout.
 */
#include "CardSimulator.h"

#include "PtyPort.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTimer>

#include <iconv.h>
#include <cstdio>
#include <utility>

namespace velmira::cardsim {

using namespace Qt::StringLiterals;

namespace {

constexpr char STX = 0x02, ETX = 0x03, ENQ = 0x05, ACK = 0x06, NAK = 0x15;

char Xor(const QByteArray& bytes)
{
    char x = 0;
    for (char b : bytes)
        x = char(x ^ b);
    return x;
}

// Pads but never shortens: in width 2, 7 gives "07" and 123 stays "123". Values must fit their
// width, or the fields after them shift.
QByteArray Digits(qint64 value, int width)
{
    return QByteArray::number(value).rightJustified(width, '0');
}

}  // namespace

CardSimulator::CardSimulator(Model model, PtyPort& port, QString cardsFile, QObject* parent)
    : QObject(parent), m_model(model), m_port(port), m_cardsFile(std::move(cardsFile))
{
    // Only the ZP2000 tells a card by DSR; the others are simply switched on.
    m_port.SetDsr(m_model != Model::Zp2000);
}

// Compact JSON holds no line breaks, so one line is one event. The flush lets a program reading
// the pipe see it right away.
void CardSimulator::Emit(const QJsonObject& event)
{
    const QByteArray line = QJsonDocument(event).toJson(QJsonDocument::Compact);
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QString CardSimulator::Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

QString CardSimulator::Decode(const QByteArray& bytes, const char* charset)
{
    iconv_t cd = ::iconv_open("UTF-8", charset);
    // If iconv does not know the charset, the bytes are shown one to one as Latin-1.
    if (cd == iconv_t(-1))
        return QString::fromLatin1(bytes);
    QByteArray in = bytes;
    // A UTF-8 character takes at most four bytes, so four per input byte leave enough room without
    // growing the buffer.
    QByteArray out(bytes.size() * 4 + 4, '\0');
    char* ip = in.data();
    char* op = out.data();
    size_t il = size_t(in.size()), ol = size_t(out.size());
    // iconv moves the pointers past what it has converted, so after a bad byte the loop resumes
    // right behind it and keeps the text before it.
    while (il > 0) {
        if (::iconv(cd, &ip, &il, &op, &ol) == size_t(-1)) {
            // A byte that is not text: show it as "?" and go on.
            *op++ = '?';
            --ol;
            ++ip;
            --il;
        }
    }
    ::iconv_close(cd);
    out.truncate(qsizetype(op - out.data()));
    return QString::fromUtf8(out);
}

// ------------------------------------------------------------- commands

bool CardSimulator::Command(const QString& line)
{
    // False means the command is unknown or does not fit the model, while a blank line is accepted
    // and does nothing. A wrong kind of card still returns true, as InsertCard reports that with
    // its own error event.
    const QStringList w = line.simplified().split(u' ', Qt::SkipEmptyParts);
    if (w.isEmpty())
        return true;
    const QString cmd = w[0].toLower();
    if (cmd == u"insert"_s && m_model != Model::Reader)
        InsertCard(w.mid(1));
    else if (cmd == u"remove"_s && m_model != Model::Reader)
        RemoveCard();
    else if (cmd == u"swipe"_s && w.size() == 2 && m_model == Model::Reader)
        Out(w[1].toLatin1() + '\r');
    else if (cmd == u"spoil"_s && w.size() >= 2) {
        static const QMap<QString, Spoil> kinds{{u"error"_s, Spoil::Error}, {u"nak"_s, Spoil::Nak},
                                                {u"check"_s, Spoil::Check}, {u"silence"_s, Spoil::Silence},
                                                {u"split"_s, Spoil::Split}, {u"join"_s, Spoil::Join}};
        if (!kinds.contains(w[1].toLower()))
            return false;
        // Only armed here; a later step uses it up, and a new spoil replaces one still waiting.
        m_spoil = kinds.value(w[1].toLower());
        // The code matters to the error spoil alone. The defaults match what the answers take: one
        // character on the TP3700, two on the ZP2000.
        m_spoilCode = w.size() > 2 ? w[2].toLatin1() : QByteArray(m_model == Model::Tp3700 ? "b" : "23");
    } else if (cmd == u"id"_s && w.size() == 2 && m_model == Model::Tp3700)
        m_terminalId = w[1].toLatin1().rightJustified(5, '0').left(5);
    else
        return false;
    return true;
}

void CardSimulator::InsertCard(const QStringList& args)
{
    const QString kind = args.value(0).toLower();
    if (kind != u"blank"_s && kind != u"issued"_s && kind != u"full"_s)
        return Emit({{u"event"_s, u"error"_s}, {u"text"_s, u"insert blank | issued ID | full ID"_s}});
    // Starting from a fresh card keeps the printed lines of the previous one from carrying over.
    m_card = Card{};
    m_card.present = true;
    m_card.issued = kind != u"blank"_s;
    if (m_card.issued) {
        if (m_model == Model::Tp3700) {
            // insert issued ID [digit] [last printed line] [sum]
            m_card.id = args.value(1, u"1"_s).rightJustified(7, u'0');
            m_card.issue = args.value(2, u"0"_s).toInt();
            // "full" differs from "issued" in this default alone: "insert full 12 0 6" gives a
            // card that still has room.
            const int last = args.value(3, kind == u"full"_s ? u"52"_s : u"6"_s).toInt();
            // This model stores the last printed line plus 4, so 6 is kept as 10 and 52 as 56.
            m_card.line = last + 4;
            m_card.sum = args.value(4, u"0"_s).toLongLong();
        } else {
            // insert issued NUMBER [count] [last used line]
            m_card.id = args.value(1, u"00001"_s).rightJustified(5, u'0');
            m_card.issue = args.value(2, u"1"_s).toInt();
            m_card.line = args.value(3, kind == u"full"_s ? u"26"_s : u"5"_s).toInt();
        }
    }
    ReportCard();
    // The TP3700 announces a card unasked: "j" for a blank one, "g" for a full one and "r" for an
    // issued one with room, the last two followed by the card data.
    if (m_model == Model::Tp3700) {
        if (!m_card.issued)
            SendFrame("j");
        else
            SendFrame((TpFull() ? "g" : "r") + TpCardData());
    } else {
        m_port.SetDsr(true);
        // A C61 that found no card is still pending, and this call gives it its answer.
        if (m_waitingForCard && m_enqReceived)
            ZpRespond();
    }
}

void CardSimulator::RemoveCard()
{
    // The simulator forgets the card completely, so putting the same one back means giving its
    // values again with "insert".
    m_card = Card{};
    if (m_model == Model::Zp2000)
        m_port.SetDsr(false);
    Emit({{u"event"_s, u"removed"_s}});
}

void CardSimulator::ReportCard()
{
    QJsonObject lines;
    // Printed lines are kept as the raw bytes the host sent and decoded only for the event, each
    // model with its own charset.
    const char* charset = m_model == Model::Tp3700 ? "JOHAB" : "CP949";
    for (auto it = m_card.printed.cbegin(); it != m_card.printed.cend(); ++it)
        lines.insert(QString::number(it.key()), Decode(it.value(), charset));
    const QByteArray track = m_model == Model::Tp3700 ? TpCardData() : ZpTrack();
    const QJsonObject event{{u"event"_s, u"card"_s},
                            {u"present"_s, m_card.present},
                            {u"issued"_s, m_card.issued},
                            {u"track"_s, QString::fromLatin1(track)},
                            {u"lines"_s, lines}};
    Emit(event);
    if (!m_cardsFile.isEmpty()) {
        // QSaveFile replaces the target on commit, so another program reads either the old state
        // or the new one, never half of it. The file holds just the latest card.
        QSaveFile f(m_cardsFile);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(QJsonDocument(event).toJson());
            f.commit();
        }
    }
}

QByteArray CardSimulator::TpCardData() const
{
    if (!m_card.issued)
        return {};
    // "insert issued 1" gives "1", "0", "00000", "0000001", "10" and "00000000", 24 characters in
    // all. Only the last digit of the issue count fits, so 12 is sent as 2.
    return "1" + Digits(m_card.issue % 10, 1) + "00000" + m_card.id.toLatin1() + Digits(m_card.line, 2) +
           Digits(m_card.sum, 8);
}

bool CardSimulator::TpFull() const
{
    // Undoes the offset of 4: a last line of 52 is stored as 56 and counts as full, 51 does not.
    return m_card.line - 4 >= 52;
}

QByteArray CardSimulator::ZpTrack() const
{
    if (!m_card.present)
        return {};
    // A blank card reads as 13 zeros, the width of an issued one: "insert issued 7" gives "1001",
    // "00007", "01" and "05".
    if (!m_card.issued)
        return QByteArray(13, '0');
    return "1001" + m_card.id.toLatin1() + Digits(m_card.issue, 2) + Digits(m_card.line, 2);
}

// ------------------------------------------------------------- receiving

void CardSimulator::Received(const QByteArray& bytes)
{
    // The reader has no frames to parse, so what arrives is reported and dropped.
    if (m_model == Model::Reader) {
        Emit({{u"event"_s, u"received"_s}, {u"hex"_s, Hex(bytes)}});
        return;
    }
    for (char b : bytes)
        TakeByte(b);
}

// Works byte by byte with its state in members, so a frame may arrive in pieces and several may
// arrive in one read. A byte is either outside a frame, inside one up to the ETX, or the check
// byte after it.
void CardSimulator::TakeByte(char b)
{
    // Tested first because the check byte can have any value, that of STX or ETX included, and
    // must not be taken for one.
    if (m_checkNext) {
        m_checkNext = false;
        m_inFrame = false;
        const QByteArray frame = m_rx + b;
        m_rx.clear();
        // TP3700 checks from the STX, ZP2000 from the byte after it.
        const QByteArray checked = m_model == Model::Tp3700 ? frame.chopped(1) : frame.mid(1).chopped(1);
        const bool ok = Xor(checked) == b;
        // Drops the STX, the ETX and the check byte: a frame of 4 bytes has a payload of 1.
        const QByteArray payload = frame.mid(1, frame.size() - 3);
        Emit({{u"event"_s, u"received"_s},
              {u"hex"_s, Hex(frame)},
              {u"text"_s, QString::fromLatin1(payload)},
              {u"check"_s, ok ? u"ok"_s : u"bad"_s}});
        // Comes before the check test, so a damaged frame uses up the silence too and gets no NAK.
        if (m_spoil == Spoil::Silence) {
            m_spoil = Spoil::None;
            return;
        }
        if (!ok) {
            SendBare(NAK);
            return;
        }
        if (m_model == Model::Tp3700)
            HandleTp(payload);
        else
            HandleZp(frame.mid(1, frame.size() - 2));
        return;
    }
    if (m_inFrame) {
        m_rx.append(b);
        if (b == ETX)
            m_checkNext = true;
        else if (m_rx.size() > 1024) {  // no ETX in sight: give up on it
            m_rx.clear();
            m_inFrame = false;
        }
        return;
    }
    if (b == STX) {
        // The buffer starts with the STX because the slices above count from it.
        m_rx = QByteArray(1, STX);
        m_inFrame = true;
        return;
    }
    Emit({{u"event"_s, u"received"_s}, {u"hex"_s, Hex(QByteArray(1, b))}});
    // ENQ asks the ZP2000 for the result of the stored command. Other loose bytes, such as an ACK
    // from the host, are reported and nothing more.
    if (b == ENQ && m_model == Model::Zp2000) {
        m_enqReceived = true;
        ZpRespond();
    }
}

// The ACK goes out first and confirms receipt; the result follows in a frame of its own where the
// command has one.
void CardSimulator::HandleTp(const QByteArray& payload)
{
    SendBare(ACK);
    // An empty payload gives code 0, which ends in the default branch.
    const char code = payload.isEmpty() ? char(0) : payload.front();
    // Taken before the switch, so a spoiled command leaves the card unchanged.
    if (m_spoil == Spoil::Error) {
        m_spoil = Spoil::None;
        SendFrame("e" + m_spoilCode.left(1));
        return;
    }
    switch (code) {
        case 'S':
            m_downloadId = payload.mid(1, 3);
            Emit({{u"event"_s, u"settings"_s},
                  {u"downloadId"_s, QString::fromLatin1(m_downloadId)},
                  {u"clock"_s, QString::fromLatin1(payload.mid(4, 12))}});
            return;
        case 'O':
            SendFrame("i" + m_terminalId);
            return;
        case 'X':
            if (m_card.present)
                RemoveCard();
            SendFrame("oX");
            return;
        case 'C':
            Emit({{u"event"_s, u"lcd"_s}, {u"text"_s, Decode(payload.mid(1), "CP949")}});
            return;
        case 'I': {
            if (!m_card.present) {
                SendFrame("ec");
                return;
            }
            // The id width is not sent, so it is worked out from the length: 16 fixed bytes and a
            // block of 300 leave the id, so 323 bytes mean 7 and 325 mean 9.
            const qsizetype idWidth = payload.size() - 316;
            if (idWidth != 7 && idWidth != 9) {
                SendFrame("ef");
                return;
            }
            m_card.issued = true;
            m_card.issue = payload.mid(2, 1).toInt();
            m_card.id = QString::fromLatin1(payload.mid(6, idWidth));
            m_card.sum = payload.mid(8 + idWidth, 8).toLongLong();
            const QByteArray block = payload.mid(16 + idWidth, 300);
            m_card.printed.clear();
            // The block is six lines of 50 bytes, kept under the line numbers 1 to 6.
            for (int k = 0; k < 6; ++k)
                m_card.printed.insert(k + 1, block.mid(50 * k, 50));
            m_card.line = 6 + 4;
            ReportCard();
            SendFrame("oW");
            return;
        }
        case 'P': {
            if (!m_card.present || !m_card.issued) {
                SendFrame("ec");
                return;
            }
            // The fields go by position: two digits of line, eight of sum, then the text from byte
            // 11 on. Printing a line again replaces its text.
            const int line = payload.mid(1, 2).toInt();
            m_card.sum = payload.mid(3, 8).toLongLong();
            m_card.printed.insert(line, payload.mid(11));
            m_card.line = line + 4;
            ReportCard();
            SendFrame("oW");
            return;
        }
        default:
            return;  // "F" (buzzer) and anything else: the ACK is all
    }
}

// Takes the command in without running it. A new command replaces one not yet answered, a C61
// waiting for a card included.
void CardSimulator::HandleZp(const QByteArray& body)
{
    // Returns before the command is stored, so one refused with NAK is never run.
    if (m_spoil == Spoil::Nak) {
        m_spoil = Spoil::None;
        SendBare(NAK);
        return;
    }
    SendBare(ACK);
    // The body still ends with its ETX, which is cut off here.
    m_pending = body.chopped(1);  // "Cnn" + data
    m_waitingForCard = false;
    m_enqReceived = false;
}

void CardSimulator::ZpRespond()
{
    // answer() clears the command, so a second ENQ without a new command gets no frame.
    if (m_pending.isEmpty())
        return;
    const QByteArray cmd = m_pending.left(3);
    const QByteArray data = m_pending.mid(3);
    auto answer = [this](const QByteArray& status) {
        m_pending.clear();
        m_waitingForCard = false;
        SendFrame(status);
    };
    // Checked before the command runs, so the card stays as it was. "spoil error 7" answers
    // "N0007".
    if (m_spoil == Spoil::Error) {
        m_spoil = Spoil::None;
        return answer("N00" + m_spoilCode.left(2).rightJustified(2, '0'));
    }
    if (cmd == "C00")
        return answer("P0000");
    if (cmd == "C20")
        return answer("P0000" + ZpTrack());
    if (cmd == "C30") {
        if (m_card.present)
            RemoveCard();
        return answer("P0000");
    }
    if (cmd == "C61") {
        // Returns without answer(), so the command stays in m_pending for InsertCard to take up.
        if (!m_card.present) {
            m_waitingForCard = true;  // answered when a card goes in
            return;
        }
        return answer("P0000" + ZpTrack());
    }
    if (cmd == "C70") {
        if (!m_card.present || data.size() != 13 || !data.startsWith("1001"))
            return answer(!m_card.present ? "N0004" : "N0003");
        m_card.issued = true;
        m_card.id = QString::fromLatin1(data.mid(4, 5));
        m_card.issue = data.mid(9, 2).toInt();
        m_card.line = data.mid(11, 2).toInt();
        ReportCard();
        return answer("P0000");
    }
    if (cmd == "C90" || cmd == "C91") {
        if (!m_card.present)
            return answer("N0004");
        // Printing leaves m_card.line alone; on this model the track changes only when a C70
        // writes it.
        const int line = data.left(2).toInt();
        if (line > 26)
            return answer("N0031");
        m_card.printed.insert(line, data.mid(2));
        ReportCard();
        return answer("P0000");
    }
    answer("N0001");
}

// ------------------------------------------------------------- sending

void CardSimulator::SendBare(char b)
{
    // HandleZp deals with this spoil itself, so the swap here is for the TP3700 alone.
    if (b == ACK && m_spoil == Spoil::Nak && m_model == Model::Tp3700) {
        m_spoil = Spoil::None;
        b = NAK;
    }
    Out(QByteArray(1, b));
}

void CardSimulator::SendFrame(const QByteArray& payload)
{
    QByteArray frame = QByteArray(1, STX) + payload + ETX;
    // For "oX" the TP3700 check is 02 ^ 6F ^ 58 ^ 03 = 36 in hex; without the STX, as on the
    // ZP2000, it is 34.
    frame += m_model == Model::Tp3700 ? Xor(frame) : Xor(frame.mid(1));
    const Spoil spoil = m_spoil;
    if (spoil == Spoil::Check || spoil == Spoil::Split || spoil == Spoil::Join)
        m_spoil = Spoil::None;
    switch (spoil) {
        case Spoil::Check:
            // XOR with a value other than zero changes the byte in every case, so the check cannot
            // come out right by chance.
            frame.back() = char(frame.back() ^ 0x55);
            break;
        case Spoil::Split: {
            const QByteArray rest = frame.mid(frame.size() / 2);
            Out(frame.left(frame.size() / 2));
            // The lambda holds its own copy of the second half, since frame is gone when the timer
            // fires. With this as context, the call is dropped if the simulator is destroyed
            // first.
            QTimer::singleShot(50, this, [this, rest] { Out(rest); });
            return;
        }
        case Spoil::Join:
            // Kept back until a later frame goes out, so the host gets both in one write.
            m_held += frame;
            return;
        default:  // the other spoils wait for their own turn
            break;
    }
    // exchange empties m_held while reading it, so a held frame goes out once and ahead of the new
    // one.
    Out(std::exchange(m_held, {}) + frame);
}

// All bytes to the host pass through here, so each write has its event and a split frame shows up
// as two.
void CardSimulator::Out(const QByteArray& bytes)
{
    Emit({{u"event"_s, u"sent"_s}, {u"hex"_s, Hex(bytes)}});
    m_port.Write(bytes);
}

}  // namespace velmira::cardsim
