// velmira-gen: fills a home with a generated shop, for benchmarks and demos.
//   velmira-gen --home DIR [--customers N] [--visits N] [--sales N] [--packages N] [--seed N]
//   velmira-gen --bench-shop     (the benchmarks' shop, sized by VELMIRA_BENCH_SCALE)

#include "ShopGenerator.h"

#include "core/common/AppError.h"
#include "core/db/Database.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace velmira;
using namespace Qt::StringLiterals;

// Exits with 0 when done, 1 when an AppError stopped the work and 2 for wrong usage. Messages go
// to stderr, so that with --bench-shop stdout carries just the home's path for a calling script.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    QString home;
    bench::ShopSize size;
    if (args.size() == 2 && args.at(1) == u"--bench-shop"_s) {
        try {
            QTextStream(stdout) << bench::BigShopHome() << "\n";
        } catch (const AppError& e) {
            err << "오류: " << e.message() << "\n";
            return 1;
        }
        return 0;
    }
    // Options come as key and value pairs, hence the step of two. Sizes not named keep the
    // defaults of ShopSize.
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        const QString& key = args.at(i);
        const QString& value = args.at(i + 1);
        if (key == u"--home"_s)
            home = value;
        else if (key == u"--customers"_s)
            size.customers = value.toInt();
        else if (key == u"--visits"_s)
            size.visits = value.toInt();
        else if (key == u"--sales"_s)
            size.sales = value.toInt();
        else if (key == u"--packages"_s)
            size.packages = value.toInt();
        else if (key == u"--seed"_s)
            size.seed = value.toUInt();
        else {
            // Returns before a home is opened, so a mistyped option leaves the database untouched.
            err << "알 수 없는 옵션: " << key << "\n";
            return 2;
        }
    }
    if (home.isEmpty()) {
        err << "usage: velmira-gen --home DIR [--customers N] [--visits N] [--sales N] [--packages N] [--seed N]\n"
               "       velmira-gen --bench-shop\n";
        return 2;
    }
    // Opening and filling share one try block, so an AppError from either is printed and ends in
    // exit code 1.
    try {
        OpenedDatabase db = OpenHomeDatabase(home);
        bench::GenerateShop(*db.dm, size);
    } catch (const AppError& e) {
        err << "오류: " << e.message() << "\n";
        return 1;
    }
    return 0;
}
