#pragma once

#include "core/common/Points.h"
#include "core/common/Won.h"

#include <QString>

namespace velmira {

// What a visit, payment, deposit or package sale leaves for the customer
// workspace, which hands it to the card follow-up. visitPosted stays false
// when the form was closed without writing anything.
struct VisitResult {
    bool visitPosted = false;
    QString visitDay{};   // "MMDD" of the date the rows were written for
    Points visitBonus{};  // change of stored value to show on the card
    Won visitAmount{};    // amount of the transaction
    QString gono{};       // whose transaction it was: the card prints for this customer only
};

}  // namespace velmira
