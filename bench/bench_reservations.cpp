// Reservations on the generated shop's 200,000 bookings over two years
// (about 270 a day; ten times that with VELMIRA_BENCH_SCALE=10): one day's
// list with its grid filled, as the reservation form runs it, and the
// workspace's alarm check.

#include "BenchMain.h"
#include "ShopGenerator.h"

#include "core/db/Database.h"
#include "core/reservations/ReservationAlarm.h"
#include "ui/common/RecordGrid.h"
#include "ui/reservations/TFrmYeyak.h"

#include <benchmark/benchmark.h>
#include <QApplication>

#include <random>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// The generated shop books over the year before and after its "today".
const QDate kFirstDay(2025, 12, 15);
constexpr int kDays = 730;

// "찾기" for one day on the open list: the query and the grid's first page.
void BM_FindOneDay(benchmark::State& state)
{
    OpenedDatabase db = OpenHomeDatabase(bench::BigShopHome());
    TFrmYeyak list(*db.dm);
    list.show();
    QApplication::processEvents();
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> day(0, kDays - 1);
    qint64 rows = 0;
    for (auto _ : state) {
        const QDate d = kFirstDay.addDays(day(rng));
        list.SetPeriod(d, d);
        list.btnFindClick();
        QApplication::processEvents();
        rows += list.Grid()->RowCount();
    }
    state.counters["rows/day"] = benchmark::Counter(double(rows) / double(state.iterations()));
}
BENCHMARK(BM_FindOneDay)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The workspace's check every minute, at any time of a working day.
void BM_AlarmCheck(benchmark::State& state)
{
    OpenedDatabase db = OpenHomeDatabase(bench::BigShopHome());
    std::mt19937 rng(9);
    std::uniform_int_distribution<int> day(0, kDays - 1), minute(8 * 60, 21 * 60);
    for (auto _ : state) {
        const QDateTime now(kFirstDay.addDays(day(rng)), QTime(0, 0).addSecs(minute(rng) * 60));
        benchmark::DoNotOptimize(ReservationAlarm::CheckUpcomingReservations(*db.dm, now));
    }
}
BENCHMARK(BM_AlarmCheck)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    return velmira::bench::RunBenchmarks(argc, argv, true);
}
