#pragma once

#include "GenRandom.h"

#include "core/db/Dm.h"

#include <QDate>

namespace velmira::bench {

// The cash book of a generated shop: four-digit account codes ("0001" …)
// whose names fit their income or expense kind, and lines lines up to
// today, spread over at most six years. Lines are entered day by day, some
// of them days late (dated back up to two months), so the book's order is
// not the order of the rows. No2 = No on every line and every balance is
// current. Runs inside the caller's transaction.
void GenerateCashBook(Dm& dm, GenRandom& g, int lines, const QDate& today);

}  // namespace velmira::bench
