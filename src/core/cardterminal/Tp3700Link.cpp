/*
 * Builds the byte frames that drive the terminal. An operation checks its arguments first and
 * returns either a refusal code with no bytes or the finished frame, and sending that frame is
 * left to the caller. SetInitial stores the settings that IssueCard and PrintCard later depend on
 * for the ID width, download ID and print mode. Those two also keep a copy of their record and
 * note themselves as the last command, which is how a later completion report finds out what was
 * finished.
 */
#include "core/cardterminal/Tp3700Link.h"

#include "core/cardterminal/CardBytes.h"
#include "core/common/Johab.h"

using namespace Qt::StringLiterals;

namespace velmira {

namespace {

constexpr char Stx = 0x02;
constexpr char Etx = 0x03;
constexpr int LineWidth = 50;
constexpr int LcdLineWidth = 15;
constexpr int LcdWidth = 30;

Tp3700Result Refuse(int code)
{
    return Tp3700Result{code, {}};
}

Tp3700Result Send(const QByteArray& payload)
{
    return Tp3700Result{Tp3700Link::Done, Tp3700Link::Frame(payload)};
}

}  // namespace

// Exclusive-or over whatever is passed, so the caller must include STX and ETX. For payload "O"
// that is 02 ^ 4F ^ 03 = 4E, and the whole frame is 02 4F 03 4E.
char Tp3700Link::CheckByte(const QByteArray& stxToEtx)
{
    char bcc = 0;
    for (const char byte : stxToEtx)
        bcc ^= byte;
    return bcc;
}

QByteArray Tp3700Link::Frame(const QByteArray& payload)
{
    QByteArray frame;
    frame.reserve(payload.size() + 3);
    frame.append(Stx);
    frame.append(payload);
    frame.append(Etx);
    frame.append(CheckByte(frame));
    return frame;
}

QString Tp3700Link::ResultLogText(int code)
{
    switch (code) {
        case Done:
            return u"-> OK!!"_s;
        case Failed:
            return u"-> FAILED!!"_s;
        case NotInitialized:
            return u"-> NOT INITIALIZE"_s;
        case CustomerIdRange:
            return u"-> CUSTOMER ID RANGE( 7 or 9 )"_s;
        case DownloadIdRange:
            return u"-> DOWNLOADID RANGE( 1 ~ 999 )"_s;
        case BuzzerRange:
            return u"-> BUZZER RANGE( 1 ~ 9 )"_s;
        case SumRange:
            return u"-> SUM RANGE( 0 ~ 99999999 )"_s;
        case ReadDataSize:
            return u"-> READ DATA SIZE"_s;
        case UnknownCardType:
            return u"-> UNKNOWN CARDTYPE"_s;
        case MarkCardReserved:
            return u"-> RESERVED FOR USE CARDTYPE( MARK CARD )"_s;
        case NoUseCommand:
            return u"-> NO USE COMMAND"_s;
        case PrintLineNo:
            return u"-> PRINT LINE NO ERROR"_s;
        case PortRange:
            return u"-> PORT RANGE( 1 ~ )"_s;
        default:
            break;
    }
    // Codes without a text are shown as one character, so 97 becomes "-> a". The mask keeps the
    // value within one UTF-16 unit.
    return u"-> "_s + QChar(char16_t(code & 0xFFFF));
}

int Tp3700Link::CheckPort(int port)
{
    return port < 1 ? PortRange : Done;
}

Tp3700Result Tp3700Link::SetInitial(const Tp3700Settings& settings)
{
    if (settings.printMode != 1 && settings.printMode != 2)
        return Refuse(PrintModeRange);
    if (settings.downloadId < 1 || settings.downloadId > 999)
        return Refuse(DownloadIdRange);
    // The payload has no separators, so the password must be exactly eight digits and the clock
    // must format to its full twelve.
    if (settings.password.size() != 8 || !CardBytes::IsDigits(settings.password) || !settings.clock.isValid())
        return Refuse(Failed);
    // Replaces the whole settings object, including an ID mode set earlier through SetIdMode.
    // Refused settings never get here, so the previous ones stay in force.
    m_settings = settings;
    const QByteArray clock = settings.clock.toString(u"yyMMddHHmmss"_s).toLatin1();
    return Send('S' + CardBytes::Digits(settings.downloadId, 3) + clock + settings.password);
}

Tp3700Result Tp3700Link::CheckTerminal() const
{
    return Send(QByteArrayLiteral("O"));
}

Tp3700Result Tp3700Link::Eject() const
{
    return Send(QByteArrayLiteral("X"));
}

Tp3700Result Tp3700Link::Buzzer(int count) const
{
    if (count < 1 || count > 9)
        return Refuse(BuzzerRange);
    return Send('F' + CardBytes::Digits(count, 1));
}

QByteArray Tp3700Link::LcdText(const QByteArray& line1, const QByteArray& line2)
{
    // The greeting is itself 30 characters, the same length as two fitted lines of 15.
    if (line1.isEmpty() && line2.isEmpty())
        return QByteArrayLiteral("  K O R A L E  S T A M P B O X");
    return CardBytes::FitPadded(line1, LcdLineWidth) + CardBytes::FitPadded(line2, LcdWidth - LcdLineWidth);
}

Tp3700Result Tp3700Link::ShowLCD(const QByteArray& line1, const QByteArray& line2) const
{
    return Send('C' + LcdText(line1, line2));
}

// Line n (from 0) starts at byte 50 * n, so even an empty line must be padded to full width to
// keep the later ones in place.
QByteArray Tp3700Link::IssueBlock(const Tp3700IssueRecord& record)
{
    QByteArray block;
    block.reserve(6 * LineWidth);
    for (const QByteArray& line : record.lines) {
        // The record holds zero-terminated text: anything after a zero is not part of it.
        const qsizetype zero = line.indexOf('\0');
        block.append(CardBytes::FitPadded(zero < 0 ? line : line.left(zero), LineWidth));
    }
    return block;
}

Tp3700Result Tp3700Link::IssueCard(const Tp3700IssueRecord& record)
{
    if (record.cardType != 1)
        return Refuse(record.cardType == 3 ? MarkCardReserved : UnknownCardType);
    if (record.issueDigit < 0 || record.issueDigit > 9)
        return Refuse(IssueDigitRange);
    const int idMode = m_settings.idMode;
    // One past the largest number that fits 7 or 9 digits: in mode 0, 9,999,999 passes and
    // 10,000,000 is refused.
    const qint64 idLimit = idMode == 0 ? 10'000'000 : 1'000'000'000;
    if ((idMode != 0 && idMode != 1) || record.customerId < 0 || record.customerId >= idLimit)
        return Refuse(CustomerIdRange);
    if (record.sum < 0 || record.sum > MaxSum)
        return Refuse(SumRange);
    // Stored only after the last check, so a refused call leaves the record and last command of an
    // earlier one untouched.
    m_issue = record;
    m_last = LastCommand::Issue;
    QByteArray payload = QByteArrayLiteral("I1");
    payload += CardBytes::Digits(record.issueDigit, 1);
    payload += CardBytes::Digits(m_settings.downloadId, 3);
    payload += CardBytes::Digits(record.customerId, idMode == 0 ? 7 : 9);
    payload += "06";
    payload += CardBytes::Digits(record.sum, 8);
    // Fitting comes before conversion, so the 50-byte widths are counted in CP949 bytes.
    payload += ToJohab(IssueBlock(record));
    return Send(payload);
}

// Mode 2 advances one line but never starts before 8: 6 and 7 both give 8, then 8 gives 9.
// Otherwise the step is two: 6 gives 8, 8 gives 10.
int Tp3700Link::NextLine(int printMode, int line)
{
    return printMode == 2 ? std::max(line + 1, 8) : line + 2;
}

QByteArray Tp3700Link::PrintText(int printMode, int newLine, const QByteArray& text)
{
    const qsizetype zero = text.indexOf('\0');
    const QByteArray own = zero < 0 ? text : text.left(zero);
    if (printMode != 2)
        return CardBytes::FitMarked(own, LineWidth);
    const QByteArray half = CardBytes::FitMarked(own, LineWidth / 2);
    const QByteArray blank(LineWidth / 2, ' ');
    // In mode 2 the text gets 25 bytes: even lines such as 8 fill the left half, odd ones such as
    // 9 the right, with blanks in the other.
    return newLine % 2 != 0 ? blank + half : half + blank;
}

Tp3700Result Tp3700Link::PrintCard(int kind, Tp3700PrintRecord& record)
{
    if (kind == 3)
        return Refuse(MarkCardReserved);
    if (kind != 1)
        return Refuse(UnknownCardType);
    if (record.line < 6)
        return Refuse(PrintLineNo);
    // SetInitial accepts only modes 1 and 2, so any other value here means it has not yet
    // succeeded.
    const int mode = m_settings.printMode;
    if (mode != 1 && mode != 2)
        return Refuse(NotInitialized);
    if (record.sum < 0 || record.sum > MaxSum)
        return Refuse(SumRange);
    const int line = NextLine(mode, record.line);
    // Two digits on the wire: a line past 99 does not exist on any card.
    if (line > 99)
        return Refuse(PrintLineNo);
    // The caller's record changes only once nothing can be refused any more. It is updated before
    // the copy below, so the completion report carries the line just printed, not the one before
    // it.
    record.line = line;
    m_print = record;
    m_last = LastCommand::NormalPrint;
    QByteArray payload = QByteArrayLiteral("P");
    payload += CardBytes::Digits(line, 2);
    payload += CardBytes::Digits(record.sum, 8);
    payload += ToJohab(PrintText(mode, line, record.text));
    return Send(payload);
}

Tp3700Result Tp3700Link::MarkPrint()
{
    return Refuse(MarkCardReserved);
}

Tp3700Result Tp3700Link::Unused(char)
{
    return Refuse(NoUseCommand);
}

}  // namespace velmira
