// From process start to the login form shown, on a shop of 100,000 customers.
// Runs the real velmira (offscreen) with --exit-at-login and times the moment
// it reports the login form.

#include "ShopGenerator.h"

#include "common/AppError.h"
#include "db/Database.h"
#include "shell/OperatorAccounts.h"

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

constexpr int kCustomers = 100000;

// Tops the generated shop up to the customer count the benchmark needs.
void FillCustomers(Dm& dm, int wanted)
{
    const int have = dm.Scalar(u"SELECT COUNT(*) FROM \"Gomast\""_s).toInt();
    if (have >= wanted)
        return;
    Dm::Transaction t(dm);
    for (int i = have + 1; i <= wanted; ++i) {
        dm.Run(
            u"INSERT INTO \"Gomast\" (\"Gono\", \"Name\", \"Handphone\", \"Sex\", \"FirstDate\", \"LastDate\", "
            "\"Outpay\", \"MiPay\", \"BonusJanPay\", \"Incount\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {u"%1"_s.arg(i, 6, 10, QLatin1Char('0')), u"고객%1"_s.arg(i),
             u"010-%1-%2"_s.arg(i / 10000 % 10000, 4, 10, QLatin1Char('0')).arg(i % 10000, 4, 10, QLatin1Char('0')),
             i % 3 ? u"여"_s : u"남"_s, u"2020-01-01"_s, u"2026-12-01"_s, 150000.0 * (i % 7), 0.0, 1000.0 * (i % 5),
             i % 40});
    }
    t.Commit();
}

struct Shop {
    QTemporaryDir dir;
    QString home;
    int customers = 0;

    Shop() : home(dir.filePath(u"shop"_s))
    {
        OpenedDatabase db = OpenHomeDatabase(home);
        bench::ShopSize size;
        size.customers = kCustomers;
        bench::GenerateShop(*db.dm, size);
        FillCustomers(*db.dm, kCustomers);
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
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        TheShop();
    } catch (const AppError& e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
