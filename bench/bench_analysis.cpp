// The analysis screen on the generated shop (100,000 customers, 1,000,000
// visit rows; ten times that with VELMIRA_BENCH_SCALE=10): a year of the
// daily sales summary, the first page and the count of "기간 크리닉 현황"
// over every visit, the grid scrolled through in flat memory, and the
// customer register exported as CSV and as a workbook.

#include "BenchMain.h"
#include "ShopGenerator.h"

#include "core/analysis/AnalysisExport.h"
#include "core/analysis/AnalysisModel.h"
#include "core/analysis/AnalysisRows.h"
#include "core/db/Database.h"

#include <benchmark/benchmark.h>
#include <QFile>
#include <QTemporaryDir>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

AnalysisRequest Request(int item, const QString& start, const QString& end)
{
    AnalysisRequest r;
    r.item = item;
    r.startDate = start;
    r.endDate = end;
    return r;
}

// The resident set of the process in MiB.
double ResidentMiB()
{
    QFile f(u"/proc/self/statm"_s);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts.at(1).toDouble() * 4096.0 / (1024 * 1024) : 0;
}

// "일별 매출 합계" over the shop's last year, every row read.
void BM_DailySummaryOneYear(benchmark::State& state)
{
    OpenedDatabase db = OpenHomeDatabase(bench::BigShopHome());
    qint64 days = 0;
    for (auto _ : state) {
        const AnalysisRows rows(*db.dm, Request(19, u"2025-12-16"_s, u"2026-12-15"_s));
        days = 0;
        rows.Walk([&](const QVariantList&) {
            ++days;
            return true;
        });
    }
    state.counters["days"] = double(days);
}
BENCHMARK(BM_DailySummaryOneYear)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// "기간 크리닉 현황" over every visit: the grid's first page on screen.
void BM_VisitsFirstPage(benchmark::State& state)
{
    OpenedDatabase db = OpenHomeDatabase(bench::BigShopHome());
    AnalysisModel model(*db.dm);
    for (auto _ : state) {
        model.Run(Request(5, u"2000-01-01"_s, u"2099-12-31"_s));
        for (int r = 0; r < 40; ++r)
            benchmark::DoNotOptimize(model.data(model.index(r, 1)));
    }
    state.counters["rows"] = double(model.rowCount());
}
BENCHMARK(BM_VisitsFirstPage)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// Its "자료수:".
void BM_VisitsCount(benchmark::State& state)
{
    OpenedDatabase db = OpenHomeDatabase(bench::BigShopHome());
    qint64 count = 0;
    for (auto _ : state)
        count = AnalysisRows(*db.dm, Request(5, u"2000-01-01"_s, u"2099-12-31"_s)).Count();
    state.counters["count"] = double(count);
}
BENCHMARK(BM_VisitsCount)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The grid scrolled a page at a time through 100,000 visits: the memory
// after the scroll is what it was after the first pages.
void BM_VisitsScrollFlatMemory(benchmark::State& state)
{
    OpenedDatabase db = OpenHomeDatabase(bench::BigShopHome());
    AnalysisModel model(*db.dm);
    double before = 0, after = 0;
    for (auto _ : state) {
        model.Run(Request(5, u"2000-01-01"_s, u"2099-12-31"_s));
        for (int i = 0; i < 5 && model.canFetchMore({}); ++i)
            model.fetchMore({});
        before = ResidentMiB();
        while (model.rowCount() < 100000 && model.canFetchMore({})) {
            model.fetchMore({});
            benchmark::DoNotOptimize(model.data(model.index(model.rowCount() - 1, 1)));
        }
        after = ResidentMiB();
    }
    state.counters["MiB_before"] = before;
    state.counters["MiB_after"] = after;
    state.counters["pages_held"] = model.PagesHeld();
}
BENCHMARK(BM_VisitsScrollFlatMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// "회원 등록 현황" (every customer) saved as CSV and as a workbook.
void BM_ExportCustomers(benchmark::State& state)
{
    const auto format = ExportFormat(state.range(0));
    OpenedDatabase db = OpenHomeDatabase(bench::BigShopHome());
    QTemporaryDir dir;
    const QString path = dir.filePath(u"customers."_s + AnalysisExport::Extension(format));
    double before = ResidentMiB(), peak = 0;
    for (auto _ : state) {
        const AnalysisRows rows(*db.dm, Request(0, {}, {}));
        AnalysisExport::Write(rows, {}, path, format, [&](qint64, qint64) {
            peak = std::max(peak, ResidentMiB());
            return true;
        });
    }
    state.counters["MiB_growth"] = peak - before;
    state.counters["MiB_file"] = double(QFile(path).size()) / (1024 * 1024);
}
BENCHMARK(BM_ExportCustomers)
    ->Arg(int(ExportFormat::Csv))
    ->Arg(int(ExportFormat::Xlsx))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunBenchmarks(argc, argv);
}
