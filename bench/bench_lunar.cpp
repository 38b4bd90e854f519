/*
 * Times calendar conversions on dates drawn from fixed random seeds, then a birthday pass over a
 * database the program fills itself. The two conversion benchmarks prepare their date texts before
 * timing starts and feed them in turn to one converter, emptying its cache before each. The
 * birthday pass uses a home in a temporary folder, built on first use and shared by the
 * repetitions, so each starts from the rows the one before left. It runs with the clock pinned and
 * releases it afterwards.
 */
#include "BenchMain.h"
// Lunar calendar speed: one conversion each way, cold (nothing remembered
// from earlier conversions), on random dates 1950–2050; and the yearly
// birthday recalculation over a home of 100,000 customers.

#include "core/common/Clock.h"
#include "core/customers/TSolarLunar.h"
#include "core/db/Database.h"
#include "core/maintenance/BirthDayRecalc.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

#include <memory>
#include <random>
#include <vector>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

QString DateText(int y, int m, int d)
{
    return CalendarDays::DateText(CivilDate{y, m, d});
}

// Draws day numbers rather than year, month and day, so month lengths and leap years need no care;
// both end days can come up.
std::vector<QString> RandomSolarDates(int count)
{
    std::mt19937 rng(1950);
    const qint64 first = CalendarDays::DayNumber(1950, 1, 1);
    const qint64 last = CalendarDays::DayNumber(2050, 12, 31);
    std::uniform_int_distribution<qint64> day(first, last);
    std::vector<QString> dates;
    for (int i = 0; i < count; ++i)
        dates.push_back(CalendarDays::DateText(day(rng)));
    return dates;
}

std::vector<QString> RandomLunarDates(int count)
{
    std::mt19937 rng(2050);
    // A lunar month has 29 or 30 days, so stopping at 29 keeps to days that exist in each month.
    // Dates late in lunar 2050 fall in early 2051 on the solar side.
    std::uniform_int_distribution<int> year(1950, 2050), month(1, 12), day(1, 29);
    std::vector<QString> dates;
    for (int i = 0; i < count; ++i)
        dates.push_back(DateText(year(rng), month(rng), day(rng)));
    return dates;
}

void BM_SolarToLunar(benchmark::State& state)
{
    const std::vector<QString> dates = RandomSolarDates(4096);
    TSolarLunar converter;
    size_t i = 0;
    for (auto _ : state) {
        // Clearing happens inside the timed loop, so its cost is part of the figure. The index
        // wraps after 4096 dates, and a date that came round again could otherwise be answered
        // from the cache.
        converter.Calendar().ClearCache();
        converter.SetSolarDate(dates[i++ % dates.size()]);
        benchmark::DoNotOptimize(converter.LunarDate());
    }
}
BENCHMARK(BM_SolarToLunar)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Setting the lunar date finds the solar day and converts it back, which
// normalises the lunar side; that is the whole cost a caller sees.
void BM_LunarToSolar(benchmark::State& state)
{
    const std::vector<QString> dates = RandomLunarDates(4096);
    TSolarLunar converter;
    size_t i = 0;
    for (auto _ : state) {
        converter.Calendar().ClearCache();
        converter.SetLunarDate(dates[i++ % dates.size()]);
        benchmark::DoNotOptimize(converter.SolarDate());
    }
}
BENCHMARK(BM_LunarToSolar)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// ---------------------------------------------------------------- the yearly run

constexpr int kCustomers = 100000;

struct Shop {
    // Declared before db so that it is destroyed after it: the folder is removed only once db is
    // gone.
    QTemporaryDir dir;
    OpenedDatabase db;
};

// Birthdays from 1940 to 2010, half solar and half lunar, one in ten
// empty; an anniversary for every other customer.
void FillCustomers(Dm& dm)
{
    std::mt19937 rng(20261215);
    std::uniform_int_distribution<int> year(1940, 2010), month(1, 12), day(1, 28), percent(0, 99);
    const QString emptyDate = u"    -  -  "_s;
    // One transaction spans all the inserts; without it each row would be committed by itself.
    Dm::Transaction transaction(dm);
    QSqlQuery insert(dm.Db());
    insert.prepare(
        u"INSERT INTO \"Gomast\" (\"Gono\", \"Name\", \"BirthDay\", \"bEm\", \"Nai\", \"MarryDay\", "
        "\"mEm\", \"Handphone\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s);
    for (int i = 1; i <= kCustomers; ++i) {
        const int y = year(rng);
        const bool hasBirthDay = percent(rng) >= 10;
        const bool hasMarryDay = percent(rng) < 50;
        insert.addBindValue(u"%1"_s.arg(i, 6, 10, QChar(u'0')));
        insert.addBindValue(u"고객%1"_s.arg(i));
        insert.addBindValue(hasBirthDay ? DateText(y, month(rng), day(rng)) : emptyDate);
        insert.addBindValue(i % 2 ? u"양"_s : u"음"_s);
        // Counts the birth year as one, so 1940 gives 87. The value is bound even when the
        // birthday is blank.
        insert.addBindValue(2026 - y + 1);
        // Marriage comes 25 years after birth but not after 2025: 1980 gives 2005, while 2005
        // would give 2030 and is held at 2025.
        insert.addBindValue(hasMarryDay ? DateText(std::min(y + 25, 2025), month(rng), day(rng)) : emptyDate);
        insert.addBindValue(percent(rng) < 50 ? u"양"_s : u"음"_s);
        // The middle part is at most 99 * 97 = 9603, so it fits four digits; a draw of 5 gives
        // 0485. Customer 12345 ends in 2345.
        insert.addBindValue(
            u"010-%1-%2"_s.arg(percent(rng) * 97, 4, 10, QChar(u'0')).arg(i % 10000, 4, 10, QChar(u'0')));
        if (!insert.exec())
            qFatal("insert failed");
    }
    insert.finish();
    transaction.Commit();
}

Shop& TheShop()
{
    static std::unique_ptr<Shop> shop = [] {
        auto s = std::make_unique<Shop>();
        s->db = OpenHomeDatabase(s->dir.path());
        FillCustomers(*s->db.dm);
        return s;
    }();
    return *shop;
}

void BM_RecalcBirthDays(benchmark::State& state)
{
    // Fetched before the loop, so filling the shop stays out of the measured time.
    Shop& shop = TheShop();
    Clock::Fix(QDateTime(QDate(2026, 1, 1), QTime(6, 0)));
    BirthDayRecalcResult result;
    int gaugeMoves = 0;
    for (auto _ : state)
        result = RecalcBirthDays(*shop.db.dm, [&](int, int) { ++gaugeMoves; });
    Clock::Fix(std::nullopt);
    state.counters["customers"] = result.customers;
    state.counters["updated"] = result.updated;
    state.counters["skipped"] = result.skipped;
}
BENCHMARK(BM_RecalcBirthDays)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    return velmira::bench::RunBenchmarks(argc, argv);
}
