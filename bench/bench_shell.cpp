// From process start to the login form shown, on a shop of 100,000 customers.
// Runs the real velmira (offscreen) with --exit-at-login and times the moment
// it reports the login form.

#include "BenchMain.h"
#include "ShopGenerator.h"

#include "core/common/AppError.h"
#include "core/db/Database.h"
#include "core/shell/OperatorAccounts.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

struct Shop {
    QString home;
    int customers = 0;

    Shop() : home(bench::BigShopHome())
    {
        OpenedDatabase db = OpenHomeDatabase(home);
        // The first start's master operator is not part of a usual start.
        OperatorAccounts::EnsureMaster(*db.dm, u"0000"_s);
        customers = db.dm->Scalar(u"SELECT COUNT(*) FROM \"Gomast\""_s).toInt();
    }
};

Shop& TheShop()
{
    static Shop shop;
    return shop;
}

void BM_StartToLogin(benchmark::State& state)
{
    const QString home = TheShop().home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        p.start(QString::fromUtf8(VELMIRA_APP_PATH), {u"--home"_s, home, u"--exit-at-login"_s});
        QByteArray out;
        while (!out.contains("login-shown") && p.waitForReadyRead(30000))
            out += p.readAllStandardOutput();
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        p.waitForFinished(30000);
        if (!out.contains("login-shown")) {
            state.SkipWithError("velmira did not show its login form");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["customers"] = TheShop().customers;
}
BENCHMARK(BM_StartToLogin)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(15);

}  // namespace

int main(int argc, char** argv)
{
    return velmira::bench::RunBenchmarks(argc, argv);
}
