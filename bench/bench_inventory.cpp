// The stock book on a generated shop with 100,000 stock movements (times
// VELMIRA_BENCH_SCALE). A stock-in of 50 lines is one synced commit and is
// measured against one bare synced commit in the same run; loading the
// whole ledger of the supplier with the most rows reads it the way the
// stock screen's grid does, page by page to the end.
//
// The benchmarks write, so they work on a copy of the cached shop.

#include "BenchMain.h"
#include "ShopGenerator.h"

#include "core/common/AppError.h"
#include "core/common/HomeFolders.h"
#include "core/db/Database.h"
#include "core/inventory/StockProcessing.h"
#include "core/inventory/StockWorkList.h"
#include "ui/common/SchemaTableModel.h"

#include <benchmark/benchmark.h>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

QString StockShopHome()
{
    const int scale = bench::BenchScale();
    bench::ShopSize size;
    size.customers = 1000;
    size.visits = 10000;
    size.stockMovements = 100000 * scale;
    return bench::GeneratedHome(u"stock-%1"_s.arg(size.stockMovements), size);
}

struct StockBench {
    QTemporaryDir dir;
    OpenedDatabase db;
    int largestSupplier = 0;
    qint64 largestRows = 0;
    std::vector<int> products;

    StockBench()
    {
        const QString source = HomeFolders::DatabasePathFor(StockShopHome());
        const QString home = dir.filePath(u"home"_s);
        OpenHomeDatabase(home);  // makes the folders and the alias of the copy
        const QString target = HomeFolders::DatabasePathFor(home);
        QFile::remove(target);
        if (!QFile::copy(source, target))
            throw AppError(u"상점 복사 실패: %1"_s.arg(source));
        db = OpenHomeDatabase(home);
        dm().Run(u"CREATE TABLE IF NOT EXISTS BenchCommit (No INTEGER PRIMARY KEY, Stamp INTEGER)"_s);
        QSqlQuery q = dm().Run(
            u"SELECT Companycode, COUNT(*) AS n FROM \"SangpumIn\" GROUP BY Companycode ORDER BY n DESC LIMIT 1"_s);
        if (q.next()) {
            largestSupplier = q.value(0).toInt();
            largestRows = q.value(1).toLongLong();
        }
        q.finish();
        QSqlQuery p = dm().Run(u"SELECT Code FROM \"Sangpum\" ORDER BY Code LIMIT 50"_s);
        while (p.next())
            products.push_back(p.value(0).toInt());
        p.finish();
        if (largestSupplier == 0 || products.empty())
            throw AppError(u"입고 내역이나 상품이 없습니다."_s);
        StockProcessing::CancelStockInList(dm());
    }

    Dm& dm() { return *db.dm; }

    void EnterFiftyLines()
    {
        for (int i = 0; i < 50; ++i)
            StockWorkList::AddStockInLine(dm(), products[size_t(i) % products.size()]);
    }

    void BareCommit(qint64 stamp)
    {
        Dm::Transaction t(dm());
        dm().Run(u"INSERT INTO BenchCommit (Stamp) VALUES (?)"_s, {stamp});
        t.Commit();
    }

    // The ledger grid of the stock screen, read to its last row.
    qint64 LoadLedger()
    {
        SchemaTableModel model(dm());
        model.SetSource(StockProcessing::SupplierLedger(largestSupplier));
        while (model.canFetchMore({}))
            model.fetchMore({});
        return model.rowCount();
    }
};

StockBench& Bench()
{
    static std::unique_ptr<StockBench> bench = std::make_unique<StockBench>();
    return *bench;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// A bare synced commit and a 50-line stock-in interleaved, so a busy
// machine weighs on both alike; medians and their ratio as counters.
void BM_StockInFiftyLines(benchmark::State& state)
{
    StockBench& b = Bench();
    std::vector<double> bare, stockIn;
    qint64 stamp = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        b.BareCommit(++stamp);
        bare.push_back(double(timer.nsecsElapsed()) / 1e6);

        state.PauseTiming();
        b.EnterFiftyLines();
        const Won total = StockWorkList::StockInTotal(b.dm());
        state.ResumeTiming();
        timer.start();
        StockProcessing::ProcessStockIn(b.dm(), b.largestSupplier, QDate(2026, 12, 15), total);
        stockIn.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const double mb = Median(bare), ms = Median(stockIn);
    state.counters["bare_ms"] = mb;
    state.counters["stockin_ms"] = ms;
    state.counters["stockin_per_bare"] = mb > 0 ? ms / mb : 0;
}
BENCHMARK(BM_StockInFiftyLines)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_LoadLargestSupplierLedger(benchmark::State& state)
{
    StockBench& b = Bench();
    std::vector<double> times;
    QElapsedTimer timer;
    qint64 rows = 0;
    for (auto _ : state) {
        timer.start();
        rows = b.LoadLedger();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    state.counters["rows"] = double(rows);
    state.counters["median_ms"] = Median(times);
}
BENCHMARK(BM_LoadLargestSupplierLedger)->Unit(benchmark::kMillisecond)->Iterations(15);

// The same rows in one statement, for comparison with the page-by-page read.
void BM_LedgerInOneRead(benchmark::State& state)
{
    StockBench& b = Bench();
    std::vector<double> times;
    QElapsedTimer timer;
    size_t rows = 0;
    for (auto _ : state) {
        timer.start();
        rows =
            StockProcessing::SupplierLedger(b.largestSupplier).Read(b.dm(), 0, std::numeric_limits<int>::max()).size();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    state.counters["rows"] = double(rows);
    state.counters["median_ms"] = Median(times);
}
BENCHMARK(BM_LedgerInOneRead)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

int main(int argc, char** argv)
{
    return velmira::bench::RunBenchmarks(argc, argv, false);
}
