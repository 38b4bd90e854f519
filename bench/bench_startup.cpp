// Start-up work on the data: folders and alias, tables and indexes ensured,
// the schema upgrade, and every table opened. It must not grow with the data.

#include "BenchMain.h"
#include "ShopGenerator.h"

#include "core/db/Database.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

QString HomeFor(int customers)
{
    bench::ShopSize size;
    size.customers = customers;
    size.visits = customers * 10;
    size.sales = customers * 3;
    size.packages = customers / 2;
    return bench::GeneratedHome(u"shop-%1"_s.arg(customers), size);
}

void BM_StartupDataWork(benchmark::State& state)
{
    const QString home = HomeFor(int(state.range(0)));
    for (auto _ : state) {
        OpenedDatabase db = OpenHomeDatabase(home);
        benchmark::DoNotOptimize(db.dm.get());
    }
    state.counters["customers"] = double(state.range(0));
}
BENCHMARK(BM_StartupDataWork)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    return velmira::bench::RunBenchmarks(argc, argv);
}
