// Attendance reports on a shop with 30 staff and three years of attendance
// (about 28,000 rows): the monthly totals "월간 근무시간 결산" of one month and
// the personal book of one member, each from the query to a closed PDF, as
// the report dialog runs them. The aim is under 100 ms median, warm.

#include "BenchMain.h"
#include "ShopGenerator.h"

#include "core/common/Clock.h"
#include "core/db/Database.h"
#include "core/reports/LaidOutReport.h"
#include "core/reports/ReportLayout.h"
#include "core/reports/ReportPdf.h"
#include "core/staff/TFrmPersonRepInoutChk.h"
#include "core/staff/TFrmSumRepInoutChk.h"

#include <benchmark/benchmark.h>
#include <QTemporaryDir>

#include <random>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// The generator's "today"; the attendance runs three years up to it.
const QDate kToday(2026, 12, 15);
constexpr int kMonths = 36;

QString AttendanceShop()
{
    bench::ShopSize size;
    size.customers = 200;
    size.visits = 400;
    size.sales = 100;
    size.packages = 20;
    size.reservations = 100;
    size.cashLines = 100;
    size.heavyCustomers = 0;
    size.staff = 30;
    size.attendanceDays = 3 * 365;
    return bench::GeneratedHome(u"attendance-30"_s, size);
}

qint64 ToPdf(PreparedReport report, const QString& path)
{
    const LaidOutReport laid = ReportLayout::Run(report.definition, *report.rows);
    ReportPdf::Write(laid, path);
    return laid.rows;
}

void BM_MonthlyTotals(benchmark::State& state)
{
    OpenedDatabase db = OpenHomeDatabase(AttendanceShop());
    Clock::Fix(QDateTime(kToday, QTime(18, 0)));
    QTemporaryDir dir;
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> month(1, kMonths - 1);
    qint64 rows = 0;
    for (auto _ : state) {
        const QDate reference = kToday.addMonths(-month(rng));
        rows += ToPdf(TFrmSumRepInoutChk::Build(*db.dm, reference), dir.filePath(u"month.pdf"_s));
    }
    Clock::Fix(std::nullopt);
    state.counters["members"] = double(rows) / double(state.iterations());
}
BENCHMARK(BM_MonthlyTotals)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PersonalBook(benchmark::State& state)
{
    OpenedDatabase db = OpenHomeDatabase(AttendanceShop());
    const QString name = db.dm->Scalar(u"SELECT \"Name\" FROM \"Damdang\" WHERE \"code\" = 7"_s).toString();
    Clock::Fix(QDateTime(kToday, QTime(18, 0)));
    QTemporaryDir dir;
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> month(1, kMonths - 1);
    qint64 rows = 0;
    for (auto _ : state) {
        const QDate reference = kToday.addMonths(-month(rng));
        rows += ToPdf(TFrmPersonRepInoutChk::Build(*db.dm, reference, name), dir.filePath(u"person.pdf"_s));
    }
    Clock::Fix(std::nullopt);
    state.counters["days"] = double(rows) / double(state.iterations());
}
BENCHMARK(BM_PersonalBook)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    return velmira::bench::RunBenchmarks(argc, argv, true);
}
