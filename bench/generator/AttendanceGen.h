#pragma once

#include "GenRandom.h"

#include "core/db/Dm.h"

#include <QDate>
#include <QStringList>

namespace velmira::bench {

// Fills Basic with the shop's hours and writes one attendance row per staff
// member (codes 1..n, names as given) and working day for the days before
// today, each judged by the working-hours rules as a clock-in and clock-out
// on the screen would be. Everyone ends clocked out. Runs inside the
// caller's transaction.
void GenerateAttendance(Dm& dm, GenRandom& g, const QStringList& staff, const QDate& today, int days);

}  // namespace velmira::bench
