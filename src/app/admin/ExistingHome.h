#pragma once

#include "core/db/Database.h"

#include <QString>

namespace velmira {

// Opens a home that already has its database. Every command but "init"
// goes through here, so a mistyped --home fails (AppError naming the folder
// and the database looked for) instead of becoming a new, empty home:
// nothing is created when it is not a home.
OpenedDatabase OpenExistingHome(const QString& home);

}  // namespace velmira
