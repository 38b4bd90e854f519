#pragma once

#include <QStringList>

namespace velmira {

class Dm;

// The staff choice of the incentive list.
class StaffIncentive {
public:
    // The names of every staff member in table order, for the drop-down list.
    static QStringList StaffNames(Dm& dm);
};

}  // namespace velmira
