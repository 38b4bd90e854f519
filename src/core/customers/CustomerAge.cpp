/*
 * Counts the age from the years alone: born in 1990 gives 35 in 2024.
 */
#include "core/customers/CustomerAge.h"

namespace velmira {

std::optional<int> AgeInYear(const QString& birthDay, int year)
{
    bool ok = false;
    const int born = birthDay.left(4).trimmed().toInt(&ok);
    // The size test rejects short years such as "90".
    if (!ok || birthDay.left(4).trimmed().size() != 4 || born > year)
        return std::nullopt;
    return year - born + 1;
}

}  // namespace velmira
