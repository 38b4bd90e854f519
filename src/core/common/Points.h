#pragma once

#include "core/common/Won.h"

#include <QString>
#include <QVariant>

#include <compare>

namespace velmira {

// Bonus points and staff incentives: a percentage of an amount, kept
// unrounded the way the rules store them (12,345 won at 3 % is 370.35).
// The Float columns that hold them (BonusPoint, BonusJanPay, DamdangPay)
// are read and written only through FromStored/ToStored. Shown like money
// (",0;-,0", rounded for display only).
class Points {
public:
    constexpr Points() = default;
    constexpr explicit Points(double value) : m_value(value) {}
    constexpr double Value() const { return m_value; }

    // amount × percent / 100, not rounded. Rates are plain percentages
    // (the shop settings keep them as Float: 10, 5, 2.5).
    static Points PercentOf(Won amount, double percent);

    // NULL is 0; throws AppError for a value that is not a finite number.
    static Points FromStored(const QVariant& stored);
    QVariant ToStored() const { return m_value; }

    QString Text() const;
    // Half away from zero, where points turn into money.
    Won Rounded() const;

    constexpr Points operator-() const { return Points(-m_value); }
    constexpr Points operator+(Points other) const { return Points(m_value + other.m_value); }
    constexpr Points operator-(Points other) const { return Points(m_value - other.m_value); }
    constexpr Points& operator+=(Points other)
    {
        m_value += other.m_value;
        return *this;
    }
    constexpr Points& operator-=(Points other)
    {
        m_value -= other.m_value;
        return *this;
    }
    constexpr auto operator<=>(const Points&) const = default;

private:
    double m_value = 0;
};

}  // namespace velmira
