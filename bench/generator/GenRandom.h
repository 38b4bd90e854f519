#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <random>

namespace velmira::bench {

// The generator's one source of chance: every draw of a generated shop
// comes from here, so a seed gives the same shop every time.
class GenRandom {
public:
    explicit GenRandom(unsigned seed) : m_rng(seed) {}
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(m_rng); }
    const QString& Pick(const QStringList& list) { return list.at(Int(0, int(list.size()) - 1)); }
    QDate Date(const QDate& from, const QDate& to)
    {
        return from.addDays(Int(0, int(std::max<qint64>(0, from.daysTo(to)))));
    }
    QString Phone()
    {
        return QStringLiteral("010-%1-%2").arg(Int(2000, 9999)).arg(Int(1000, 9999), 4, 10, QLatin1Char('0'));
    }

private:
    std::mt19937 m_rng;
};

}  // namespace velmira::bench
