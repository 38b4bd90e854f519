/*
 * Drives a ZP2000 terminal through member-card sales, card issuing and printing, one command at a
 * time. SendCommand frames a command and arms a deadline; OnBytes rebuilds the replies, and
 * OnMessage takes the command through two phases, first the acknowledge, then ENQ and the result.
 * A result of 'P' reaches OnDone, which uses m_step to choose what follows, while errors and
 * timeouts fall back to idle through GoIdleWith. Tick has to be called regularly, since both the
 * deadline and the card poll depend on it. Nothing is sent until PortOpened has reported success.
 */
#include "core/cardterminal/Zp2000CardFlow.h"

#include "core/common/Clock.h"
#include "core/common/TextCodec.h"
#include "core/common/Won.h"
#include "core/shell/SerialPortNames.h"

#include <utility>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;
constexpr char kEnq = 0x05;
constexpr char kAck = 0x06;
constexpr char kNak = 0x15;
constexpr char kUs = 0x1F;
constexpr int kMaxFrame = 512;  // longer is garbage, never a reply
constexpr int kPollMs = 1000;
constexpr int kIssueLineBytes = 50;
// Highest line number printed in a sale; a next line of 27 means the card is full and a new one is
// issued.
constexpr int kLastCardLine = 26;

const QString kNoAnswer = u"단말기가 응답하지 않습니다."_s;
const QString kCannotWrite = u"카드에 기록할 수 없는 값입니다."_s;

QString ErrorText(const QString& code)
{
    static const QHash<QString, QString> texts = {
        {u"00"_s, u"명령 선두 문자가 틀렸습니다."_s},
        {u"01"_s, u"미 정의 명령을 사용하였습니다."_s},
        {u"02"_s, u"미 정의 파라미터를 사용하였습니다."_s},
        {u"03"_s, u"데이터 길이 이상 혹은 규정이외의 문자 사용"_s},
        {u"04"_s, u"장비내 카드가 없는 상태에서 명령 실행"_s},
        {u"05"_s, u"명령 실행 기능이 없습니다."_s},
        {u"06"_s, u"명령순서가 틀려 실행 할 수 없습니다."_s},
        {u"07"_s, u"기기 종류 이상 (SID ERROR)"_s},
        {u"10"_s, u"트랙에 자기 데이터가 없습니다."_s},
        {u"11"_s, u"마그네틱이 손상되어 사용할 수 없습니다."_s},
        {u"12"_s, u"마그네틱이 손상되어 사용할 수 없습니다."_s},
        {u"13"_s, u"LRC ERROR"_s},
        {u"14"_s, u"PARITY ERROR"_s},
        {u"15"_s, u"UID ERROR"_s},
        {u"20"_s, u"자기 데이터 기록 이상"_s},
        {u"21"_s, u"읽기 정상없이 기록할 수 없습니다."_s},
        {u"22"_s, u"보안 이상, 카드 기록이상, 발생시 이상등"_s},
        {u"23"_s, u"카드 위치 이상"_s},
        {u"24"_s, u"카드의 길이 이상, 장비 청소"_s},
        {u"25"_s, u"장비 이상 사용불가"_s},
        {u"30"_s, u"인쇄 데이터 많음"_s},
        {u"31"_s, u"인쇄 행 번호 많음"_s},
        {u"32"_s, u"인쇄 US 지정 이상"_s},
        {u"33"_s, u"인쇄 행 지정 번호 이상"_s},
        {u"34"_s, u"인쇄 BYTE SIZE 지정 이상"_s},
        {u"35"_s, u"MARK 번호 이상"_s},
    };
    return texts.value(code);
}

// Pads but does not cut: 7 gives "07", while 100 would give three characters and shift the fields
// behind it, so values written to the card are checked against 99 first.
QString Two(int n)
{
    return u"%1"_s.arg(n, 2, 10, QChar(u'0'));
}

// Eight is a minimum width: "12,000" gets two leading spaces, while a nine-character value stays
// whole and pushes later columns right.
QString Right8(const QString& s)
{
    return s.rightJustified(8, u' ');
}

bool AllDigits(const QByteArray& b)
{
    if (b.isEmpty())
        return false;
    for (const char c : b)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Control bytes shown by name so that the log reads as the wire did.
QString LogText(const QByteArray& bytes)
{
    QString out;
    // Text bytes are gathered and decoded as one run, because decoding byte by byte would break
    // two-byte CP949 characters.
    QByteArray run;
    auto flush = [&] {
        out += FromCp949(run);
        run.clear();
    };
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20) {
            flush();
            out += u"<%1>"_s.arg(int(b), 2, 16, QChar(u'0')).toUpper();
        } else {
            run += c;
        }
    }
    flush();
    return out;
}

}  // namespace

Zp2000CardFlow::Zp2000CardFlow(CardData& data, CardTerminalSettings settings, bool tw2000, QObject* parent)
    : CardFlow(data, std::move(settings), parent), m_tw2000(tw2000)
{
}

QByteArray Zp2000CardFlow::TransactionLine(const QString& mmdd, qint64 amount, qint64 points, qint64 balance)
{
    return ToCp949(QChar(char16_t(kUs)) + u"2"_s + mmdd + Right8(Won(amount).Text()) + Right8(Won(points).Text()) +
                   Right8(Won(balance).Text()));
}

QByteArray Zp2000CardFlow::PackageLine(const QString& mmdd, const CardData::Package& package)
{
    // One-digit counts get two spaces and longer ones get one, so 3 and 12 end in the same column.
    // The name is cut by characters, not bytes.
    const QString count = Won(package.janCnt).Text();
    return ToCp949(mmdd + u' ' + package.clinicName.left(24).leftJustified(24, u' ') +
                   (count.size() == 1 ? u"  "_s : u" "_s) + count);
}

// Accepts COM1 to COM6 in any letter case and with blanks around it; "COM7", "COM" and an empty
// setting are refused. It only stores the port: the first command waits for PortOpened.
bool Zp2000CardFlow::Start(const QString& setupPort)
{
    const QString port = setupPort.trimmed().toUpper();
    bool ok = false;
    const int n = port.startsWith(u"COM"_s) ? port.mid(3).toInt(&ok) : 0;
    if (!ok || n < 1 || n > 6) {
        emit message(u"사용포트를 선택하세요"_s);
        SetButtonsEnabled(false);
        return false;
    }
    m_port = port;
    SetButtonsEnabled(!m_tw2000);
    return true;
}

void Zp2000CardFlow::PortOpened(bool ok, const QString& cause)
{
    // Also handles the loss of a port that was open. wasOpen is taken before m_open is cleared, so
    // the message can tell a lost port from one that could not be opened.
    if (!ok) {
        const bool wasOpen = m_open;
        m_open = false;
        m_deadlineMs = 0;
        m_poll = m_watch = m_busy = m_cardRead = m_waitQuestion = false;
        m_step = Step::Idle;
        m_phase = 1;
        SetButtonsEnabled(false);
        emit message(u"%1 (%2) 포트를 %3: %4"_s.arg(m_port, SerialPortNames::Device(m_port),
                                                    wasOpen ? u"더 이상 쓸 수 없습니다"_s : u"열 수 없습니다"_s,
                                                    cause));
        UpdateStatus();
        return;
    }
    m_open = true;
    m_poll = !m_tw2000;
    m_nextPollMs = NowMs() + kPollMs;
    m_step = Step::Idle;
    m_phase = 1;
    SendCommand(u"C20"_s);
}

void Zp2000CardFlow::OnBytes(const QByteArray& bytes)
{
    for (const char c : bytes) {
        // Tested first because the check byte can have any value, including that of ACK, NAK or
        // STX, and must not be taken for one.
        if (m_rxCheckNext) {
            m_rx += c;
            m_rxCheckNext = m_rxInFrame = false;
            OnMessage(std::exchange(m_rx, {}));
        } else if (c == kAck || c == kNak) {
            m_rx.clear();
            m_rxInFrame = false;
            OnMessage(QByteArray(1, c));
        } else if (c == kStx) {
            m_rx = QByteArray(1, c);
            m_rxInFrame = true;
        } else if (m_rxInFrame) {
            m_rx += c;
            if (c == kEtx)
                m_rxCheckNext = true;
            else if (m_rx.size() > kMaxFrame) {
                emit logLine(u"수신 데이터가 너무 깁니다: 버림"_s);
                m_rx.clear();
                m_rxInFrame = false;
            }
        }  // bytes outside a frame are noise
    }
}

void Zp2000CardFlow::OnMessage(const QByteArray& msg)
{
    emit logLine(LogText(msg));
    if (msg.startsWith(kStx)) {
        // Covers everything after STX up to and including ETX, as in SendCommand. A mismatch only
        // drops the frame; the deadline keeps running, so the command times out unless a valid
        // reply follows.
        char bcc = 0;
        for (qsizetype i = 1; i < msg.size() - 1; ++i)
            bcc ^= msg.at(i);
        if (bcc != msg.back()) {
            emit logLine(u"검사 바이트가 맞지 않아 버림"_s);
            return;
        }
    }
    if (m_deadlineMs == 0 || m_waitQuestion)
        return;  // nothing asked: a stray reply is not acted on
    if (m_phase == 1) {
        if (msg.back() == kAck) {
            m_phase = 2;
            if (m_step == Step::SalesRead)
                emit logLine(u"Read Sale Mode : ENQ"_s);
            Send(QByteArray(1, kEnq));
            // The result of C61 depends on a card being inserted, so its wait has a limit of its
            // own.
            const bool waitsForCard = m_lastCommand == u"C61"_s;
            ArmTimeout(waitsForCard ? m_settings.cardTimeoutMs : m_settings.resultTimeoutMs);
        } else {
            // The error code is the fifth and sixth byte. A lone NAK has neither, so the message
            // is then just the step code, such as "07" for a refused sales read.
            Fail(QString::fromLatin1(msg.mid(4, 2)));
        }
        return;
    }
    // In phase 2 a repeated ACK or an unknown status is ignored without touching the deadline, so
    // the wait goes on.
    if (!msg.startsWith(kStx) || msg.size() < 2)
        return;
    const char status = msg.at(1);
    if (status == 'N') {
        Fail(QString::fromLatin1(msg.mid(4, 2)));
        return;
    }
    if (status != 'P')
        return;
    // Cleared before OnDone, which may send the next command and arm a new deadline; clearing
    // afterwards would lose that one.
    m_deadlineMs = 0;
    if (m_step == Step::SalesRead || m_step == Step::IssueNewCard) {
        m_cardData += msg;
        if (!CardDataComplete()) {
            ArmTimeout(m_settings.resultTimeoutMs);
            return;
        }
    }
    OnDone();
    UpdateStatus();
}

bool Zp2000CardFlow::CardDataComplete() const
{
    return m_cardData.size() >= 2 && m_cardData.at(m_cardData.size() - 2) == kEtx;
}

QByteArray Zp2000CardFlow::CardField(int from, int to) const
{
    // Position 1 is STX, so CardField(11, 15) takes five bytes from index 10. Data that is too
    // short gives a shorter or empty field, which the callers have to detect.
    return m_cardData.mid(from - 1, to - from + 1);
}

void Zp2000CardFlow::OnDone()
{
    m_phase = 1;
    switch (m_step) {
        case Step::Idle:
            break;
        case Step::IssueRead:
            m_step = Step::IssueNewCard;
            // Set before the signal, so a handler that answers directly finds the question open.
            // Until Answer is called, terminal messages are not acted on and polling is held back.
            m_waitQuestion = true;
            emit question(u"새 카드를 삽입하세요"_s);
            break;
        case Step::IssueNewCard:
            IssueNewCardData();
            break;
        case Step::IssuePrint:
            IssuePrintNext();
            break;
        case Step::SalesRead:
            CheckSalesCard();
            break;
        case Step::SalesPrint:
            SalesPrintNext();
            break;
        case Step::CardFull:
            // C30 has succeeded for a full card, so a replacement is issued to the customer whose
            // number was read from it.
            m_date = Clock::Today().toString(u"MMdd"_s);
            m_customerGono = m_cardGono;
            StartIssue();
            break;
    }
}

// Each step has a pair of numbers, odd for phase 1 and even for phase 2: SalesPrint gives "11"
// when the command is not acknowledged and "12" when its result fails.
QString Zp2000CardFlow::StepCode(bool phase1) const
{
    int first = 1;
    switch (m_step) {
        case Step::Idle:
            first = 1;
            break;
        case Step::IssueRead:
            first = 3;
            break;
        case Step::IssueNewCard:
            first = 5;
            break;
        case Step::SalesRead:
            first = 7;
            break;
        case Step::IssuePrint:
            first = 9;
            break;
        case Step::SalesPrint:
            first = 11;
            break;
        case Step::CardFull:
            first = 13;
            break;
    }
    return Two(phase1 ? first : first + 1);
}

void Zp2000CardFlow::Fail(const QString& errorCode)
{
    // Must come before GoIdleWith, which resets the step and phase that StepCode reads.
    emit message(ErrorText(errorCode) + StepCode(m_phase == 1));
    GoIdleWith(u"C00"_s);
}

void Zp2000CardFlow::Timeout()
{
    emit message(kNoAnswer + StepCode(m_phase == 1));
    // A reset that is not answered either is not sent again: the terminal is
    // gone until the operator resets it.
    GoIdleWith(m_lastCommand == u"C00"_s && m_step == Step::Idle ? QString() : u"C00"_s);
}

// Abandons the work in progress and, unless the command is empty, sends one last command such as
// C00 or C30. Polling is switched back on, but Tick holds it until that command's deadline is
// cleared.
void Zp2000CardFlow::GoIdleWith(const QString& command)
{
    m_step = Step::Idle;
    m_phase = 1;
    m_deadlineMs = 0;
    m_waitQuestion = false;
    m_busy = false;
    m_cardRead = false;
    m_watch = false;
    m_poll = m_open && !m_tw2000;
    ClearData();
    // Sent after the fields are reset, because SendCommand arms a deadline that the reset would
    // wipe out.
    if (!command.isEmpty())
        SendCommand(command);
    UpdateStatus();
}

void Zp2000CardFlow::ClearData()
{
    m_cardData.clear();
}

void Zp2000CardFlow::Send(const QByteArray& bytes)
{
    emit sendBytes(bytes);
}

void Zp2000CardFlow::SendCommand(const QString& code, const QByteArray& data)
{
    if (!m_open)
        return;
    QByteArray body = code.toLatin1() + data;
    // ETX is part of the check byte, STX is not. For C20 the bytes 43 32 30 03 (hex) give 42.
    body += kEtx;
    char bcc = 0;
    for (const char c : body)
        bcc ^= c;
    m_lastCommand = code;
    m_phase = 1;
    emit logLine(u"-> "_s + LogText(code.toLatin1() + data));
    Send(kStx + body + bcc);
    ArmTimeout(m_settings.ackTimeoutMs);
    UpdateStatus();
}

void Zp2000CardFlow::ArmTimeout(int ms)
{
    m_deadlineMs = NowMs() + ms;
}

void Zp2000CardFlow::OnDsr(bool on)
{
    m_dsr = on;
}

void Zp2000CardFlow::Tick()
{
    if (!m_open)
        return;
    const qint64 now = NowMs();
    if (m_deadlineMs != 0 && now >= m_deadlineMs) {
        Timeout();
        return;
    }
    if (now < m_nextPollMs)
        return;
    m_nextPollMs = now + kPollMs;
    if (m_watch && !m_dsr) {
        // The card was taken out: nothing is waiting to be printed on.
        m_watch = false;
        m_poll = true;
        m_cardRead = false;
        UpdateStatus();
        return;
    }
    // Swapping m_poll for m_watch keeps a card left in place from being read again at the next
    // tick; polling resumes once DSR drops or another path sets m_poll.
    if (m_poll && m_dsr && !m_busy && m_deadlineMs == 0 && !m_waitQuestion) {
        m_poll = false;
        m_watch = true;
        emit logLine(u"Read Sale Mode : Mode_Read_Sales"_s);
        ClearData();
        m_step = Step::SalesRead;
        SendCommand(u"C61"_s);
    }
}

void Zp2000CardFlow::Read()
{
    if (!m_open || m_tw2000)
        return;
    m_step = Step::Idle;
    ClearData();
    SendCommand(u"C20"_s);
}

void Zp2000CardFlow::Reset()
{
    if (!m_open || m_tw2000)
        return;
    GoIdleWith(u"C00"_s);
}

void Zp2000CardFlow::Issue(const QString& currentGono)
{
    if (!m_open || m_tw2000 || currentGono.isEmpty() || !m_data.HasCustomers())
        return;
    const std::optional<CardData::Customer> c = m_data.CustomerByGono(currentGono);
    if (!c)
        return;
    if (c->gono.size() != 5 || c->issueCnt + 1 > 99 || c->issueCnt < 0 || m_data.Packages(c->gono).size() + 5 > 99) {
        emit message(kCannotWrite);
        return;
    }
    m_customerGono = c->gono;
    StartIssue();
}

void Zp2000CardFlow::StartIssue()
{
    m_poll = m_watch = false;
    m_busy = true;
    m_step = Step::IssueRead;
    ClearData();
    SendCommand(u"C20"_s);
}

void Zp2000CardFlow::Answer(bool yes)
{
    if (!m_waitQuestion)
        return;
    m_waitQuestion = false;
    if (yes) {
        m_step = Step::IssueNewCard;
        ClearData();
        SendCommand(u"C61"_s);
        return;
    }
    // Declining ends the issue before anything was written, so the count in the database is
    // unchanged.
    m_step = Step::Idle;
    m_busy = false;
    m_poll = true;
    UpdateStatus();
}

void Zp2000CardFlow::IssueNewCardData()
{
    // A new card has "0" at position 7, whereas CheckSalesCard wants "1" there, so a card already
    // issued is sent out with C30 instead of being overwritten.
    if (CardField(7, 7) != "0") {
        emit message(u"새로운 카드가 아닙니다."_s);
        GoIdleWith(u"C30"_s);
        return;
    }
    // Loaded and checked again, because the customer or the packages may have changed while the
    // question was open.
    const std::optional<CardData::Customer> c = m_data.CustomerByGono(m_customerGono);
    m_packages = c ? m_data.Packages(c->gono) : std::vector<CardData::Package>{};
    const int lastLine = int(m_packages.size()) + 5;
    if (!c || c->gono.size() != 5 || c->issueCnt + 1 > 99 || c->issueCnt < 0 || lastLine > 99) {
        emit message(kCannotWrite);
        GoIdleWith(u"C30"_s);
        return;
    }
    m_customer = *c;
    m_cardGono = c->gono;
    m_pendingIssueCnt = c->issueCnt + 1;
    m_step = Step::IssuePrint;
    m_printStep = 0;  // the "P" of the magnetic write comes first
    // For customer 12345, a second issue and three packages the data is "1001", "12345", "02",
    // "08", the order in which CheckSalesCard reads back number, count and last line.
    SendCommand(u"C70"_s, "1001" + c->gono.toLatin1() + Two(m_pendingIssueCnt).toLatin1() + Two(lastLine).toLatin1());
}

// Called on each 'P' while issuing: the first confirms the C70 write, each later one the line just
// printed. m_printStep is the number of the next line.
void Zp2000CardFlow::IssuePrintNext()
{
    if (m_printStep == 0) {
        // The card now holds the new count: only now does the database agree.
        m_data.PostIssueCnt(m_customer.gono, m_pendingIssueCnt);
        emit issueRecorded(m_customer.gono, m_pendingIssueCnt);
        m_date = Clock::Today().toString(u"MMdd"_s);
        m_lines.clear();
        const QString us = QString(QChar(char16_t(kUs)));
        auto fit = [](const QString& s) { return ToCp949(TruncateCp949(s, kIssueLineBytes)); };
        m_lines.push_back(fit(us + u"2회원번호:"_s + us + u'3' + m_customer.gono + us + u'2' + QString(10, u' ') +
                              u'(' + Two(m_pendingIssueCnt) + u')'));
        m_lines.push_back(fit(us + u"2회원이름:"_s + us + u'3' + m_customer.name));
        m_lines.push_back(fit(us + u'2' + m_data.ShopTitle()));
        m_lines.push_back(fit(us + u'2' + QString(31, u'-')));
        m_lines.push_back(fit(us + u"2 월 일     금 액     적 립     누 계 잔여"_s));
        if (m_pendingIssueCnt == 1) {
            m_lines.push_back(
                fit(us + u"2    "_s + us + u"4004"_s + us + u"2 첫거래에 깊은 감사를 드립니다. "_s + us + u"4004"_s));
        } else {
            m_lines.push_back(TransactionLine(m_date, 0, 0, m_customer.bonusJanPay.Rounded().Value()));
            for (const CardData::Package& p : m_packages)
                m_lines.push_back(PackageLine(m_date, p));
        }
    }
    if (m_printStep < int(m_lines.size())) {
        // The final line goes out as C91 instead of C90. With six lines, steps 0 to 4 use C90 and
        // step 5 uses C91; the 'P' for that one finds no line left and ends the issue.
        const bool last = m_printStep + 1 == int(m_lines.size());
        const QByteArray line = m_lines[size_t(m_printStep)];
        SendCommand(last ? u"C91"_s : u"C90"_s, Two(m_printStep).toLatin1() + line);
        ++m_printStep;
        return;
    }
    m_step = Step::Idle;
    m_busy = false;
    m_poll = true;
}

void Zp2000CardFlow::CheckSalesCard()
{
    emit logLine(u"Read Sale Mode : ETX"_s);
    emit logLine(u"Read Sale Mode : ReadData[7] : "_s + QString::fromLatin1(CardField(7, 7)));
    const QByteArray number = CardField(11, 15);
    const QByteArray issue = CardField(16, 17);
    const QByteArray line = CardField(18, 19);
    if (CardField(7, 7) != "1" || number.size() != 5 || !AllDigits(issue) || !AllDigits(line) || issue.size() != 2 ||
        line.size() != 2) {
        emit message(u"사용 할 수 없는 카드입니다."_s);
        m_step = Step::Idle;
        m_cardRead = false;
        SendCommand(u"C30"_s);
        return;
    }
    m_cardGono = QString::fromLatin1(number);
    m_nextLine = line.toInt() + 1;
    m_cardIssue = issue.toInt();
    const std::optional<CardData::Customer> c = m_data.CustomerByGono(m_cardGono);
    if (!c) {
        emit message(u"등록되어 있지 않은 번호 입니다."_s);
        m_step = Step::Idle;
        m_cardRead = false;
        SendCommand(u"C30"_s);
        return;
    }
    emit makeCurrent(c->gono);
    if (m_nextLine > kLastCardLine) {
        emit logLine(u"ReadFlag : False < 26"_s);
        m_cardRead = false;
        m_step = Step::CardFull;
        m_poll = false;
        SendCommand(u"C30"_s);
        return;
    }
    // A count below the database's belongs to a card that has since been replaced: with the
    // database at 2, a card carrying 1 is refused.
    if (m_cardIssue < c->issueCnt) {
        emit logLine(u"ReadFlag : False < IssueCnt"_s);
        emit message(u"사용할 수 없는 카드 입니다."_s);
        m_step = Step::Idle;
        m_cardRead = false;
        SendCommand(u"C30"_s);
        return;
    }
    // No command is sent here, so the card stays in and FollowUp can print on it later.
    m_cardRead = true;
    m_step = Step::Idle;
    emit logLine(u"ReadFlag : True  ReadOk"_s);
}

void Zp2000CardFlow::FollowUp(const VisitResult& result, const QString& currentGono)
{
    Q_UNUSED(currentGono);  // the transaction's own customer counts, not the one on screen
    if (!m_open || !m_cardRead || m_deadlineMs != 0)
        return;
    if (!result.visitPosted) {
        GoIdleWith(u"C30"_s);
        return;
    }
    if (m_cardGono != result.gono) {
        emit message(u"카드번호가 다릅니다."_s);
        GoIdleWith(u"C30"_s);
        return;
    }
    const std::optional<CardData::Customer> c = m_data.CustomerByGono(m_cardGono);
    m_packages = c ? m_data.Packages(m_cardGono) : std::vector<CardData::Package>{};
    const int count = int(m_packages.size());
    const bool amount = result.visitAmount != Won(0);
    const int last = m_nextLine + count - (amount ? 0 : 1);
    // Cleared at once, so that one read serves one follow-up; another call returns at the top.
    m_cardRead = false;
    if (!amount && count == 0) {
        GoIdleWith(u"C30"_s);
        return;
    }
    if (!c || c->issueCnt < 0 || c->issueCnt > 99 || last > 99) {
        emit message(kCannotWrite);
        GoIdleWith(QString());
        return;
    }
    m_customer = *c;
    m_visit = result;
    m_printed = 0;
    m_busy = true;
    m_step = Step::SalesPrint;
    if (amount) {
        emit logLine(u"OutPay > 0 : OK"_s);
        m_printStep = 1;
    } else {
        emit logLine(u"OutPay < 0 : OK"_s);
        m_printStep = 2;
    }
    SendCommand(u"C70"_s, "1001" + m_cardGono.toLatin1() + Two(c->issueCnt).toLatin1() + Two(last).toLatin1());
}

// Prints one line per 'P': m_printStep 1 is the visit, 2 a package on each call, 3 the end. Step 2
// is entered only when there are packages, so m_packages[m_printed] exists.
void Zp2000CardFlow::SalesPrintNext()
{
    if (m_printStep == 1) {
        const bool more = !m_packages.empty();
        const QByteArray line =
            TransactionLine(m_visit.visitDay, m_visit.visitAmount.Value(), m_visit.visitBonus.Rounded().Value(),
                            m_customer.bonusJanPay.Rounded().Value());
        SendCommand(more ? u"C90"_s : u"C91"_s, Two(m_nextLine).toLatin1() + line);
        ++m_nextLine;
        m_printStep = more ? 2 : 3;
        return;
    }
    if (m_printStep == 2) {
        if (m_nextLine > kLastCardLine) {
            m_cardRead = false;
            m_step = Step::CardFull;
            m_phase = 1;
            m_poll = false;
            SendCommand(u"C30"_s);
            return;
        }
        const bool last = m_printed + 1 >= m_packages.size();
        SendCommand(last ? u"C91"_s : u"C90"_s,
                    Two(m_nextLine).toLatin1() + PackageLine(m_visit.visitDay, m_packages[m_printed]));
        ++m_printed;
        ++m_nextLine;
        if (last)
            m_printStep = 3;
        return;
    }
    // Reached on the 'P' for the last line, so used packages are retired only once printing is
    // confirmed. Polling is not switched on here; Tick does that when the card is taken out.
    m_data.RetireUsedPackages();
    m_busy = false;
    m_step = Step::Idle;
}

void Zp2000CardFlow::Close()
{
    if (!m_open)
        return;
    // Cleared before the signal, so SendCommand sends nothing more to a port that is closing.
    m_open = false;
    m_deadlineMs = 0;
    m_poll = m_watch = false;
    emit closePort();
}

void Zp2000CardFlow::UpdateStatus()
{
    QString text;
    if (!m_open)
        text = u"단말기 연결 안 됨"_s;
    else if (m_waitQuestion)
        text = u"새 카드를 기다립니다"_s;
    else if (m_deadlineMs != 0)
        text = u"단말기 응답을 기다립니다 (%1)"_s.arg(m_lastCommand);
    else if (m_busy)
        text = u"카드 작업 중"_s;
    else if (m_cardRead)
        text = u"회원카드 %1 읽음"_s.arg(m_cardGono);
    else
        text = u"대기"_s;
    SetStatus(u"ZP2000: "_s + text);
}

}  // namespace velmira
