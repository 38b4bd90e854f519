#pragma once

#include "core/db/Dm.h"

namespace velmira {

// Gives a customer a new number and carries it into every table that
// refers to the customer and into the photo's file name.
class CustomerNumberChange {
public:
    enum class Outcome { Changed, NumberInUse };

    // All statements run in one transaction; the photo is renamed before
    // the commit and put back if the commit fails, so either everything
    // has the new number or nothing does.
    static Outcome Change(Dm& dm, qint64 customerNo, const QString& newGono, const QString& imagesDir);
};

}  // namespace velmira
