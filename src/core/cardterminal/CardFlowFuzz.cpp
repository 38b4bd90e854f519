/*
 * Replays a script of terminal bytes, ticks and user actions against a card flow on an in-memory
 * shop, and checks what the flow emits. Run fixes the clock, builds the flow for the model and
 * connects its signals to a shared Session, which holds the current step and the state of line,
 * card and question. The handlers run while a step is carried out, so they can judge an output by
 * the step that caused it. Commands sent and counts posted are collected as the result.
 */
#include "core/cardterminal/CardFlowFuzz.h"

#include "core/cardterminal/CardTerminalFuzz.h"
#include "core/cardterminal/Tp3700CardFlow.h"
#include "core/cardterminal/Tp3700Link.h"
#include "core/cardterminal/Zp2000CardFlow.h"
#include "core/cardterminal/Zp2000Protocol.h"
#include "core/common/Clock.h"

#include <QHash>

#include <memory>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

using Step = CardFuzzScript::Step;
using Kind = Step::Kind;

void Require(bool ok, const char* rule)
{
    CardTerminalFuzz::Require(ok, rule);
}

// An empty array passes, which the frame check relies on for letters without numeric fields.
bool Digits(const QByteArray& b)
{
    for (const char c : b)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The clock as the script left it; the one before is back afterwards, so a
// replay inside a test binary leaves no trace.
class FixedClock {
public:
    // The old setting is saved by the initializer before the body replaces it. A fixed start makes
    // the same script see the same times on each run.
    FixedClock() : m_before(Clock::Fixed()) { Clock::Fix(QDateTime(QDate(2026, 12, 15), QTime(10, 30))); }
    ~FixedClock() { Clock::Fix(m_before); }
    void Advance(qint64 ms) { Clock::Fix(Clock::Now().addMSecs(ms)); }

private:
    std::optional<QDateTime> m_before;
};

// What the script is doing while the flow emits, and what the checks know.
struct Session {
    CardFlowFuzz::Model model = CardFlowFuzz::Model::Tp3700;
    // Points at a step of the caller's script, or at Run's own start step outside the loop. Run
    // sets it before connecting the signals, because the checks dereference it without a test.
    const Step* step = nullptr;
    // Cleared by a Lose or Close step and not set again during a run.
    bool open = true;
    // Set by the question signal and cleared by an Answer step; in between, Run skips the
    // counter's actions.
    bool asked = false;
    QString cardInTerminal;  // TP3700: the issued card last read, "" when none or blank
    int c20 = 0;             // TW2000: "C20" frames sent
    QStringList done;        // what Run returns
};

// TP3700 frames: the payload length of each command letter. Fields are
// fixed-width, so a value too wide for its field shows as a wrong length.
const QHash<char, int>& Tp3700Lengths()
{
    // The lengths include the letter: S is the letter and 23 digits. A whole frame is three bytes
    // longer, for the start byte, the end byte and the check byte.
    static const QHash<char, int> lengths = {{'S', 24}, {'O', 1}, {'X', 1}, {'F', 2}, {'C', 31}, {'I', 323}, {'P', 61}};
    return lengths;
}

// Numeric fields right after the letter.
int Tp3700DigitCount(char letter)
{
    switch (letter) {
        case 'S':
            return 23;  // download ID, clock, password
        case 'F':
            return 1;
        case 'I':
            return 22;  // "1", digit, download ID, customer ID, "06", sum
        case 'P':
            return 10;  // line, sum
        default:
            return 0;
    }
}

void CheckTp3700Sent(Session& run, const QByteArray& bytes)
{
    // One signal may carry several items, such as an ACK followed by a frame, so the buffer is
    // walked to its end.
    qsizetype at = 0;
    while (at < bytes.size()) {
        const char c = bytes[at];
        if (c == 0x06 || c == 0x0F) {
            ++at;
            continue;
        }
        Require(c == 0x02 && at + 1 < bytes.size(), "TP3700: only ACK, 0x0F or a frame is sent");
        const char letter = bytes[at + 1];
        Require(Tp3700Lengths().contains(letter), "TP3700: a command the link knows");
        const int length = Tp3700Lengths().value(letter);
        const QByteArray frame = bytes.mid(at, length + 3);
        // mid returns fewer bytes when the frame is cut short, so the size is tested before the
        // end byte is indexed. For F, of length 2, the frame is 5 bytes with the end byte at index
        // 3.
        Require(frame.size() == length + 3 && frame[length + 1] == 0x03, "TP3700: the command's frame length");
        // The check byte covers all bytes before it, the start byte included.
        Require(frame.back() == Tp3700Link::CheckByte(frame.chopped(1)), "TP3700: the frame's check byte");
        Require(Digits(frame.mid(2, Tp3700DigitCount(letter))), "TP3700: numbers within their fields");
        const bool write = letter == 'I' || letter == 'P';
        // Ticks come from the timer, so a card write during one would have neither a user action
        // nor a terminal reply behind it.
        Require(!write || run.step->kind != Kind::Tick, "a tick never writes a card");
        if (letter == 'P' && run.step->kind == Kind::FollowUp)
            Require(run.cardInTerminal == run.step->visit.gono, "a transaction prints on its own customer's card");
        // After this command the card counts as gone, and a later transaction print must wait for
        // makeCurrent to name a customer again.
        if (letter == 'X')
            run.cardInTerminal.clear();
        run.done << QString(QLatin1Char(letter));
        at += frame.size();
    }
}

void CheckZp2000Sent(Session& run, const QByteArray& bytes)
{
    if (bytes == QByteArray(1, Zp2000Protocol::Enq))
        return;
    // Six bytes are the shortest frame: start byte, C, two command characters, end byte and check
    // byte.
    Require(bytes.size() >= 6 && bytes[0] == 0x02 && bytes[1] == 'C' && bytes[bytes.size() - 2] == 0x03,
            "ZP2000: only ENQ or a command frame is sent");
    // Unlike the TP3700 sum, this one leaves out the start byte but takes in the end byte.
    Require(bytes.back() == Zp2000Protocol::CheckByte(bytes.mid(1, bytes.size() - 2)),
            "ZP2000: the frame's check byte");
    const QByteArray command = bytes.mid(2, 2);
    const QByteArray data = bytes.mid(4, bytes.size() - 6);
    static const QList<QByteArray> known = {"00", "20", "30", "61", "70", "90", "91"};
    Require(known.contains(command), "ZP2000: a command of the protocol");
    const bool write = command == "70" || command == "90" || command == "91";
    Require(!write || run.step->kind != Kind::Tick, "a tick never writes a card");
    if (command == "70") {
        // The 13 bytes are the 4 of "1001", 5 of customer number and 4 digits for count and line,
        // so the digits start at offset 9.
        Require(data.size() == 13 && data.startsWith("1001") && Digits(data.mid(9)),
                "ZP2000: C70 of \"1001\", number, count and line in their widths");
        if (run.step->kind == Kind::FollowUp)
            Require(QString::fromLatin1(data.mid(4, 5)) == run.step->visit.gono,
                    "a transaction prints on its own customer's card");
    } else if (command == "90" || command == "91") {
        Require(data.size() >= 2 && Digits(data.left(2)), "ZP2000: a print line number of two digits");
    } else {
        Require(data.isEmpty(), "ZP2000: commands without data carry none");
    }
    run.done << u'C' + QString::fromLatin1(command);
    if (run.model == CardFlowFuzz::Model::Tw2000) {
        Require(command == "20" || command == "00", "TW2000: nothing but C20 (and a reset after a failure)");
        // The count moves only for C20, since the first test ends the expression for a reset.
        Require(command != "20" || ++run.c20 == 1, "TW2000: C20 once");
    }
}

// Must run before Start, so that what the flow emits while starting is checked too. The handlers
// keep references to run and shop, so both must outlive the last signal.
void Connect(CardFlow& flow, Session& run, MemoryCardData& shop)
{
    const QString password = QString::fromLatin1(CardFlowFuzz::Password);
    QObject::connect(&flow, &CardFlow::sendBytes, [&run](const QByteArray& bytes) {
        Require(run.open, "nothing is sent on a line lost or closed");
        if (run.model == CardFlowFuzz::Model::Tp3700)
            CheckTp3700Sent(run, bytes);
        else
            CheckZp2000Sent(run, bytes);
    });
    QObject::connect(&flow, &CardFlow::logLine, [&run, password](const QString& line) {
        Require(!line.contains(password), "the terminal password is never logged");
        // The log text itself is the cue here: if the flow words this line differently, the last
        // customer stays in cardInTerminal and the check on transaction prints compares with a
        // stale number.
        if (line == u"NEW CARD IN"_s)
            run.cardInTerminal.clear();  // a blank card belongs to nobody
    });
    QObject::connect(&flow, &CardFlow::message, [password](const QString& text) {
        Require(!text.isEmpty() && !text.contains(password), "a message says something, never the password");
    });
    QObject::connect(&flow, &CardFlow::question, [&run] {
        Require(run.model == CardFlowFuzz::Model::Zp2000, "only the ZP2000 asks for a new card");
        Require(!run.asked, "one question at a time");
        run.asked = true;
    });
    QObject::connect(&flow, &CardFlow::makeCurrent, [&run, &shop](const QString& gono) {
        Require(shop.CustomerByGono(gono).has_value(), "only a stored customer is made current");
        run.cardInTerminal = gono;
    });
    QObject::connect(&flow, &CardFlow::buttonsEnabledChanged, [&run](bool on) {
        // Turning the buttons off is allowed for each model.
        Require(!on || run.model != CardFlowFuzz::Model::Tw2000, "TW2000 keeps the card buttons off");
    });
    shop.onPostIssueCnt = [&run](const CardData::Customer& before, int issueCnt) {
        // before holds the customer as stored ahead of the write. On a ZP2000 a stored 98 may
        // become 99, but one more card would break the two-digit rule.
        Require(run.step->kind == Kind::Bytes, "a card count is posted only on the terminal's confirmation");
        Require(issueCnt == before.issueCnt + 1, "the count posted is one more than stored");
        Require(run.model == CardFlowFuzz::Model::Tp3700 || issueCnt <= 99, "a ZP2000 count fits two digits");
        run.done << u"post:%1=%2"_s.arg(before.gono).arg(issueCnt);
    };
}

}  // namespace

// Builds customers at the edges of the fields: numbers of one, five and seven characters, card
// counts from -1 to 98, negative and very large points, an emoji that CP949 lacks, and from none
// to 23 packages. Each call returns a new shop, so one run can't change the data of the next.
MemoryCardData CardFlowFuzz::Shop()
{
    using P = CardData::Package;
    std::vector<P> many;
    // i % 3 gives 0, 1 and 2 uses in turn, so used-up packages stand among the open ones.
    for (int i = 0; i < 23; ++i)
        many.push_back({u"%1회차 두피 스케일링과 영양 케어 프로그램"_s.arg(i + 1), i % 3});
    std::vector<MemoryCardData::Entry> entries = {
        {{u"00001"_s, u"김하나"_s, 0, Points(1234.6)}, {}},
        {{u"00002"_s, u"이두리"_s, 3, Points(-500)}, {P{u"커트 10회"_s, 7}, P{u"두피 케어"_s, 10}, P{u"펌"_s, 0}}},
        {{u"00003"_s, u"남궁세찌가나다라마바사아자차카타파하"_s, 98, Points(99999999.5)},
         {P{u"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJ"_s, 99}}},
        {{u"12345"_s, u"Kim 💇 Hana"_s, 9, Points(1e12)}, many},
        {{u"7"_s, u"박"_s, 0, Points(0)}, {}},
        {{u"1234567"_s, u"최일곱"_s, -1, Points(-1e12)}, {P{u"벨"_s, 1}}},
    };
    return MemoryCardData(std::move(entries), u"벨미라 헤어 & 스파 — 서울특별시 강남구 본점 (예약 02-000-0000)"_s);
}

QStringList CardFlowFuzz::Run(Model model, const std::vector<CardFuzzScript::Step>& steps)
{
    // Declared first, so the flow is built under the fixed time and is gone before the old clock
    // setting returns.
    FixedClock clock;
    MemoryCardData shop = Shop();
    CardTerminalSettings settings;
    settings.password = QString::fromLatin1(Password);
    std::unique_ptr<CardFlow> flow;
    if (model == Model::Tp3700)
        flow = std::make_unique<Tp3700CardFlow>(shop, settings);
    else
        flow = std::make_unique<Zp2000CardFlow>(shop, settings, model == Model::Tw2000);

    // Gives the checks a step to read during start-up and the final Close, when no script step is
    // running.
    const Step start;
    Session run;
    run.model = model;
    run.step = &start;
    Connect(*flow, run, shop);
    Require(flow->Start(u"COM1"_s), "COM1 is a port");
    flow->PortOpened(true, {});

    // The last level passed on, so that the flow hears of changes and not of repeats.
    bool dsr = false;
    for (const Step& s : steps) {
        // Set before the dispatch, because the handlers run inside the calls below.
        run.step = &s;
        // The question is a modal dialog: the counter can do nothing else
        // until it is answered, while bytes and ticks go on.
        const bool counter = s.kind == Kind::Read || s.kind == Kind::Reset || s.kind == Kind::Issue ||
                             s.kind == Kind::FollowUp || s.kind == Kind::Close;
        // The action is dropped, not kept for after the answer.
        if (run.asked && counter)
            continue;
        switch (s.kind) {
            // Ten bits a byte, rounded up to whole milliseconds: one byte takes 2 ms, 48 bytes
            // take 50. The time passes even when the line is closed and the bytes are dropped.
            case Kind::Bytes:
                // The line delivers only while it is open, at 9600 baud.
                clock.Advance((s.bytes.size() * 10 * 1000 + 9599) / 9600);
                if (run.open)
                    flow->OnBytes(s.bytes);
                break;
            case Kind::Tick:
                // The clock moves first, so the tick sees what has become due.
                clock.Advance(s.ms);
                flow->Tick();
                break;
            case Kind::Dsr:
                if (run.open && s.on != dsr)
                    flow->OnDsr(dsr = s.on);
                break;
            case Kind::Read:
                flow->Read();
                break;
            case Kind::Reset:
                flow->Reset();
                // The cast gives null for the TP3700 flow, and the model test leaves out the
                // TW2000, which uses the same class.
                if (auto* zp = qobject_cast<Zp2000CardFlow*>(flow.get()); zp && run.open && model == Model::Zp2000)
                    Require(zp->CurrentStep() == Zp2000CardFlow::Step::Idle && !zp->Busy() && zp->Polling(),
                            "\"초기화\" leaves the ZP2000 idle, not busy and polling");
                break;
            case Kind::Issue:
                flow->Issue(s.gono);
                break;
            case Kind::Answer:
                // The workspace answers only the question it showed.
                if (run.asked) {
                    // Cleared before the call: if the flow asks again from within Answer, the new
                    // question passes the one-at-a-time check and stays marked as open.
                    run.asked = false;
                    flow->Answer(s.on);
                }
                break;
            case Kind::FollowUp:
                flow->FollowUp(s.visit, s.gono);
                break;
            case Kind::Lose:
                if (run.open) {
                    // Closed before the flow is told, so anything it sends in reaction breaks the
                    // rule on lost lines.
                    run.open = false;
                    flow->PortOpened(false, u"gone"_s);
                    Require(!flow->ButtonsEnabled(), "a lost device turns the card buttons off");
                }
                break;
            case Kind::Close:
                // The other way round from a lost line: the flow may still send while it closes,
                // but nothing afterwards.
                flow->Close();
                run.open = false;
                break;
            case Kind::Nothing:
                break;
        }
    }
    run.step = &start;
    // Runs after a Close step as well, so a flow's Close must bear being called twice.
    flow->Close();
    return run.done;
}

}  // namespace velmira
