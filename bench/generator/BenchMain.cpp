/*
 * Runs the registered benchmarks inside a Qt application that outlives them and turns the outcome
 * into an exit code.
 */
#include "BenchMain.h"

#include "core/common/AppError.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <memory>

namespace velmira::bench {

int RunBenchmarks(int argc, char** argv, bool widgets)
{
    std::unique_ptr<QCoreApplication> app;
    if (widgets) {
        // The platform is picked while QApplication is constructed, so the variable must be set
        // before that.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Removes the flags it knows from argv; what remains is reported as unrecognized.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const AppError& e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace velmira::bench
