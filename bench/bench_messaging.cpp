// Text and voice messages on the generated shop: 10,000 recipients split
// into batches (goal < 20 ms), and a recipient list of all 100,000
// customers read into the message grid's rows (goal < 1 s).

#include "BenchMain.h"
#include "ShopGenerator.h"

#include "core/db/Database.h"
#include "core/messaging/RecipientList.h"
#include "core/messaging/XroshotBatchBuilder.h"
#include "core/messaging/XroshotListReader.h"

#include <benchmark/benchmark.h>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// 10,000 people with Korean names of three syllables and a mobile number.
void BM_BatchTenThousand(benchmark::State& state)
{
    QList<XroshotRow> rows;
    rows.reserve(10000);
    for (int i = 0; i < 10000; ++i)
        rows.append({i + 1, true, u"김미%1"_s.arg(QChar(0xAC00 + i % 11172)), u"010%1"_s.arg(i, 8, 10, QChar(u'0')),
                     u"02%1"_s.arg(i, 8, 10, QChar(u'0'))});
    qint64 batches = 0;
    for (auto _ : state) {
        const XroshotBatches b = XroshotBatchBuilder::Build(rows, XroshotKind::Text);
        batches = b.batches.size();
        benchmark::DoNotOptimize(b.total);
    }
    state.counters["batches"] = double(batches);
}
BENCHMARK(BM_BatchTenThousand)->Unit(benchmark::kMillisecond);

// Every customer of the shop as a recipient list, read into grid rows with
// the progress bar's count, as the form reads it.
void BM_ReadAllCustomersIntoRows(benchmark::State& state)
{
    OpenedDatabase db = OpenHomeDatabase(bench::BigShopHome());
    const RecipientList list(*db.dm,
                             u"SELECT Gono, Name, Post1, Juso11, Juso12, Post2, Juso21, Juso22, Tel1, Handphone, "
                             u"Email, Dmto FROM Gomast ORDER BY Gono"_s,
                             {});
    qint64 rows = 0;
    for (auto _ : state) {
        const QList<XroshotRow> read = XroshotListReader::Read(list, [](qint64, qint64) {});
        rows = read.size();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ReadAllCustomersIntoRows)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunBenchmarks(argc, argv);
}
