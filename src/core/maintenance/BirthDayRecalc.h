#pragma once

#include "core/db/Dm.h"

#include <functional>

namespace velmira {

struct BirthDayRecalcResult {
    int customers = 0;  // rows walked
    int updated = 0;    // rows given this year's birthday, anniversary or age
    int skipped = 0;    // rows left as they were because a date could not be converted
};

// Position (1..total) and total; called with 0 first and total last, and
// often enough in between to move a gauge.
using BirthDayRecalcProgress = std::function<void(int position, int total)>;

// "금년 생일/기념 정리": for every customer, this year's solar date of the
// birthday (ybirthDay) and of the anniversary (yMarryday) from the dates as
// entered and their solar/lunar marks, and the age (Nai, counted from 1 at
// birth) of customers with a lunar birthday. This year comes from Clock.
//
// A customer whose date cannot be converted is left unchanged and counted as
// skipped; the walk goes on. Everything is written in one transaction, so a
// failure of the database leaves no customer half done (and throws AppError).
BirthDayRecalcResult RecalcBirthDays(Dm& dm, const BirthDayRecalcProgress& progress = {});

}  // namespace velmira
