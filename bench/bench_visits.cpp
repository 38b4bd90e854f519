// Settling a visit on the generated shop of 100,000 customers and 1,000,000
// visit rows (VELMIRA_BENCH_SCALE=10: ten times that). A settlement of ten
// lines (treatments of each priced kind, a package use, products) is one
// synced commit; it is measured against one bare synced commit and against
// the same rows written one synced commit each, in the same run.
//
// The benchmarks write, so they work on a copy of the cached shop.

#include "BenchMain.h"
#include "ShopGenerator.h"

#include "core/common/HomeFolders.h"
#include "core/customers/CustomerStore.h"
#include "core/db/Database.h"
#include "core/db/RowStore.h"
#include "core/visits/ClinicRow.h"
#include "core/visits/Package.h"
#include "core/visits/SalesRow.h"
#include "core/visits/VisitLineStore.h"
#include "core/visits/VisitLines.h"
#include "core/visits/VisitSettlement.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// A private copy of the big shop, opened once for the whole program, with a
// customer in the middle of it who holds a package of many uses.
struct VisitBench {
    QTemporaryDir dir;
    OpenedDatabase db;
    QString gono;
    qint64 package = 0;
    ClinicStyle cut, perm;
    std::vector<int> products;

    VisitBench()
    {
        const QString source = HomeFolders::DatabasePathFor(bench::BigShopHome());
        const QString home = dir.filePath(u"home"_s);
        OpenHomeDatabase(home);  // makes the folders and the alias of the copy
        const QString target = HomeFolders::DatabasePathFor(home);
        QFile::remove(target);
        if (!QFile::copy(source, target))
            throw AppError(u"상점 복사 실패: %1"_s.arg(source));
        db = OpenHomeDatabase(home);
        Dm& dm = *db.dm;
        dm.Run(u"CREATE TABLE IF NOT EXISTS BenchCommit (No INTEGER PRIMARY KEY, Stamp INTEGER)"_s);
        gono = bench::BigShopGono(bench::BigShopCustomers() / 2);
        Package p;
        p.gono = gono;
        p.code = 1;
        p.clinicName = u"벤치 10회권"_s;
        p.outCnt = 1000000;
        p.janCnt = 1000000;
        package = RowStore<Package>::Insert(dm, p);
        cut = {.no = 0, .code = 1, .name = u"커트"_s, .pay = Won(20000), .su = 1, .setPay = Won(20000), .damdang = 10};
        perm = {.no = 0, .code = 2, .name = u"펌"_s, .pay = Won(80000), .su = 1, .setPay = Won(80000), .damdang = 5};
        QSqlQuery q = dm.Run(u"SELECT Code FROM \"Sangpum\" ORDER BY Code LIMIT 4"_s);
        while (q.next())
            products.push_back(q.value(0).toInt());
        q.finish();
        if (products.size() < 4)
            throw AppError(u"상품이 부족합니다."_s);
        VisitLines::OpenVisit(dm, gono);
        VisitLines::DiscardVisit(dm);
    }

    Dm& dm() { return *db.dm; }

    // Ten working lines: five treatments ("후불" twice, "정액", "서비스" and
    // one more "후불"), a package use and four products.
    void EnterLines()
    {
        VisitLines::AddTreatmentLine(dm(), gono, cut, u"후불"_s, u"박실장"_s, {});
        VisitLines::AddTreatmentLine(dm(), gono, perm, u"후불"_s, u"박실장"_s, u"비고"_s);
        VisitLines::AddTreatmentLine(dm(), gono, cut, u"정액"_s, {}, {});
        VisitLines::AddTreatmentLine(dm(), gono, perm, u"서비스"_s, {}, {});
        VisitLines::AddTreatmentLine(dm(), gono, cut, u"후불"_s, {}, {});
        VisitLines::AddPackageLine(dm(), gono, package);
        for (int code : products)
            VisitLines::AddProductLine(dm(), gono, code, u"후불"_s, Won(15000));
    }

    void BareCommit(qint64 stamp)
    {
        Dm::Transaction t(dm());
        dm().Run(u"INSERT INTO BenchCommit (Stamp) VALUES (?)"_s, {stamp});
        t.Commit();
    }

    // The same rows as a settlement writes, each posted in a synced commit
    // of its own, as a program without transactions posts them.
    void PostRowByRow()
    {
        const QString day = u"2026-12-15"_s;
        for (const TreatmentLine& line : VisitLineStore::TreatmentLines(dm())) {
            ClinicRow row{.gono = gono,
                          .gDate = day,
                          .gTime = u"10:30"_s,
                          .gWeek = u"화"_s,
                          .gMonth = u"2026-12"_s,
                          .gjong = line.gjong,
                          .code = QString::number(line.code),
                          .clinicName = line.clinicName,
                          .outPay = line.outPay,
                          .inPay = line.outPay,
                          .payGubun = u"현금"_s,
                          .damdang = line.damdang,
                          .damdangPay = line.damdangPay,
                          .bigo = line.bigo};
            Dm::Transaction t(dm());
            RowStore<ClinicRow>::Insert(dm(), row);
            t.Commit();
        }
        for (const ProductLine& line : VisitLineStore::ProductLines(dm())) {
            SalesRow row{.gono = gono,
                         .gDate = day,
                         .gMonth = u"2026-12"_s,
                         .code = line.code,
                         .gjong = u"판매"_s,
                         .barcode = line.barcode,
                         .sangpumName = line.sangpumName,
                         .outPay = line.outPay,
                         .inPay = line.outPay,
                         .payGubun = u"현금"_s};
            {
                Dm::Transaction t(dm());
                RowStore<SalesRow>::Insert(dm(), row);
                t.Commit();
            }
            Dm::Transaction t(dm());
            dm().Run(u"UPDATE \"Sangpum\" SET Jaego = Jaego - 1 WHERE Code = ?"_s, {line.code});
            t.Commit();
        }
        {
            const qint64 no = CustomerStore::FindByGono(dm(), gono);
            Customer c = *CustomerStore::Load(dm(), no);
            c.outpay += Won(1);
            Dm::Transaction t(dm());
            CustomerStore::Update(dm(), no, c, {&Customer::outpay});
            t.Commit();
        }
        for (const QString& table : {u"ClinicTemp"_s, u"SalesTemp"_s}) {
            Dm::Transaction t(dm());
            dm().Run(u"DELETE FROM \"%1\""_s.arg(table));
            t.Commit();
        }
    }
};

VisitBench& Bench()
{
    static std::unique_ptr<VisitBench> bench = std::make_unique<VisitBench>();
    return *bench;
}

constexpr int kRepetitions = 5;

void BM_BareSyncedCommit(benchmark::State& state)
{
    VisitBench& b = Bench();
    qint64 stamp = 0;
    for (auto _ : state)
        b.BareCommit(++stamp);
}
BENCHMARK(BM_BareSyncedCommit)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_SettleTenLineVisit(benchmark::State& state)
{
    VisitBench& b = Bench();
    for (auto _ : state) {
        state.PauseTiming();
        b.EnterLines();
        state.ResumeTiming();
        benchmark::DoNotOptimize(VisitSettlement::SettleVisit(b.dm(), b.gono, SettleMode::Cash, QDate(2026, 12, 15)));
    }
}
BENCHMARK(BM_SettleTenLineVisit)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_SameRowsOneCommitEach(benchmark::State& state)
{
    VisitBench& b = Bench();
    for (auto _ : state) {
        state.PauseTiming();
        b.EnterLines();
        state.ResumeTiming();
        b.PostRowByRow();
    }
    // The package use stays taken: the next EnterLines takes another.
}
BENCHMARK(BM_SameRowsOneCommitEach)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// The three interleaved, so a busy machine weighs on each alike: medians
// per kind and the two ratios as counters.
void BM_SettlementRatios(benchmark::State& state)
{
    VisitBench& b = Bench();
    std::vector<double> bare, settle, rowByRow;
    qint64 stamp = 1000000;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        b.BareCommit(++stamp);
        bare.push_back(double(timer.nsecsElapsed()) / 1e6);

        state.PauseTiming();
        b.EnterLines();
        state.ResumeTiming();
        timer.start();
        VisitSettlement::SettleVisit(b.dm(), b.gono, SettleMode::Card, QDate(2026, 12, 15));
        settle.push_back(double(timer.nsecsElapsed()) / 1e6);

        state.PauseTiming();
        b.EnterLines();
        state.ResumeTiming();
        timer.start();
        b.PostRowByRow();
        rowByRow.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double mb = median(bare), ms = median(settle), mr = median(rowByRow);
    state.counters["bare_ms"] = mb;
    state.counters["settle_ms"] = ms;
    state.counters["rowbyrow_ms"] = mr;
    state.counters["settle_per_bare"] = mb > 0 ? ms / mb : 0;
    state.counters["rowbyrow_per_settle"] = ms > 0 ? mr / ms : 0;
}
BENCHMARK(BM_SettlementRatios)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

int main(int argc, char** argv)
{
    return velmira::bench::RunBenchmarks(argc, argv, false);
}
