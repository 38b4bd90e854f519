#pragma once

#include "core/customers/LunarCalendar.h"

#include <QString>

#include <optional>

namespace velmira {

// This year's solar date of a birthday or anniversary, kept as the date as
// entered ("YYYY-MM-DD") with its calendar mark: "양" (solar) keeps the
// month and day, "음" (lunar) converts this year's lunar month and day, or
// last year's when this year's falls into next January or February.
//
// Nothing when the date is not a full date (IsDateText) or the mark is
// neither. Throws AppError when a lunar date cannot be converted (day 31, a
// year outside the converter's range, no such lunar month).
std::optional<QString> ThisYearSolarDate(const QString& date, const QString& mark, int year, LunarCalendar& calendar);

}  // namespace velmira
