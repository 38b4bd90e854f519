// The cash book of 100,000 lines (six years of a busy shop, a tenth of the
// lines entered days late): recomputing every balance as "계산" does, the
// same pass written the old way (one autocommitted, synced UPDATE per line
// in book order, run once as it takes tens of seconds), and saving one line
// dated today with the balances kept current. The home must lie on a real
// disk (VELMIRA_BENCH_DIR, default /tmp/velmira-bench), or the synced
// writes cost nothing. At the end the ratio of the two passes' medians is
// printed.

#include "BenchMain.h"
#include "ShopGenerator.h"

#include "core/cashbook/CashBook.h"
#include "core/db/Database.h"

#include <benchmark/benchmark.h>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

constexpr int kLines = 100000;

QString CashBookHome()
{
    bench::ShopSize size;
    size.customers = 200;
    size.visits = 1000;
    size.sales = 300;
    size.packages = 50;
    size.products = 20;
    size.staff = 4;
    size.suppliers = 5;
    size.attendanceDays = 30;
    size.reservations = 100;
    size.cashLines = kLines;
    return bench::GeneratedHome(u"cashbook-%1"_s.arg(kLines), size);
}

// Moves the first line's income by 1,000 one way or the other, so that
// every balance after it is out of date.
void ShiftFirstLine(Dm& dm, int iteration)
{
    const qint64 first =
        dm.Scalar(u"SELECT No FROM Account ORDER BY GDate COLLATE NOCASE, No2, No LIMIT 1"_s).toLongLong();
    dm.Run(u"UPDATE Account SET Inpay = coalesce(Inpay, 0) + ? WHERE No = ?"_s,
           {iteration % 2 == 0 ? 1000 : -1000, first});
}

std::vector<double> g_recompute, g_perLine;  // seconds per run

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_RecomputeBalances(benchmark::State& state)
{
    OpenedDatabase db = OpenHomeDatabase(CashBookHome());
    int iteration = 0;
    qint64 written = 0;
    for (auto _ : state) {
        ShiftFirstLine(*db.dm, iteration++);
        QElapsedTimer t;
        t.start();
        written = CashBook::RecomputeBalances(*db.dm);
        const double seconds = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        g_recompute.push_back(seconds);
    }
    if (written != kLines)
        state.SkipWithError("not every balance changed");
    state.counters["written"] = double(written);
}
BENCHMARK(BM_RecomputeBalances)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

// The old way, written here only: each line's balance written by its own
// autocommitted UPDATE, in book order, every line whether it changed or not.
void BM_RecomputePerLineAutocommit(benchmark::State& state)
{
    OpenedDatabase db = OpenHomeDatabase(CashBookHome());
    int iteration = 1;
    for (auto _ : state) {
        ShiftFirstLine(*db.dm, iteration++);
        QElapsedTimer t;
        t.start();
        QSqlQuery read = db.dm->Run(u"SELECT No, Inpay, Outpay FROM Account ORDER BY GDate COLLATE NOCASE, No2, No"_s);
        std::vector<std::pair<qint64, Won>> book;
        Won balance;
        while (read.next()) {
            balance += Won::FromStored(read.value(1)) - Won::FromStored(read.value(2));
            book.emplace_back(read.value(0).toLongLong(), balance);
        }
        read.finish();
        QSqlQuery update(db.dm->Db());
        update.prepare(u"UPDATE Account SET Janpay = ? WHERE No = ?"_s);
        for (const auto& [no, janpay] : book) {
            update.bindValue(0, janpay.ToStored());
            update.bindValue(1, no);
            update.exec();
        }
        const double seconds = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        g_perLine.push_back(seconds);
    }
}
BENCHMARK(BM_RecomputePerLineAutocommit)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// "저장F9" of one new line dated the book's last day (the generated shop's
// today); the line is taken out again between iterations, untimed.
void BM_SaveLineToday(benchmark::State& state)
{
    OpenedDatabase db = OpenHomeDatabase(CashBookHome());
    // Leave the book as the first benchmark would: current balances.
    CashBook::RecomputeBalances(*db.dm);
    const QString today = db.dm->Scalar(u"SELECT max(GDate) FROM Account"_s).toString();
    for (auto _ : state) {
        CashLine line;
        line.gDate = today;
        line.gaejungCode = u"0001"_s;
        line.gaejungName = u"매출"_s;
        line.inOutText = u"일일 매출"_s;
        line.inpay = Won(150000);
        CashBook::SaveCashLine(*db.dm, line);
        state.PauseTiming();
        CashBook::DeleteCashLine(*db.dm, line.no);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveLineToday)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    const int rc = velmira::bench::RunBenchmarks(argc, argv);
    if (rc == 0 && !g_recompute.empty() && !g_perLine.empty()) {
        const double fast = Median(g_recompute), slow = Median(g_perLine);
        std::printf(
            "RecomputeBalances against one autocommitted UPDATE per line: %.0fx faster "
            "(medians %.1f ms and %.1f ms)\n",
            slow / fast, fast * 1000, slow * 1000);
    }
    return rc;
}
