#pragma once

#include "core/db/Dm.h"
#include "core/db/TableCreator.h"

#include <memory>

namespace velmira {

// The start-up work on the data: the home's folders and alias, the tables
// and their indexes, the schema upgrade, and the data module with every
// table open. Throws AppError with a message naming the path and cause.
struct OpenedDatabase {
    std::unique_ptr<Dm> dm;
    CreatedNow created;
};

OpenedDatabase OpenHomeDatabase(const QString& home);

// The same work on a data module whose file was replaced underneath it
// (a restore): connects again, ensures tables, indexes and upgrade, and
// opens every table. The home must already be current.
void ReopenHomeDatabase(Dm& dm);

}  // namespace velmira
