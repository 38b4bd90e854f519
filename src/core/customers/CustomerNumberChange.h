#pragma once

#include "core/db/Dm.h"

#include <functional>

namespace velmira {

// Gives a customer a new number and carries it into every table that
// refers to the customer and into the photo's file name.
class CustomerNumberChange {
public:
    enum class Outcome { Changed, NumberInUse };

    // What the operator is told when the number is taken.
    static QString InUseMessage();

    // The new number is trimmed first; one longer than the field is refused
    // with AppError, one that a customer already has gives NumberInUse and
    // changes nothing. All statements run in one transaction, together with
    // alsoInTransaction (the rest of a save that changes the number), which
    // runs first. A file already named like the new photo that belongs to no
    // customer is put out of the way (CustomerPhoto::Discard); one that
    // belongs to a customer is refused. The photo is renamed before the
    // commit and put back if the commit fails, so either everything has the
    // new number or nothing does.
    static Outcome Change(Dm& dm, qint64 customerNo, const QString& newGono, const QString& imagesDir,
                          const std::function<void()>& alsoInTransaction = {});
};

}  // namespace velmira
