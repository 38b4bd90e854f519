/*
 * Builds random but repeatable rows in memory, then times their whole way to a PDF in a temporary
 * folder. Each iteration wraps the rows in a source, prepares a report from it, lays that out and
 * writes the result, each stage taking what the one before produced. The clock is pinned meanwhile
 * and released before the counters are filled in.
 */
#include "BenchMain.h"
// Report speed: a list print of 10,000 rows and 8 columns (names, phones,
// dates, amounts) written to a PDF, from the rows to the closed file:
// measuring the columns, laying out the pages and painting them. Counted as
// rows per second; the aim is 5,000 or more.

#include "core/common/Clock.h"
#include "core/reports/LaidOutReport.h"
#include "core/reports/ListReport.h"
#include "core/reports/ReportLayout.h"
#include "core/reports/ReportListRows.h"
#include "core/reports/ReportPdf.h"

#include <benchmark/benchmark.h>
#include <QFileInfo>
#include <QTemporaryDir>

#include <random>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// The eight values of a row must stay in the order of the field names in BM_ListReportToPdf, since
// the rows carry no names themselves. The fixed seed keeps the content comparable from run to run.
std::vector<QVariantList> MakeRows(int count)
{
    static const QStringList family{u"김"_s, u"이"_s, u"박"_s, u"최"_s, u"정"_s, u"강"_s, u"조"_s, u"윤"_s};
    static const QStringList given{u"민준"_s, u"서연"_s, u"도윤"_s, u"하은"_s, u"지호"_s, u"수아"_s};
    static const QStringList treatments{u"커트"_s, u"염색 (뿌리)"_s, u"셋팅 펌"_s, u"두피 관리 10회"_s,
                                        u"매직 스트레이트"_s};
    std::mt19937 rng(10000);
    std::vector<QVariantList> rows;
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // Offsets run from 0 to 364 and 2024 is a leap year, so the latest date is 2024-12-30.
        const QDate day = QDate(2024, 1, 1).addDays(int(rng() % 365));
        rows.push_back({QString::number(i + 1).rightJustified(5, u'0'),
                        family.at(int(rng() % family.size())) + given.at(int(rng() % given.size())),
                        u"010-%1-%2"_s.arg(rng() % 10000, 4, 10, QChar(u'0')).arg(rng() % 10000, 4, 10, QChar(u'0')),
                        day.toString(u"yyyy-MM-dd"_s), treatments.at(int(rng() % treatments.size())),
                        double(int(rng() % 300) * 1000), double(int(rng() % 5)), u"비고 %1"_s.arg(i % 97)});
    }
    return rows;
}

void BM_ListReportToPdf(benchmark::State& state)
{
    Clock::Fix(QDateTime(QDate(2024, 12, 31), QTime(18, 0)));
    const QStringList fields{u"Gono"_s,       u"Name"_s, u"Handphone"_s, u"GDate"_s,
                             u"ClinicName"_s, u"Pay"_s,  u"Su"_s,        u"Bigo"_s};
    const std::vector<ListColumn> columns{
        {u"고객번호"_s, u"Gono"_s, {}, ReportAlign::Left},       {u"성명"_s, u"Name"_s, {}, ReportAlign::Left},
        {u"이동전화"_s, u"Handphone"_s, {}, ReportAlign::Left},  {u"일자"_s, u"GDate"_s, {}, ReportAlign::Left},
        {u"크리닉명"_s, u"ClinicName"_s, {}, ReportAlign::Left}, {u"금액"_s, u"Pay"_s, u",0;-,0"_s, ReportAlign::Right},
        {u"횟수"_s, u"Su"_s, u"0"_s, ReportAlign::Right},        {u"비고"_s, u"Bigo"_s, {}, ReportAlign::Left}};
    const std::vector<QVariantList> rows = MakeRows(int(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(u"list.pdf"_s);
    qint64 pages = 0;
    for (auto _ : state) {
        // Made afresh for each iteration, and declared before the prepared report so that it
        // outlives it.
        ReportListRows source(fields, rows);
        PreparedReport prepared = ListReport::Build(u"회원 등록 현황"_s, columns, source);
        const LaidOutReport laid = ReportLayout::Run(prepared.definition, *prepared.rows);
        // Further iterations write to the same path, so the size read after the loop is that of
        // the last file.
        ReportPdf::Write(laid, path);
        pages = qint64(laid.pages.size());
    }
    Clock::Fix(std::nullopt);
    // The rate divides the rows handled by the elapsed time: one iteration of 10,000 rows in 2
    // seconds gives 5,000 rows/s.
    state.counters["rows/s"] =
        benchmark::Counter(double(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
    state.counters["pages"] = double(pages);
    state.counters["pdf_kB"] = double(QFileInfo(path).size()) / 1024.0;
}
// Real time is used so that waiting for the disk counts too, not just processor time; it is also
// the time the rate is divided by.
BENCHMARK(BM_ListReportToPdf)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    return velmira::bench::RunBenchmarks(argc, argv, true);
}
