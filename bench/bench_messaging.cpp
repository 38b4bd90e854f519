// Text and voice messages on the generated shop: 10,000 recipients split
// into batches (goal < 20 ms), and a recipient list of all 100,000
// customers read into the message form's grid as "발송 명단 읽기" does
// (goal < 1 s), with the rows alone and the list's count for comparison.

#include "BenchMain.h"
#include "ShopGenerator.h"

#include "core/db/Database.h"
#include "core/messaging/RecipientList.h"
#include "core/messaging/XroshotBatchBuilder.h"
#include "core/messaging/XroshotListReader.h"
#include "ui/messaging/TFrmXroshot.h"

#include <benchmark/benchmark.h>
#include <QPushButton>
#include <QTableWidget>

#include <memory>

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
RecipientList AllCustomers(Dm& dm)
{
    return RecipientList(dm,
                         u"SELECT Gono, Name, Post1, Juso11, Juso12, Post2, Juso21, Juso22, Tel1, Handphone, "
                         u"Email, Dmto FROM Gomast ORDER BY Gono"_s,
                         {});
}

void BM_ReadAllCustomersIntoRows(benchmark::State& state)
{
    OpenedDatabase db = OpenHomeDatabase(bench::BigShopHome());
    const RecipientList list = AllCustomers(*db.dm);
    qint64 rows = 0;
    for (auto _ : state) {
        const QList<XroshotRow> read = XroshotListReader::Read(list, [](qint64, qint64) {});
        rows = read.size();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ReadAllCustomersIntoRows)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// "발송 명단 읽기" on the open form: the list read and shown in its grid.
void BM_ReadSmsGrid(benchmark::State& state)
{
    OpenedDatabase db = OpenHomeDatabase(bench::BigShopHome());
    const RecipientList list = AllCustomers(*db.dm);
    int rows = 0;
    for (auto _ : state) {
        // Opening and closing the form are not part of the read.
        state.PauseTiming();
        auto form = std::make_unique<TFrmXroshot>(*db.dm, list);
        state.ResumeTiming();
        form->ReadListButton()->click();
        rows = form->Grid()->rowCount();
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ReadSmsGrid)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

// The count the progress bar needs, on its own.
void BM_CountAllCustomers(benchmark::State& state)
{
    OpenedDatabase db = OpenHomeDatabase(bench::BigShopHome());
    const RecipientList list = AllCustomers(*db.dm);
    qint64 count = 0;
    for (auto _ : state)
        count = list.Count();
    state.counters["count"] = double(count);
}
BENCHMARK(BM_CountAllCustomers)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunBenchmarks(argc, argv, true);
}
