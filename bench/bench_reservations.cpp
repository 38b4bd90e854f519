// Reservations on a shop of 200,000 bookings over two years (about 270 a
// day): one day's list with its grid filled, as the reservation form runs
// it, and the workspace's alarm check.

#include "BenchMain.h"

#include "core/db/Database.h"
#include "core/reservations/ReservationAlarm.h"
#include "ui/common/RecordGrid.h"
#include "ui/reservations/TFrmYeyak.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QFile>

#include <random>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

constexpr int kReservations = 200000;
const QDate kFirstDay(2025, 1, 1);
constexpr int kDays = 730;

// A home of its own with only the bookings, made once and kept under
// $VELMIRA_BENCH_DIR (default /tmp/velmira-bench).
QString ReservationHome()
{
    QString root = qEnvironmentVariable("VELMIRA_BENCH_DIR");
    if (root.isEmpty())
        root = u"/tmp/velmira-bench"_s;
    const QString home = root + u"/reservations-%1"_s.arg(kReservations);
    const QString marker = home + u"/generated.ok"_s;
    if (QFile::exists(marker))
        return home;
    QDir(home).removeRecursively();
    {
        OpenedDatabase db = OpenHomeDatabase(home);
        std::mt19937 rng(20261215);
        std::uniform_int_distribution<int> day(0, kDays - 1), hour(9, 20), quarter(0, 3);
        const QStringList names{u"김하나"_s, u"이두리"_s, u"박세나"_s, u"최네리"_s, u"정다섯"_s};
        Dm::Transaction t(*db.dm);
        for (int i = 0; i < kReservations; ++i) {
            const QDate d = kFirstDay.addDays(day(rng));
            db.dm->Run(
                u"INSERT INTO \"Yeyak\" (Name, Tel, Handphone, GDate, ClinicName, Damdang, YDate, YTime, YWeek, "
                "Bigo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {names.at(i % names.size()), u"02-555-%1"_s.arg(i % 10000, 4, 10, QChar(u'0')),
                 u"010-1234-%1"_s.arg(i % 10000, 4, 10, QChar(u'0')), d.addDays(-7).toString(u"yyyy-MM-dd"_s),
                 u"두피 케어"_s, u"최원장"_s, d.toString(u"yyyy-MM-dd"_s),
                 u"%1:%2"_s.arg(hour(rng), 2, 10, QChar(u'0')).arg(quarter(rng) * 15, 2, 10, QChar(u'0')), u"월"_s,
                 QString(u""_s)});
        }
        t.Commit();
    }
    QFile f(marker);
    if (f.open(QIODevice::WriteOnly))
        f.write(QByteArray::number(kReservations) + '\n');
    return home;
}

// "찾기" for one day on the open list: the query and the grid's first page.
void BM_FindOneDay(benchmark::State& state)
{
    OpenedDatabase db = OpenHomeDatabase(ReservationHome());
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
    OpenedDatabase db = OpenHomeDatabase(ReservationHome());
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
