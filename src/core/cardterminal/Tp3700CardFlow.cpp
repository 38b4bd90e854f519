/*
 * Runs card issuing and printing on a TP3700 as a state machine driven by the terminal's reports.
 * Received bytes go through the receiver to OnReport, which sends the next command through Run;
 * m_pending and m_deadlineMs hold the answer awaited, and Tick, which has to be called regularly,
 * ends the wait. Start records the port, and PortOpened must report success before anything is
 * sent. An inserted card sets the card fields, Issue or FollowUp then acts on it, and the
 * completion reports carry the work on until Eject clears the card and the lines left to print.
 */
#include "core/cardterminal/Tp3700CardFlow.h"

#include "core/common/Clock.h"
#include "core/common/NumberFormat.h"
#include "core/common/TextCodec.h"
#include "core/shell/SerialPortNames.h"

#include <cmath>
#include <utility>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// At this line number or above the card takes no further line.
constexpr int kFullLine = 52;
// Pause between the terminal's ID report and the display text sent from Tick.
constexpr int kLcdWaitMs = 100;
// Largest customer number Issue writes to a card: seven digits.
constexpr qint64 kMaxSevenDigitId = 9999999;

const QString kNoLines = u"인쇄할 라인이 없습니다. 새 카드로 교체하세요"_s;
const QString kCannotWrite = u"카드에 기록할 수 없는 값입니다."_s;

// Right-aligned in ten columns, 12345 becoming "    12,345". Padding never cuts, so a longer
// number widens the line.
QString Amount10(qint64 value)
{
    return FormatByDisplayFormat(double(value), u"##,###,##0"_s).rightJustified(10, u' ');
}

}  // namespace

Tp3700CardFlow::Tp3700CardFlow(CardData& data, CardTerminalSettings settings, QObject* parent)
    : CardFlow(data, std::move(settings), parent)
{
}

QString Tp3700CardFlow::ErrorText(int value)
{
    static const QHash<int, QString> texts = {
        {70, u"ERROR: 데이터 길이 오류"_s},
        {71, u"ERROR: 알수없는 카드종류"_s},
        {97, u"ERROR: 카드 데이터 체크섬 오류"_s},
        {98, u"ERROR: 프린트 오류"_s},
        {99, u"ERROR: 다운로드 데이터 저장 오류"_s},
        {100, u"ERROR: 카드 걸림"_s},
        {101, u"ERROR: RTC 시간손상"_s},
        {102, u"ERROR: WRONG TEMPERATURE[이상 기온]"_s},
        {103, u"ERROR: 카드 데이터 오류, 데이터 없음"_s},
        {104, u"ERROR: 카드의 사용자 코드 틀림"_s},
        {105, u"ERROR: 통신명령어 오류(알수 없는 명령)"_s},
        {106, u"ERROR: 자기 데이타 기록 오류"_s},
        {107, u"ERROR: 발행 오류"_s},
        {108, u"ERROR: 프린트라인 오류"_s},
        {109, u"ERROR: 카드없음"_s},
        {113, u"ERROR: 마크번호 오류(97 초과)"_s},
        {118, u"ERROR: 비밀번호 틀림"_s},
    };
    // An unlisted value is shown as the character it encodes: 65 gives "ERROR: A".
    return texts.value(value, u"ERROR: "_s + QChar(char16_t(value)));
}

QString Tp3700CardFlow::TransactionLine(const QString& mmdd, qint64 amount, qint64 points, qint64 balance)
{
    // With a four-character mmdd the columns add up to 1+4+3+10+2+10+3+10 = 43.
    return u' ' + mmdd + u"   "_s + Amount10(amount) + u"  "_s + Amount10(points) + u"   "_s + Amount10(balance);
}

QByteArray Tp3700CardFlow::PackageLine(const QString& mmdd, const CardData::Package& package)
{
    // Cut and padded after encoding, because the columns are bytes: a name of four Hangul
    // syllables takes 8 bytes in CP949 and gets 25 blanks. With a four-character mmdd the line has
    // 1+4+2+33+1+2 = 43 bytes, as wide as a transaction line.
    QByteArray name = ToCp949(TruncateCp949(package.clinicName, 33));
    name += QByteArray(33 - name.size(), ' ');
    return ToCp949(u' ' + mmdd + u"  "_s) + name + ' ' +
           QString::number(package.janCnt).rightJustified(2, u' ').toLatin1();
}

// Checks and records the port name without opening anything. COM1 to COM8 pass; "COM", "COM9" and
// "COM3x" are refused, as toInt must accept all that follows the prefix.
bool Tp3700CardFlow::Start(const QString& setupPort)
{
    const QString port = setupPort.trimmed().toUpper();
    bool ok = false;
    const int n = port.startsWith(u"COM"_s) ? port.mid(3).toInt(&ok) : 0;
    if (!ok || n < 1 || n > 8) {
        SetButtonsEnabled(false);
        emit message(u"포트설정을 정확히 하세요"_s);
        return false;
    }
    m_port = port;
    SetButtonsEnabled(true);
    return true;
}

void Tp3700CardFlow::PortOpened(bool ok, const QString& cause)
{
    emit logLine(u"PortOpen"_s + Tp3700Link::ResultLogText(ok ? Tp3700Link::Done : Tp3700Link::Failed));
    if (!ok) {
        // A failure arrives here both for a refused open and for a line lost later; the old m_open
        // decides which of the two the message names.
        const bool wasOpen = std::exchange(m_open, false);
        m_deadlineMs = m_lcdAtMs = 0;
        m_pending = Pending::None;
        m_cardRead = m_newCard = false;
        SetButtonsEnabled(false);
        emit message(u"%1 (%2) 포트를 %3: %4"_s.arg(m_port, SerialPortNames::Device(m_port),
                                                    wasOpen ? u"더 이상 쓸 수 없습니다"_s : u"열 수 없습니다"_s,
                                                    cause));
        SetStatus(u"TP3700: 단말기 연결 안 됨"_s);
        return;
    }
    m_open = true;
    // The settings go out before the query whose ID answer sets m_downloadId and schedules the
    // display text.
    SetInitial();
    CheckTerminal();
}

// Single way out for commands: logs the link's result, sends its bytes and, for a command that
// awaits an answer, starts the deadline. Returns true only if the bytes were emitted, so callers
// can tie follow-up state to that.
bool Tp3700CardFlow::Run(const QString& name, const Tp3700Result& result, Pending pending)
{
    emit logLine(name + Tp3700Link::ResultLogText(result.code));
    if (!result.Ok()) {
        // Other refused commands appear in the log alone.
        if (name == u"IssueCard"_s || name == u"PrintCard"_s)
            emit message(name + Tp3700Link::ResultLogText(result.code));
        return false;
    }
    if (!m_open)
        return false;
    emit sendBytes(result.bytes);
    // A command without an answer to wait for, such as the buzzer or the display text, leaves a
    // running wait and its deadline untouched.
    if (pending != Pending::None) {
        m_pending = pending;
        // With the default settings a check gets 3000 ms, an issue or a print 20000 ms.
        m_deadlineMs = NowMs() + (pending == Pending::Check ? m_settings.ackTimeoutMs : m_settings.resultTimeoutMs);
    }
    SetStatus(m_pending == Pending::None ? u"TP3700: 대기"_s : u"TP3700: 단말기 응답을 기다립니다"_s);
    return true;
}

void Tp3700CardFlow::SetInitial()
{
    Tp3700Settings s;
    s.idMode = 0;
    s.printMode = 1;
    // TerminalCheck compares the terminal's reported ID with this same 1.
    s.downloadId = 1;
    s.clock = Clock::Now();
    s.password = m_settings.password.toLatin1();
    Run(u"SetInitial"_s, m_link.SetInitial(s));
}

void Tp3700CardFlow::CheckTerminal()
{
    Run(u"CheckTerminal"_s, m_link.CheckTerminal(), Pending::Check);
}

// Forgets which card is in the terminal but leaves m_packages and m_printed alone: FollowUp calls
// this just before it starts printing them.
void Tp3700CardFlow::ClearCard()
{
    m_cardRead = m_newCard = false;
    m_cardGono.clear();
}

// Clears the state before sending, so the card is forgotten even if the command is refused or the
// port is closed.
void Tp3700CardFlow::Eject()
{
    // The card leaves: nothing may later act on it.
    m_packages.clear();
    m_printed = 0;
    ClearCard();
    Run(u"Eject"_s, m_link.Eject());
}

// On false the card has already been ejected, so the caller must do nothing more with it.
bool Tp3700CardFlow::TerminalCheck()
{
    if (m_downloadId == 1)
        return true;
    emit message(u"단말기 ID[%1] 와 설정된 ID[1]가 다릅니다."_s.arg(m_downloadId));
    Eject();
    return false;
}

void Tp3700CardFlow::OnBytes(const QByteArray& bytes)
{
    for (const Tp3700Event& e : m_receiver.Feed(bytes)) {
        for (const QString& line : e.log)
            emit logLine(line);
        // The reply leaves before the report is acted on, because OnReport may send a command of
        // its own.
        if (!e.reply.isEmpty() && m_open)
            emit sendBytes(e.reply);
        if (e.report)
            OnReport(*e.report);
    }
}

// Builds a full report from its parts and adds the print and issue records the link holds, from
// which the completion cases take line and sum.
void Tp3700CardFlow::OnReport(int code, int value, const Tp3700CardInfo& card, const QByteArray& text)
{
    Tp3700Report r;
    r.code = code;
    r.value = value;
    r.card = card;
    r.text = text;
    r.print = m_link.Print();
    r.issue = m_link.Issue();
    OnReport(r);
}

void Tp3700CardFlow::OnReport(const Tp3700Report& r)
{
    const Tp3700CardInfo& c = r.card;
    switch (r.code) {
        case Tp3700Report::Error:
            // The terminal has answered, so the wait ends and Tick does not add a timeout message.
            m_pending = Pending::None;
            m_deadlineMs = 0;
            emit message(ErrorText(r.value));
            Run(u"Buzzer"_s, m_link.Buzzer(2));
            break;
        case Tp3700Report::CardData:
            emit logLine(u"    Card Type: "_s + QString::number(c.cardType));
            emit logLine(u"    Issue Cnt: "_s + QString::number(c.issueDigit));
            emit logLine(u"    Cust ID  : "_s + QString::number(c.customerId));
            emit logLine(u"    Line NO  : "_s + QString::number(c.line));
            emit logLine(u"    SUM      : "_s + QString::number(c.sum));
            emit message(kNoLines);
            Eject();
            break;
        case Tp3700Report::TerminalId: {
            // An ID that arrives during an issue or a print must not cancel that wait.
            if (m_pending == Pending::Check) {
                m_pending = Pending::None;
                m_deadlineMs = 0;
            }
            // Five digits split into two and three: 1001 becomes "01001", terminal "01" and
            // download ID 1.
            const QString number = u"%1"_s.arg(r.value, 5, 10, QChar(u'0'));
            m_downloadId = number.mid(2, 3).toInt();
            emit logLine(u"USER ID: TERMINAL ID("_s + number.left(2) + u"), DOWNLOAD ID("_s + number.mid(2, 3) + u')');
            // Arms the one-shot display update in Tick; 0 stands for none scheduled.
            m_lcdAtMs = NowMs() + kLcdWaitMs;
            break;
        }
        case Tp3700Report::NewCard:
            emit logLine(u"NEW CARD IN"_s);
            if (TerminalCheck()) {
                // A blank card holds no customer number: the number of a card
                // read before must not let a transaction print on it.
                m_cardGono.clear();
                m_newCard = m_cardRead = true;
                emit bringToFront();
            }
            break;
        case Tp3700Report::Status: {
            const QChar letter(char16_t(r.value));
            emit logLine(letter == u'W'   ? u"STATUS: COMPLETE"_s
                         : letter == u'X' ? u"STATUS: CAN NOT RECEIVE COMMAND"_s
                                          : u"STATUS: "_s + letter);
            break;
        }
        case Tp3700Report::KeyInput:
            emit logLine(u"INPUT VALUE: %1Bytes(%2)"_s.arg(r.value).arg(FromCp949(r.text)));
            break;
        case Tp3700Report::IssuedCard: {
            emit logLine(u"ISSUED CARD IN"_s);
            emit logLine(u"        CARD TYPE = "_s + QString::number(c.cardType));
            emit logLine(u"        ISSUE CNT = "_s + QString::number(c.issueDigit));
            emit logLine(u"        CUST ID = "_s + QString::number(c.customerId));
            emit logLine(u"        LINE NO = "_s + QString::number(c.line));
            emit logLine(u"        SUM = "_s + QString::number(c.sum));
            if (!TerminalCheck())
                break;
            emit bringToFront();
            m_cardRead = true;
            m_newCard = false;
            m_line = c.line;
            // Padded to at least five digits because customers are looked up, and compared in
            // FollowUp, as text: 42 becomes "00042", 1234567 stays as it is.
            m_cardGono = u"%1"_s.arg(c.customerId, 5, 10, QChar(u'0'));
            const std::optional<CardData::Customer> customer = m_data.CustomerByGono(m_cardGono);
            if (!customer) {
                emit message(u"고객번호["_s + m_cardGono + u"]을 찾을 수 없습니다."_s);
                Eject();
                break;
            }
            // Comes before the count check, so the customer is shown for a withdrawn card too.
            emit makeCurrent(customer->gono);
            // The card carries just the last digit of the issue count: at count 13 it must hold 3,
            // and the previous card with 2 is turned away.
            if (customer->issueCnt % 10 != c.issueDigit) {
                emit message(u"재 발급되어 사용이 중지된 카드입니다."_s);
                Eject();
            }
            break;
        }
        case Tp3700Report::NeedsSettings:
            emit logLine(u"TERMINAL NEED DOWNLOAD DATA"_s);
            SetInitial();
            break;
        case Tp3700Report::IssueComplete:
            emit logLine(u"CARD ISSUED COMPLETE"_s);
            m_pending = Pending::None;
            m_deadlineMs = 0;
            // The card now holds the new count: only now does the database agree.
            if (!m_issueGono.isEmpty()) {
                // Stored before the signal, so a receiver that reads the customer again finds the
                // new count.
                m_data.PostIssueCnt(m_issueGono, m_issueCnt);
                emit issueRecorded(m_issueGono, m_issueCnt);
                // Cleared so that a repeated completion report does not post again.
                m_issueGono.clear();
            }
            // The number of heading lines that Issue put on the card.
            m_line = 6;
            m_sum = r.issue.sum;
            Eject();
            break;
        case Tp3700Report::PrintComplete:
            emit logLine(u"NORMAL CARD PRINT COMPLETE"_s);
            m_pending = Pending::None;
            m_deadlineMs = 0;
            m_line = r.print.line;
            m_sum = r.print.sum;
            // Each completion triggers the next line. After a transaction line with two packages,
            // the first completion prints package 0, the second prints package 1 and the third
            // ejects. On a full card the remaining packages are given up, since Eject clears them.
            if (m_line < kFullLine) {
                if (m_printed >= m_packages.size())
                    Eject();
                else
                    PrintLine(PackageLine(m_date, m_packages[m_printed++]));
            } else {
                emit message(kNoLines);
                Eject();
            }
            break;
        case Tp3700Report::MarkPrintComplete:
            emit logLine(u"NORMAL CARD PRINT COMPLETE"_s);
            m_line = r.print.line;
            m_sum = r.print.sum;
            Eject();
            break;
        default:
            emit logLine(u"UNKNOWN: %1, %2"_s.arg(r.code).arg(r.value));
            break;
    }
}

// Does the timed work: sends the display text once its pause is over and gives up on an answer
// that is overdue. A deadline of 0 means nothing is awaited.
void Tp3700CardFlow::Tick()
{
    if (!m_open)
        return;
    const qint64 now = NowMs();
    if (m_lcdAtMs != 0 && now >= m_lcdAtMs) {
        m_lcdAtMs = 0;
        Run(u"ShowLCD"_s, m_link.ShowLCD(ToCp949(m_settings.brandLine), ToCp949(m_settings.serviceLine)));
    }
    if (m_deadlineMs != 0 && now >= m_deadlineMs) {
        // Taken before m_pending is reset below. A missed check involves no card, so only an issue
        // or a print ends in an eject.
        const bool card = m_pending != Pending::Check;
        m_deadlineMs = 0;
        m_pending = Pending::None;
        // A completion that arrives after the timeout must not raise the stored issue count.
        m_issueGono.clear();
        m_link.SetLast(Tp3700Link::LastCommand::None);
        emit message(u"단말기가 응답하지 않습니다."_s);
        if (card)
            Eject();
        SetStatus(u"TP3700: 대기"_s);
    }
}

// Queries the terminal's ID; a card itself is reported when it is inserted, not fetched here.
void Tp3700CardFlow::Read()
{
    if (m_open)
        CheckTerminal();
}

void Tp3700CardFlow::Reset()
{
    if (!m_open)
        return;
    m_pending = Pending::None;
    m_deadlineMs = 0;
    // Without this, a late completion of the abandoned issue would still be posted.
    m_issueGono.clear();
    Eject();
}

qint64 Tp3700CardFlow::PrintSum() const
{
    // A negative balance is written to the card's sum as 0, while the printed transaction line
    // still shows it, for example -500.
    return std::max<qint64>(0, m_sum);
}

void Tp3700CardFlow::Issue(const QString& currentGono)
{
    if (!m_open || currentGono.isEmpty() || !m_data.HasCustomers())
        return;
    // Both flags are set by a blank card that passed TerminalCheck. An already issued card clears
    // m_newCard and is refused here.
    if (!(m_cardRead && m_newCard)) {
        emit message(u"새로운 카드를 단말기에 넣고 발급하세요. "_s);
        return;
    }
    const std::optional<CardData::Customer> c = m_data.CustomerByGono(currentGono);
    if (!c)
        return;
    // Starts false for an empty number, which the loop alone would let through.
    bool digits = !c->gono.isEmpty();
    for (const QChar ch : c->gono)
        digits = digits && ch >= u'0' && ch <= u'9';
    const qint64 id = digits ? c->gono.toLongLong() : -1;
    const qint64 sum = std::max<qint64>(0, c->bonusJanPay.Rounded().Value());
    // Checked before anything is sent, so a value the card cannot hold leaves the terminal and the
    // stored count unchanged.
    if (!digits || id > kMaxSevenDigitId || c->issueCnt < 0 || sum > Tp3700Link::MaxSum) {
        emit message(kCannotWrite);
        return;
    }
    const int count = c->issueCnt + 1;
    Tp3700IssueRecord rec;
    rec.cardType = 1;
    // The digit IssuedCard later compares: count 9 gives 9, count 10 gives 0.
    rec.issueDigit = count % 10;
    rec.customerId = id;
    rec.sum = sum;
    const QString equals(49, u'=');
    // Six heading lines: number with issue count, name, shop title, and the column titles between
    // two rules.
    rec.lines = {ToCp949(u"회원번호: "_s + u"%1"_s.arg(id, 5, 10, QChar(u'0')) + QString(23, u' ') + u"( "_s +
                         QString::number(count) + u" )"_s),
                 ToCp949(u"회원성명: "_s + c->name),
                 ToCp949(m_data.ShopTitle()),
                 ToCp949(equals),
                 ToCp949(u" 월 일       금 액       적 립     누계/잔여"_s),
                 ToCp949(equals)};
    // The customer and count are merely remembered here; the database is written when
    // IssueComplete arrives.
    if (Run(u"IssueCard"_s, m_link.IssueCard(rec), Pending::Issue)) {
        m_issueGono = c->gono;
        m_issueCnt = count;
    }
}

// Sends one line at the current card position. The next step comes with PrintComplete; if the
// command cannot be sent no report would follow, so the card is ejected at once.
void Tp3700CardFlow::PrintLine(const QByteArray& cp949Text)
{
    Tp3700PrintRecord rec;
    rec.line = m_line;
    rec.sum = PrintSum();
    rec.text = cp949Text;
    if (!Run(u"PrintCard"_s, m_link.PrintCard(1, rec), Pending::Print))
        Eject();
}

// Prints a finished visit on the inserted card: the transaction line, then one line for each
// package, as PrintComplete reports come in. Without a card read beforehand it does nothing.
void Tp3700CardFlow::FollowUp(const VisitResult& result, const QString& currentGono)
{
    Q_UNUSED(currentGono);  // the transaction's own customer counts, not the one on screen
    if (!m_open || !m_cardRead)
        return;
    if (!result.visitPosted) {
        Eject();
        return;
    }
    // A blank card has an empty m_cardGono, so a result that names a customer does not match it
    // and the card is ejected here.
    if (m_cardGono != result.gono) {
        emit message(u"카드번호가 다릅니다."_s);
        Eject();
        return;
    }
    const std::optional<CardData::Customer> c = m_data.CustomerByGono(m_cardGono);
    if (!c) {
        Eject();
        return;
    }
    const qint64 balance = c->bonusJanPay.Rounded().Value();
    m_sum = balance;
    m_date = result.visitDay;
    m_packages = m_data.Packages(m_cardGono);
    m_printed = 0;
    // Done before printing, so a second call for the same card stops at the m_cardRead test. The
    // date, sum and packages needed for the remaining lines are kept separately.
    ClearCard();
    const QByteArray transaction = ToCp949(
        TransactionLine(result.visitDay, result.visitAmount.Value(), result.visitBonus.Rounded().Value(), balance));
    // The absolute value counts, so a large negative balance is refused as well, although PrintSum
    // would write it as 0.
    if (std::llabs(balance) > Tp3700Link::MaxSum || std::llabs(result.visitAmount.Value()) > 999999999) {
        emit message(kCannotWrite);
        Eject();
        return;
    }
    // A zero amount skips the transaction line if there are packages to print; with neither, the
    // transaction line is still printed to show the balance.
    if (result.visitAmount != Won(0) || m_packages.empty())
        PrintLine(transaction);
    else
        PrintLine(PackageLine(m_date, m_packages[m_printed++]));
}

void Tp3700CardFlow::Close()
{
    if (!m_open)
        return;
    // Cleared before closePort is emitted, so from here on Run sends nothing and Tick returns at
    // once.
    m_open = false;
    m_deadlineMs = m_lcdAtMs = 0;
    emit logLine(u"PortClose"_s + Tp3700Link::ResultLogText(Tp3700Link::Done));
    emit closePort();
}

}  // namespace velmira
