/*
 * Runs one fuzz input through the terminal receivers and the card flow, and aborts on a broken
 * rule. Two header bytes choose modes and parameters; the rest is parsed as a script. The script's
 * device bytes are received twice, once in its chunks and once as a single stream, and both runs
 * must yield the same messages, because a serial port may split data anywhere. The bytes are then
 * tried as values for a command builder, and last the whole script is replayed against a fresh
 * flow.
 */
#include "core/cardterminal/CardTerminalFuzz.h"

#include "core/cardterminal/CardFlowFuzz.h"
#include "core/cardterminal/CardFuzzScript.h"
#include "core/cardterminal/Tp3700Link.h"
#include "core/cardterminal/Tp3700Receiver.h"
#include "core/cardterminal/Zp2000Protocol.h"
#include "core/cardterminal/Zp2000Receiver.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace velmira {

void CardTerminalFuzz::Require(bool ok, const char* rule)
{
    // Uses abort() rather than assert(), so the rules stay in force in builds with NDEBUG. The
    // rule's text goes to stderr first, to tell which check ended the run.
    if (!ok) {
        std::fprintf(stderr, "card terminal fuzz: %s\n", rule);
        std::abort();
    }
}

namespace {

void Require(bool ok, const char* rule)
{
    CardTerminalFuzz::Require(ok, rule);
}

// The chunks the script delivers the device's bytes in.
std::vector<QByteArray> Chunks(const std::vector<CardFuzzScript::Step>& steps)
{
    // Empty chunks are kept as well. Joined in order, the chunks equal DeviceStream of the same
    // steps, which the comparison of the two runs depends on.
    std::vector<QByteArray> chunks;
    for (const CardFuzzScript::Step& s : steps)
        if (s.kind == CardFuzzScript::Step::Kind::Bytes)
            chunks.push_back(s.bytes);
    return chunks;
}

// One receiver takes all the chunks, so a message begun in one can be completed by the next. Item
// appears only in the return type and cannot be deduced, so callers must name it.
template <typename Receiver, typename Item>
std::vector<Item> FeedChunks(Receiver& receiver, const std::vector<QByteArray>& chunks)
{
    std::vector<Item> all;
    for (const QByteArray& chunk : chunks) {
        auto some = receiver.Feed(chunk);
        all.insert(all.end(), some.begin(), some.end());
    }
    return all;
}

void CheckTp3700Event(const Tp3700Event& e, int idMode)
{
    using Kind = Tp3700Event::Kind;
    if (e.kind != Kind::Frame) {
        Require(e.reply.isEmpty() && !e.report, "only a checked frame is answered or acted on");
        return;
    }
    Require(e.reply.startsWith('\x06'), "a frame is acknowledged");
    Require(e.payload.size() <= Tp3700Receiver::MaxPayload, "no frame over the limit");
    Require(e.log.size() == 2, "a frame is logged twice");
    if (!e.report)
        return;
    const Tp3700Report& r = *e.report;
    // The acknowledgement is one byte; anything longer also ejects the card, which is allowed only
    // together with error 70 or 71.
    const bool ejects = e.reply.size() > 1;
    Require(!ejects || (r.code == Tp3700Report::Error && (r.value == 70 || r.value == 71)),
            "only refused card data ejects");
    if (r.code == Tp3700Report::CardData || r.code == Tp3700Report::IssuedCard) {
        // The two extra bytes in ID mode 1 match the two extra digits of the card ID below: up to
        // nine digits instead of seven.
        Require(e.payload.size() == (idMode == 1 ? 27 : 25), "card data of the mode's length");
        Require(r.card.cardType == 1 || r.card.cardType == 3, "card type 1 or 3");
        Require(r.card.issueDigit >= 0 && r.card.issueDigit <= 9, "issue digit");
        Require(r.card.customerId >= 0 && r.card.customerId < (idMode == 1 ? 1000000000 : 10000000), "card ID");
        Require(r.card.line >= -4 && r.card.line <= 95, "card line");
        Require(r.card.sum >= 0 && r.card.sum <= Tp3700Link::MaxSum, "card sum");
    }
}

bool SameTp3700(const Tp3700Event& a, const Tp3700Event& b)
{
    // Comparing has_value() here is what makes it valid to dereference b.report below once
    // a.report is known to be set.
    if (a.kind != b.kind || a.payload != b.payload || a.reply != b.reply || a.log != b.log ||
        a.report.has_value() != b.report.has_value())
        return false;
    return !a.report || (a.report->code == b.report->code && a.report->value == b.report->value &&
                         a.report->card.customerId == b.report->card.customerId);
}

}  // namespace

int CardTerminalFuzz::Tp3700(const std::uint8_t* data, std::size_t size)
{
    // Both header bytes must be present. An input of exactly two bytes is valid and runs an empty
    // script.
    if (size < 2)
        return 0;
    // Bit 0 is the ID mode and bits 1-2 the last command: a first byte of 5 gives mode 1 and
    // command 2.
    const int idMode = data[0] & 1;
    const auto last = Tp3700Link::LastCommand((data[0] >> 1) & 3);
    const auto steps = CardFuzzScript::Parse(QByteArray(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2)));
    const QByteArray stream = CardFuzzScript::DeviceStream(steps);

    // Each receiver gets its own link, since the link holds the last command, which is compared
    // after both runs. A shared link would let one run influence the other.
    Tp3700Link chunkedLink;
    Tp3700Link wholeLink;
    for (Tp3700Link* link : {&chunkedLink, &wholeLink}) {
        link->SetIdMode(idMode);
        link->SetLast(last);
    }
    Tp3700Receiver chunked(chunkedLink);
    Tp3700Receiver whole(wholeLink);
    auto a = FeedChunks<Tp3700Receiver, Tp3700Event>(chunked, Chunks(steps));
    auto b = whole.Feed(stream);
    // Dropped events are left out, so chunking may change how many of them there are. This must
    // happen before the sizes are compared and the two lists are walked by one index.
    std::erase_if(a, [](const Tp3700Event& e) { return e.kind == Tp3700Event::Kind::Dropped; });
    std::erase_if(b, [](const Tp3700Event& e) { return e.kind == Tp3700Event::Kind::Dropped; });
    Require(a.size() == b.size(), "chunking changes the number of messages");
    for (size_t i = 0; i < a.size(); ++i) {
        Require(SameTp3700(a[i], b[i]), "chunking changes a message");
        CheckTp3700Event(a[i], idMode);
    }
    Require(chunkedLink.Last() == wholeLink.Last(), "chunking changes the last command");

    // The same bytes as print text: whatever they hold, the frame keeps its shape.
    Tp3700Link printer;
    Tp3700Settings settings;
    settings.printMode = 1 + (data[1] & 1);
    settings.downloadId = 1;
    // A fixed time keeps the run repeatable: the same input has to give the same result.
    settings.clock = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    Require(printer.SetInitial(settings).code == 0, "initial settings");
    // The first value runs from 6 to 105, and the text is the whole device stream, whatever its
    // length or content. A refusal is an accepted outcome; the shape is checked when a frame was
    // built.
    Tp3700PrintRecord record{6 + data[0] % 100, 0, stream};
    const Tp3700Result printed = printer.PrintCard(1, record);
    if (printed.code == 0) {
        Require(printed.bytes.size() == 64, "a print frame is 64 bytes");
        // The check byte is computed over the 63 bytes before it.
        Require(printed.bytes.back() == Tp3700Link::CheckByte(printed.bytes.chopped(1)), "print check byte");
    }

    CardFlowFuzz::Run(CardFlowFuzz::Model::Tp3700, steps);
    return 0;
}

int CardTerminalFuzz::Zp2000(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const auto steps = CardFuzzScript::Parse(QByteArray(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2)));
    const QByteArray stream = CardFuzzScript::DeviceStream(steps);
    Zp2000Receiver chunkedRx;
    Zp2000Receiver wholeRx;
    auto a = FeedChunks<Zp2000Receiver, Zp2000Reply>(chunkedRx, Chunks(steps));
    auto b = wholeRx.Feed(stream);
    // As for the TP3700, Dropped entries do not count towards the comparison.
    std::erase_if(a, [](const Zp2000Reply& r) { return r.kind == Zp2000Reply::Kind::Dropped; });
    std::erase_if(b, [](const Zp2000Reply& r) { return r.kind == Zp2000Reply::Kind::Dropped; });
    Require(a.size() == b.size(), "chunking changes the number of messages");
    for (size_t i = 0; i < a.size(); ++i) {
        Require(a[i].kind == b[i].kind && a[i].raw == b[i].raw, "chunking changes a message");
        const Zp2000Reply& r = a[i];
        if (r.kind == Zp2000Reply::Kind::Frame) {
            Require(r.raw.front() == '\x02' && r.EndsFrame(), "a frame runs from STX to its check byte");
            // The 3 covers the bytes around the payload, STX and the check byte among them.
            Require(r.raw.size() <= Zp2000Receiver::MaxPayload + 3, "no frame over the limit");
            // The check byte covers neither STX nor itself: in a raw frame of 10 bytes it is
            // computed over the 8 between them.
            Require(Zp2000Protocol::CheckByte(r.raw.mid(1, r.raw.size() - 2)) == r.raw.back(), "check byte verified");
        }
        // Checked for every remaining reply, not just for frames, so ErrorCode has to cope with
        // other kinds too.
        const QByteArray code = r.ErrorCode();
        Require(code.isEmpty() || code.size() == 2, "error code of two bytes");
        // An unknown code leaves only the step code: never more than text + 2.
        Require(Zp2000Protocol::ErrorMessage(code, data[0] % 100)
                    .endsWith(QString::number(data[0] % 100).rightJustified(2, u'0')),
                "message ends with the step code");
    }
    // Command builders never emit a frame around a value that does not fit.
    const auto write = Zp2000Protocol::WriteCard(stream.left(5), data[0] - 10, data[1] - 10);
    // The two numbers run from -10 to 245, which covers negative values as well as ordinary ones,
    // and the stream may supply fewer than five bytes. No frame is a valid answer; one that is
    // built has 19 bytes.
    if (write)
        Require(write->size() == 2 + 3 + 4 + 5 + 4 + 1, "C70 frame width");

    // The lowest bit of the second byte picks the model, so TW2000 flows are exercised by this
    // target too.
    CardFlowFuzz::Run((data[1] & 1) ? CardFlowFuzz::Model::Tw2000 : CardFlowFuzz::Model::Zp2000, steps);
    return 0;
}

}  // namespace velmira
