// Backup and restore of the large shop. The backup is set against "zip -r"
// of the same data folder, timed in the same run (the goal: within 1.5x);
// the restore of that archive is timed on a copy of the shop (the goal:
// under 5 s median).

#include "BenchMain.h"
#include "ShopGenerator.h"

#include "core/common/HomeFolders.h"
#include "core/db/Database.h"
#include "core/maintenance/ArchiveWriter.h"
#include "core/maintenance/DataRestore.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// A copy of the generated shop that the restore may overwrite.
QString ShopCopy(QTemporaryDir& dir)
{
    const QString home = dir.filePath(u"shop"_s);
    QProcess cp;
    cp.start(u"cp"_s, {u"-a"_s, bench::BigShopHome(), home});
    cp.waitForFinished(-1);
    return home;
}

double Seconds(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

void BM_BackupAgainstZip(benchmark::State& state)
{
    QTemporaryDir dir;
    OpenedDatabase db = OpenHomeDatabase(ShopCopy(dir));
    const DataFolders folders = DataFolders::OfHome();
    const QString archive = dir.filePath(u"backup.zip"_s);
    const QString zipped = dir.filePath(u"zip-r.zip"_s);
    double backupTotal = 0;
    double zipTotal = 0;
    for (auto _ : state) {
        QFile::remove(archive);
        QElapsedTimer t;
        t.start();
        ArchiveWriter::Write(folders, archive);
        const double backup = Seconds(t);

        QFile::remove(zipped);
        t.restart();
        QProcess zip;
        zip.setWorkingDirectory(folders.dataDir);
        zip.start(u"zip"_s, {u"-r"_s, u"-q"_s, zipped, u"."_s});
        zip.waitForFinished(-1);
        const double zipSeconds = Seconds(t);
        if (zip.exitCode() != 0)
            state.SkipWithError("zip -r failed (Debian package zip)");

        state.SetIterationTime(backup);
        backupTotal += backup;
        zipTotal += zipSeconds;
    }
    state.counters["zip_r_s"] = zipTotal / double(state.iterations());
    state.counters["ratio"] = backupTotal / zipTotal;
    state.counters["archive_MB"] = double(QFile(archive).size()) / 1e6;
    state.counters["zip_r_MB"] = double(QFile(zipped).size()) / 1e6;
}
BENCHMARK(BM_BackupAgainstZip)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Unpack, check and swap in, then reopen as at start-up. The safety archive
// written before it is a backup like the one above and reported apart.
void BM_Restore(benchmark::State& state)
{
    QTemporaryDir dir;
    OpenedDatabase db = OpenHomeDatabase(ShopCopy(dir));
    const DataFolders folders = DataFolders::OfHome();
    const QString archive = dir.filePath(u"backup.zip"_s);
    ArchiveWriter::Write(folders, archive);
    double safetyTotal = 0;
    for (auto _ : state) {
        DataRestore restore(folders);
        QElapsedTimer t;
        t.start();
        restore.Prepare(archive);
        const double prepare = Seconds(t);
        t.restart();
        QFile::remove(dir.filePath(u"safety.zip"_s));
        restore.WriteSafetyArchive(dir.filePath(u"safety.zip"_s));
        safetyTotal += Seconds(t);
        t.restart();
        if (restore.Apply(*db.dm) != DataRestore::Outcome::Restored)
            state.SkipWithError("restore did not open");
        state.SetIterationTime(prepare + Seconds(t));
    }
    state.counters["safety_archive_s"] = safetyTotal / double(state.iterations());
}
BENCHMARK(BM_Restore)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    return velmira::bench::RunBenchmarks(argc, argv);
}
