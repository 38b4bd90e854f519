// The card terminal in the customer workspace on the generated shop of
// 100,000 customers: from the ZP2000's frame carrying a member card's data
// to that customer being current in the workspace, with all their details
// shown. The shop is copied first (the reader setting is written).

#include "BenchMain.h"
#include "ShopGenerator.h"

#include "core/cardterminal/SerialLineFactory.h"
#include "core/common/Clock.h"
#include "core/db/Database.h"
#include "core/shell/SetupSettings.h"
#include "ui/cardterminal/CardTerminalController.h"
#include "ui/customers/TFrmCustomer.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <random>
#include <vector>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// The terminal's end of the line, played by the benchmark.
class BenchLine : public SerialLine {
public:
    // No device is touched and the settings are ignored; opening just records the port and marks
    // the line open.
    QString Open(const QString& port, const SerialSettings&) override
    {
        m_port = port;
        m_open = true;
        return {};
    }
    void Close() override { m_open = false; }
    bool IsOpen() const override { return m_open; }
    // What the program sends is dropped, so no answer comes by itself: the benchmark has to feed
    // each reply at the right moment.
    bool Write(const QByteArray&) override { return m_open; }
    bool Dsr() const override { return dsr; }
    QString PortName() const override { return m_port; }
    QString DeviceName() const override { return m_port; }
    void Feed(const QByteArray& bytes) { emit bytesArrived(bytes); }

    bool dsr = false;

private:
    QString m_port;
    bool m_open = false;
};

// The check byte is the XOR of the status, the data and the closing 0x03, without the leading
// 0x02. For status P and no data it is 0x50 ^ 0x03 = 0x53, and the frame is 02 50 03 53.
QByteArray ZpFrame(char status, const QByteArray& data)
{
    const QByteArray body = status + data + '\x03';
    char bcc = 0;
    for (const char c : body)
        bcc ^= c;
    return '\x02' + body + bcc;
}

void BM_CardFrameToCurrentCustomer(benchmark::State& state)
{
    QTemporaryDir copy;
    const QString home = copy.path() + u"/shop"_s;
    // A failure returns here before the clock and the line factory are changed, so there is
    // nothing to put back.
    if (QProcess::execute(u"cp"_s, {u"-a"_s, bench::BigShopHome(), home}) != 0) {
        state.SkipWithError("the shop could not be copied");
        return;
    }
    OpenedDatabase db = OpenHomeDatabase(home);
    SetupSettings setup = SetupSettings::Load(*db.dm).value_or(SetupSettings{});
    setup.reader = u"ZP2000"_s;
    setup.port = u"COM1"_s;
    setup.Save(*db.dm);

    // Borrowed pointer to the line the factory made last; the caller of the factory owns the
    // object. It stays null until a line has been asked for, so the workspace must have done that
    // before the first Feed.
    BenchLine* port = nullptr;
    const SerialLineFactory::Maker previous = SerialLineFactory::Install([&port] {
        auto p = std::make_unique<BenchLine>();
        port = p.get();
        return p;
    });
    Clock::Fix(QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
    {
        // The inner block destroys the workspace while the fixed clock and the bench line factory
        // are still in place.
        TFrmCustomer workspace(*db.dm, false);
        workspace.show();
        QApplication::processEvents();
        CardTerminalController& terminal = *workspace.Terminal();
        const QByteArray ack(1, '\x06');
        port->Feed(ack);
        port->Feed(ZpFrame('P', {}));

        std::mt19937 rng(23);
        std::vector<double> samples;
        // One poll of the terminal with a card in or out. The clock is pinned and moves on by a
        // second only here, so the two steps per card take 200 iterations through 400 seconds.
        auto step = [&](bool dsr) {
            port->dsr = dsr;
            Clock::Fix(Clock::Now().addMSecs(1000));
            terminal.Tick();
        };
        for (auto _ : state) {
            state.PauseTiming();
            step(false);  // the last card out
            step(true);   // a card in: the poll asks for its data
            port->Feed(ack);
            // Drawn from 1 to 99,999, which stays within the shop's customers. The seed is fixed,
            // so the order of cards repeats from run to run.
            const QString gono = bench::BigShopGono(std::uniform_int_distribution<int>(1, 99999)(rng));
            const QByteArray frame = ZpFrame('P', "00001001" + gono.toLatin1() + "9907");
            state.ResumeTiming();

            QElapsedTimer timer;
            timer.start();
            port->Feed(frame);
            // Runs the events the frame has left queued, so that their work is part of the sample.
            QApplication::processEvents();
            samples.push_back(timer.nsecsElapsed() / 1e6);
            // Checked after the sample is taken, so the comparison does not count in the median,
            // and a fast but wrong result still fails the benchmark.
            if (workspace.CurrentGono() != gono) {
                state.SkipWithError("the card's customer did not become current");
                break;
            }
        }
        if (!samples.empty()) {
            // Only the middle element needs to be in its place, so a full sort is not required.
            // With 200 samples it is index 100, the upper of the two middle values.
            std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
            state.counters["median_ms"] = samples[samples.size() / 2];
        }
    }
    Clock::Fix(std::nullopt);
    // The installed maker holds a reference to the local port, so it must be replaced before this
    // function returns.
    SerialLineFactory::Install(previous);
}
BENCHMARK(BM_CardFrameToCurrentCustomer)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv)
{
    return velmira::bench::RunBenchmarks(argc, argv, true);
}
