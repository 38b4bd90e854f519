#pragma once

#include <QString>

#include <optional>

namespace velmira {

// The age a customer is counted as in the given year, the way Korean ages
// go: 1 in the year of birth, one more at each new year. birthDay is the
// stored "YYYY-MM-DD". Nothing when the year cannot be read or lies after
// the given year.
std::optional<int> AgeInYear(const QString& birthDay, int year);

}  // namespace velmira
