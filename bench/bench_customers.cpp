// Customer work on a generated shop of 100,000 customers and 1,000,000
// visit rows: showing one customer's details, a name search, deleting a
// customer with 100 history rows.

#include "BenchMain.h"
#include "ShopGenerator.h"

#include "core/common/HomeFolders.h"
#include "core/customers/CustomerDeletes.h"
#include "core/customers/CustomerHistory.h"
#include "core/customers/CustomerSearch.h"
#include "core/customers/CustomerStore.h"
#include "core/db/Database.h"
#include "ui/common/SchemaTableModel.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>

#include <random>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// What the workspace reads when a customer becomes current: the customer's
// row and the first page of each history grid.
void BM_ShowCustomerDetails(benchmark::State& state)
{
    OpenedDatabase db = OpenHomeDatabase(bench::BigShopHome());
    Dm& dm = *db.dm;
    // Seeded inside the function, so each repetition walks through the same sequence of customers.
    std::mt19937 rng(7);
    for (auto _ : state) {
        const QString gono = bench::BigShopGono(std::uniform_int_distribution<int>(1, bench::BigShopCustomers())(rng));
        // The customer's row is loaded by number, while the history sources are keyed by gono, so
        // both keys are needed.
        const qint64 no = CustomerStore::FindByGono(dm, gono);
        const std::optional<Customer> customer = CustomerStore::Load(dm, no);
        size_t rows = customer ? 1 : 0;
        // Each source is read from offset 0 for one page at most, so a customer with a long
        // history adds no more than a page per grid to the row count.
        for (const RowSource& source : {CustomerHistory::Packages(gono), CustomerHistory::Visits(gono),
                                        CustomerHistory::Sales(gono), CustomerHistory::UsedPackages(gono)})
            rows += source.Read(dm, 0, SchemaTableModel::PageSize).size();
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_ShowCustomerDetails)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The search the "고객찾기" form runs. Generated names are a surname and one
// of 24 given names, so "서연" matches one customer in 24.
void BM_NameSearch(benchmark::State& state, CustomerSearch::Kind kind, const QString& text)
{
    // Opened before the loop, so start-up is not part of the search time.
    OpenedDatabase db = OpenHomeDatabase(bench::BigShopHome());
    size_t found = 0;
    for (auto _ : state) {
        // What the form waits for: the found customers and its first page.
        const QList<qint64> nos = CustomerSearch::Find(*db.dm, kind, text);
        // Find returns the numbers of all matches, but rows are read for the first page only. A
        // wide search therefore pays for its full list of numbers and not for every row.
        const auto shown = CustomerSearch::ReadRows(*db.dm, nos, 0, SchemaTableModel::PageSize);
        found = size_t(nos.size());
        benchmark::DoNotOptimize(shown);
        benchmark::DoNotOptimize(found);
    }
    state.counters["rows"] = double(found);
}
// With 100,000 customers, one in 24 makes about 4,167 matches.
BENCHMARK_CAPTURE(BM_NameSearch, two_characters, CustomerSearch::Name, u"서연"_s)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
// Puts a surname in front of the same given name, which narrows the matches of the case above.
BENCHMARK_CAPTURE(BM_NameSearch, three_characters, CustomerSearch::Name, u"김서연"_s)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_NameSearch, one_character, CustomerSearch::Name, u"훈"_s)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_NameSearch, mobile_last_four_digits, CustomerSearch::MobilePhone, u"4501"_s)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
// The number ends in the 4501 of the case above, so the two differ in how much of the number is
// given.
BENCHMARK_CAPTURE(BM_NameSearch, mobile_eight_digits, CustomerSearch::MobilePhone, u"55794501"_s)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Each iteration builds its own customer with 60 visits, 30 sales and 10 packages, 100 history
// rows in all, and times only the deletion. Deleting what was just added lets the benchmark work
// on the shared shop instead of a copy.
void BM_DeleteCustomerWith100Rows(benchmark::State& state)
{
    OpenedDatabase db = OpenHomeDatabase(bench::BigShopHome());
    Dm& dm = *db.dm;
    int serial = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A 9 and the serial padded to seven digits: serial 1 gives 90000001. The serial starts
        // again at 1 with each call of the function, so the numbers are reused and the earlier
        // customers must be gone by then.
        const QString gono = u"9%1"_s.arg(++serial, 7, 10, QLatin1Char('0'));
        qint64 no = 0;
        {
            // One transaction for all 101 inserts avoids a commit per row. The block ends it
            // before timing resumes, so the deletion starts with the rows committed and no
            // transaction of the setup open.
            Dm::Transaction tx(dm);
            // The new row's id is what DeleteCustomer takes; the history rows below are tied to
            // the customer by gono alone.
            no =
                dm.Run(u"INSERT INTO \"Gomast\" (Gono, Name) VALUES (?, '벤치')"_s, {gono}).lastInsertId().toLongLong();
            for (int i = 0; i < 60; ++i)
                dm.Run(
                    u"INSERT INTO \"Clinic\" (Gono, GDate, ClinicName, OutPay) VALUES (?, '2026-01-01', '커트', 15000)"_s,
                    {gono});
            for (int i = 0; i < 30; ++i)
                dm.Run(
                    u"INSERT INTO \"Sales\" (Gono, GDate, SangpumName, OutPay) VALUES (?, '2026-01-01', '샴푸', 9000)"_s,
                    {gono});
            for (int i = 0; i < 10; ++i)
                dm.Run(u"INSERT INTO \"Registry\" (Gono, Code, JanCnt) VALUES (?, 12, 3)"_s, {gono});
            tx.Commit();
        }
        state.ResumeTiming();
        CustomerDeletes::DeleteCustomer(dm, no, HomeFolders::ImagesDir());
    }
}
BENCHMARK(BM_DeleteCustomerWith100Rows)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    return velmira::bench::RunBenchmarks(argc, argv);
}
