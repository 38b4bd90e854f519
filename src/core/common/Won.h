#pragma once

#include <QString>
#include <QVariant>

#include <compare>
#include <optional>

namespace velmira {

// An amount of money: whole won in a 64-bit integer. Every amount a rule
// adds, subtracts or compares is a Won; the stored columns are Float
// fields, and FromStored/ToStored are the one conversion between the two.
// A fraction of a won only arises from a percentage; that is Points.
class Won {
public:
    // The largest amount a Float column holds exactly (2^53 won).
    static constexpr qint64 MaxStored = qint64(1) << 53;

    constexpr Won() = default;
    constexpr explicit Won(qint64 won) : m_won(won) {}
    constexpr qint64 Value() const { return m_won; }

    // A stored column value: NULL is 0; a stored fraction rounds half away
    // from zero. Throws AppError for a value that is not a number or is
    // beyond MaxStored, so damaged data is never shown as a plausible sum.
    static Won FromStored(const QVariant& stored);
    // The value to bind for a Float column; throws AppError beyond MaxStored.
    QVariant ToStored() const;

    // ",0;-,0": "1,234,567", "-5,000", "0".
    QString Text() const;
    // An amount as typed: digits with "," anywhere and one leading "-",
    // blanks around it ignored; an empty text is 0. Anything else (a
    // decimal point, letters, a second sign, beyond MaxStored) is nullopt.
    static std::optional<Won> Parse(const QString& typed);

    constexpr Won operator-() const { return Won(-m_won); }
    constexpr Won operator+(Won other) const { return Won(m_won + other.m_won); }
    constexpr Won operator-(Won other) const { return Won(m_won - other.m_won); }
    constexpr Won operator*(qint64 count) const { return Won(m_won * count); }
    constexpr Won& operator+=(Won other)
    {
        m_won += other.m_won;
        return *this;
    }
    constexpr Won& operator-=(Won other)
    {
        m_won -= other.m_won;
        return *this;
    }
    constexpr auto operator<=>(const Won&) const = default;

private:
    qint64 m_won = 0;
};

}  // namespace velmira
