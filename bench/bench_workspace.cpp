// The customer workspace on a generated shop of 100,000 customers and
// 1,000,000 visit rows (ten times that with VELMIRA_BENCH_SCALE=10):
// opening it, moving to another customer with all their details shown,
// jumping by number and by scroll bar in either order, refreshing after a
// change, the first jump to the far end after opening; a customer with a
// long history, and the visit form for them.

#include "BenchMain.h"
#include "ShopGenerator.h"

#include "core/customers/CustomerListModel.h"
#include "core/customers/CustomerStore.h"
#include "core/db/Database.h"
#include "ui/customers/CustomerListView.h"
#include "ui/customers/TFrmCustomer.h"
#include "ui/visits/TFrmClinic.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTableView>

#include <optional>
#include <random>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

void BM_OpenWorkspace(benchmark::State& state)
{
    OpenedDatabase db = OpenHomeDatabase(bench::BigShopHome());
    for (auto _ : state) {
        TFrmCustomer workspace(*db.dm, false);
        workspace.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(workspace.CurrentCustomer());
    }
}
BENCHMARK(BM_OpenWorkspace)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// Down in the customer grid: the next customer and all their details.
void BM_MoveToNextCustomer(benchmark::State& state)
{
    OpenedDatabase db = OpenHomeDatabase(bench::BigShopHome());
    TFrmCustomer workspace(*db.dm, false);
    workspace.show();
    QApplication::processEvents();
    std::mt19937 rng(11);
    const int rows = workspace.Customers()->rowCount();
    int row = std::uniform_int_distribution<int>(0, rows - 1000)(rng);
    for (auto _ : state) {
        workspace.CustomerGrid()->SelectRow(++row);
        QApplication::processEvents();
        benchmark::DoNotOptimize(workspace.CurrentCustomer());
    }
}
BENCHMARK(BM_MoveToNextCustomer)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// A customer found by number anywhere in the list: the grid jumps to them.
void BM_JumpToCustomerByNumber(benchmark::State& state)
{
    OpenedDatabase db = OpenHomeDatabase(bench::BigShopHome());
    TFrmCustomer workspace(*db.dm, false);
    workspace.show();
    workspace.Customers()->SetOrder(CustomerListModel::Order::Gono);
    QApplication::processEvents();
    std::mt19937 rng(13);
    for (auto _ : state) {
        const qint64 no = std::uniform_int_distribution<qint64>(1, bench::BigShopCustomers())(rng);
        workspace.SelectCustomer(no);
        QApplication::processEvents();
        benchmark::DoNotOptimize(workspace.CurrentCustomer());
    }
}
BENCHMARK(BM_JumpToCustomerByNumber)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// Dragging the scroll bar anywhere in the list, in order of entry or of name.
void JumpToAnyRow(benchmark::State& state, CustomerListModel::Order order)
{
    OpenedDatabase db = OpenHomeDatabase(bench::BigShopHome());
    TFrmCustomer workspace(*db.dm, false);
    workspace.show();
    workspace.Customers()->SetOrder(order);
    QApplication::processEvents();
    std::mt19937 rng(17);
    const int rows = workspace.Customers()->rowCount();
    for (auto _ : state) {
        const int row = std::uniform_int_distribution<int>(0, rows - 1)(rng);
        workspace.CustomerGrid()->SelectRow(row);
        workspace.CustomerGrid()->scrollTo(workspace.Customers()->index(row, 0));
        QApplication::processEvents();
        benchmark::DoNotOptimize(workspace.CurrentCustomer());
    }
}
void BM_JumpToAnyRowInEntryOrder(benchmark::State& state)
{
    JumpToAnyRow(state, CustomerListModel::Order::Entry);
}
BENCHMARK(BM_JumpToAnyRowInEntryOrder)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_JumpToAnyRowInNameOrder(benchmark::State& state)
{
    JumpToAnyRow(state, CustomerListModel::Order::Name);
}
BENCHMARK(BM_JumpToAnyRowInNameOrder)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The first drag of the bar to the last row after opening the workspace:
// the order's position index is found up to there first.
void FirstJumpToTheEnd(benchmark::State& state, CustomerListModel::Order order)
{
    OpenedDatabase db = OpenHomeDatabase(bench::BigShopHome());
    std::optional<TFrmCustomer> workspace;
    for (auto _ : state) {
        state.PauseTiming();
        workspace.reset();
        workspace.emplace(*db.dm, false);
        workspace->show();
        workspace->Customers()->SetOrder(order);
        QApplication::processEvents();
        const int last = workspace->Customers()->rowCount() - 1;
        state.ResumeTiming();
        workspace->CustomerGrid()->SelectRow(last);
        QApplication::processEvents();
        benchmark::DoNotOptimize(workspace->CurrentCustomer());
    }
}
void BM_FirstJumpToTheEndInEntryOrder(benchmark::State& state)
{
    FirstJumpToTheEnd(state, CustomerListModel::Order::Entry);
}
BENCHMARK(BM_FirstJumpToTheEndInEntryOrder)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_FirstJumpToTheEndInNameOrder(benchmark::State& state)
{
    FirstJumpToTheEnd(state, CustomerListModel::Order::Name);
}
BENCHMARK(BM_FirstJumpToTheEndInNameOrder)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// A customer deep in name order gets a new memo: the change notice reloads
// the list, which keeps the customer current, and their details are shown
// again.
void BM_RefreshAfterChange(benchmark::State& state)
{
    OpenedDatabase db = OpenHomeDatabase(bench::BigShopHome());
    TFrmCustomer workspace(*db.dm, false);
    workspace.show();
    workspace.Customers()->SetOrder(CustomerListModel::Order::Name);
    workspace.SelectCustomer(bench::BigShopCustomers() / 2);
    QApplication::processEvents();
    const qint64 no = workspace.CurrentCustomer();
    int serial = 0;
    for (auto _ : state) {
        Customer changed;
        changed.memo = u"메모 %1"_s.arg(++serial);
        CustomerStore::Update(*db.dm, no, changed, {&Customer::memo});
        QApplication::processEvents();
        benchmark::DoNotOptimize(workspace.CurrentCustomer());
    }
}
BENCHMARK(BM_RefreshAfterChange)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The first generated customers have 1,000 history rows and 20 packages:
// the workspace shows one of them, and the visit form opens for them.
void BM_ShowCustomerWithLongHistory(benchmark::State& state)
{
    OpenedDatabase db = OpenHomeDatabase(bench::BigShopHome());
    TFrmCustomer workspace(*db.dm, false);
    workspace.show();
    QApplication::processEvents();
    const qint64 heavy = CustomerStore::FindByGono(*db.dm, bench::BigShopGono(1));
    const qint64 other = CustomerStore::FindByGono(*db.dm, bench::BigShopGono(bench::BigShopCustomers() / 2));
    for (auto _ : state) {
        state.PauseTiming();
        workspace.SelectCustomer(other);
        QApplication::processEvents();
        state.ResumeTiming();
        workspace.SelectCustomer(heavy);
        QApplication::processEvents();
        benchmark::DoNotOptimize(workspace.CurrentCustomer());
    }
}
BENCHMARK(BM_ShowCustomerWithLongHistory)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_OpenVisitFormForLongHistory(benchmark::State& state)
{
    OpenedDatabase db = OpenHomeDatabase(bench::BigShopHome());
    const qint64 heavy = CustomerStore::FindByGono(*db.dm, bench::BigShopGono(1));
    for (auto _ : state) {
        TFrmClinic visit(*db.dm, heavy);
        visit.show();
        QApplication::processEvents();
        state.PauseTiming();
        visit.reject();  // closes without lines: nothing is written
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenVisitFormForLongHistory)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    return velmira::bench::RunBenchmarks(argc, argv, true);
}
