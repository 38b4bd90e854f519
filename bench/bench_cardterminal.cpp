/*
 * Measures how fast the receivers and frame builders of two card terminals run, on made-up traffic
 * drawn from fixed seeds so that repeated runs work on the same bytes. For decoding, a stream of
 * about 64 KB is built and cut into chunks before timing starts, then fed to a new receiver in
 * each iteration. For encoding, a table of frame kinds is registered as one benchmark each, and
 * the TP3700 ones share a link that was given its settings first. Both paths end in ReportLine,
 * which turns bytes per iteration into throughput. The encoders must be registered before the run
 * starts, which main sees to.
 */
#include "BenchMain.h"
// Card terminal codecs against the line they serve: 9600 baud 8N1 carries
// 960 bytes a second. Every benchmark reports "x_line" = bytes handled per
// second / 960, i.e. how many such lines one core could keep up with.
// Decoding: a mixed stream of replies in random chunks; encoding: each frame
// kind on its own; print lines: from program text through CP949 (and Johab
// for the TP3700) to the frame.

#include "core/cardterminal/Tp3700Link.h"
#include "core/cardterminal/Tp3700Receiver.h"
#include "core/cardterminal/Zp2000Protocol.h"
#include "core/cardterminal/Zp2000Receiver.h"
#include "core/common/TextCodec.h"

#include <benchmark/benchmark.h>
#include <QString>

#include <functional>
#include <random>
#include <vector>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

constexpr double LineBytesPerSecond = 960.0;

// Google Benchmark divides a kIsRate counter by the elapsed seconds, so total bytes over 960 come
// out as a number of lines. At 65,536 bytes an iteration and 1,000 iterations a second that is
// 65,536,000 / 960, about 68,267 lines. The size passed in must hold for every iteration, as it is
// simply multiplied by their count.
void ReportLine(benchmark::State& state, double bytesPerIteration)
{
    state.SetBytesProcessed(int64_t(bytesPerIteration * double(state.iterations())));
    state.counters["x_line"] = benchmark::Counter(bytesPerIteration * double(state.iterations()) / LineBytesPerSecond,
                                                  benchmark::Counter::kIsRate);
}

// The check byte covers the status, the data and the closing 0x03 but not the leading 0x02, so the
// 0x03 has to be appended before CheckByte is called.
QByteArray ZpReply(const QByteArray& statusAndData)
{
    const QByteArray body = statusAndData + '\x03';
    return '\x02' + body + Zp2000Protocol::CheckByte(body);
}

// Cuts the stream into pieces of 1 to 64 bytes, so that a frame may be split anywhere or share a
// chunk with others. The last mid() is clipped to what is left, so the chunks joined together give
// back the stream exactly; an empty stream gives no chunks.
std::vector<QByteArray> RandomChunks(const QByteArray& stream, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> size(1, 64);
    std::vector<QByteArray> chunks;
    for (qsizetype at = 0; at < stream.size();) {
        const int n = size(rng);
        chunks.push_back(stream.mid(at, n));
        at += n;
    }
    return chunks;
}

// About 64 KB of what a TP3700 says: card reports, statuses, completions,
// errors, bare acknowledgements and now and then noise or a spoilt check byte.
QByteArray Tp3700Stream()
{
    const QList<QByteArray> replies{
        Tp3700Link::Frame("g13abcde123456712"
                          "00004321"),
        Tp3700Link::Frame("r13abcde765432130"
                          "00123456"),
        Tp3700Link::Frame("oW"),
        Tp3700Link::Frame("oX"),
        Tp3700Link::Frame("eb"),
        Tp3700Link::Frame("i00001"),
        Tp3700Link::Frame("j"),
        QByteArray("\x06", 1),
        QByteArray("zz\x01", 3),
        Tp3700Link::Frame("q 1 2 3 4"),
    };
    std::mt19937 rng(3700);
    std::uniform_int_distribution<qsizetype> pick(0, replies.size() - 1);
    QByteArray stream;
    // Whole replies are appended until 65,536 bytes are reached, so the stream may run over by
    // less than one reply but does not stop inside a frame.
    while (stream.size() < 64 * 1024) {
        QByteArray reply = replies.at(pick(rng));
        // About one reply in 50 has the lowest bit of its last byte flipped. A bare 0x06 can be
        // hit too and then arrives as 0x07. The reply is a copy, so the list keeps its intact one
        // for later picks.
        if (rng() % 50 == 0)
            reply.back() = char(reply.back() ^ 1);
        stream += reply;
    }
    return stream;
}

// Mixes framed replies with single 0x06 and 0x15 bytes, which travel without frame or check byte.
// Unlike in the TP3700 stream, no reply is damaged on purpose.
QByteArray Zp2000Stream()
{
    const QList<QByteArray> replies{
        QByteArray("\x06", 1), ZpReply("P"),          ZpReply("N0023"), ZpReply("P1001"),
        ZpReply("P001230406"), QByteArray("\x15", 1), ZpReply("Q12"),
    };
    std::mt19937 rng(2000);
    std::uniform_int_distribution<qsizetype> pick(0, replies.size() - 1);
    QByteArray stream;
    while (stream.size() < 64 * 1024)
        stream += replies.at(pick(rng));
    return stream;
}

void BM_DecodeTp3700Stream(benchmark::State& state)
{
    const QByteArray stream = Tp3700Stream();
    const auto chunks = RandomChunks(stream, 1);
    size_t events = 0;
    for (auto _ : state) {
        // Link and receiver are made anew for each pass, so nothing left half read at the end of
        // one pass can run into the next. Making them is timed as well, but is spread over the
        // whole stream.
        Tp3700Link link;
        link.SetLast(Tp3700Link::LastCommand::NormalPrint);
        Tp3700Receiver receiver(link);
        for (const QByteArray& chunk : chunks)
            events += receiver.Feed(chunk).size();
    }
    // Using the total keeps the compiler from dropping the decoding as work without a result.
    benchmark::DoNotOptimize(events);
    ReportLine(state, double(stream.size()));
}
BENCHMARK(BM_DecodeTp3700Stream);

void BM_DecodeZp2000Stream(benchmark::State& state)
{
    const QByteArray stream = Zp2000Stream();
    const auto chunks = RandomChunks(stream, 2);
    size_t replies = 0;
    for (auto _ : state) {
        Zp2000Receiver receiver;
        for (const QByteArray& chunk : chunks)
            replies += receiver.Feed(chunk).size();
    }
    benchmark::DoNotOptimize(replies);
    ReportLine(state, double(stream.size()));
}
BENCHMARK(BM_DecodeZp2000Stream);

// SetInitial returns a frame and also leaves the settings in the link, where RegisterEncoders
// reads them back; the frame itself is not needed here. The clock is a fixed date, so the settings
// do not differ from run to run.
Tp3700Link ReadyLink()
{
    Tp3700Link link;
    Tp3700Settings s;
    s.printMode = 1;
    s.downloadId = 1;
    s.clock = QDateTime(QDate(2026, 12, 15), QTime(10, 0));
    s.password = "12345678";
    link.SetInitial(s);
    return link;
}

// One benchmark per frame kind; the frame is built from typed values each time.
void EncodeFrame(benchmark::State& state, const std::function<QByteArray()>& build)
{
    double size = 0;
    for (auto _ : state) {
        const QByteArray frame = build();
        // The last frame's length stands for all of them in the report, so build has to give
        // frames of one length.
        size = double(frame.size());
        benchmark::DoNotOptimize(frame.constData());
    }
    ReportLine(state, size);
}

void RegisterEncoders()
{
    // The benchmarks run after this function has returned, so whatever their lambdas use without
    // capturing it must be static.
    static Tp3700Link link = ReadyLink();
    static const Tp3700Settings settings = link.Settings();
    static Tp3700IssueRecord issue = [] {
        Tp3700IssueRecord r;
        r.customerId = 1234567;
        r.sum = 4321;
        r.lines = {ToCp949(u"벨미라 뷰티살롱 회원카드"_s), ToCp949(u"홍길동 님"_s), "00123", {}, {}, "02-123-4567"};
        return r;
    }();
    // An ordinary local, so the lambdas that print it capture their own copy.
    const QByteArray printText = ToCp949(u" 1215     35,000    350     12,000"_s);
    const struct {
        const char* name;
        std::function<QByteArray()> build;
    } kinds[] = {
        {"TP3700/S", [] { return link.SetInitial(settings).bytes; }},
        {"TP3700/O", [] { return link.CheckTerminal().bytes; }},
        {"TP3700/X", [] { return link.Eject().bytes; }},
        {"TP3700/F", [] { return link.Buzzer(3).bytes; }},
        {"TP3700/C", [] { return link.ShowLCD("VELMIRA", "02-123-4567").bytes; }},
        {"TP3700/I", [] { return link.IssueCard(issue).bytes; }},
        {"TP3700/P",
         [printText] {
             Tp3700PrintRecord r{10, 4321, printText};
             return link.PrintCard(1, r).bytes;
         }},
        {"ZP2000/C00", [] { return Zp2000Protocol::Reset(); }},
        {"ZP2000/C20", [] { return Zp2000Protocol::ReadCard(); }},
        {"ZP2000/C30", [] { return Zp2000Protocol::EjectCard(); }},
        {"ZP2000/C61", [] { return Zp2000Protocol::SalesMode(); }},
        {"ZP2000/C70", [] { return *Zp2000Protocol::WriteCard("00123", 4, 6); }},
        {"ZP2000/C90", [printText] { return *Zp2000Protocol::PrintLine(12, printText, false); }},
    };
    // The table goes away when this function returns, so each registered lambda keeps a copy of
    // build. The names come out as BM_Encode/TP3700/S and the like, which lets a benchmark filter
    // pick one terminal or one frame kind.
    for (const auto& kind : kinds) {
        benchmark::RegisterBenchmark((std::string("BM_Encode/") + kind.name).c_str(),
                                     [build = kind.build](benchmark::State& state) { EncodeFrame(state, build); });
    }
}

// Transaction lines as the card flows print them: program text (Hangul and
// numbers) converted to CP949, fitted, and for the TP3700 turned into Johab.
QStringList PrintLines()
{
    QStringList lines;
    // The fixed seed gives both printer benchmarks the same 256 lines, so their results can be
    // compared.
    std::mt19937 rng(1215);
    const QStringList names{u"커트"_s, u"파마 디지털"_s, u"염색 뿌리"_s, u"클리닉"_s, u"회원권 충전"_s};
    for (int i = 0; i < 256; ++i) {
        // The day runs from 01 to 28 and starts over: i = 30 gives 30 % 28 + 1 = 3, printed as 03
        // after the fixed 12.
        lines << u" 12%1 %2 %3원 %4점 잔액 %5"_s.arg(i % 28 + 1, 2, 10, QChar(u'0'))
                     .arg(names.at(qsizetype(rng() % names.size())))
                     .arg(rng() % 200000)
                     .arg(rng() % 5000)
                     .arg(rng() % 1000000);
    }
    return lines;
}

void BM_PrintLineTp3700(benchmark::State& state)
{
    const QStringList lines = PrintLines();
    Tp3700Link link = ReadyLink();
    double bytes = 0;
    for (auto _ : state) {
        // Set back for each pass, so that the reported size is that of one pass over the lines and
        // not a running total.
        bytes = 0;
        for (const QString& line : lines) {
            Tp3700PrintRecord r{10, 12345, ToCp949(line)};
            bytes += double(link.PrintCard(1, r).bytes.size());
        }
    }
    ReportLine(state, bytes);
}
BENCHMARK(BM_PrintLineTp3700);

void BM_PrintLineZp2000(benchmark::State& state)
{
    const QStringList lines = PrintLines();
    // The literal is split because a hex escape takes every hex digit that follows: written as one
    // piece, the 2 would be read as part of the escape. The result is two bytes, 0x1F and the
    // character 2.
    const QByteArray style(
        "\x1F"
        "2",
        2);
    double bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const QString& line : lines)
            bytes += double(Zp2000Protocol::PrintLine(12, style + ToCp949(line), false)->size());
    }
    ReportLine(state, bytes);
}
BENCHMARK(BM_PrintLineZp2000);

}  // namespace

int main(int argc, char** argv)
{
    RegisterEncoders();
    return velmira::bench::RunBenchmarks(argc, argv);
}
