#pragma once

#include "core/db/RowSource.h"

#include <QString>

namespace velmira {

// A customer's history as the workspace grids show it (every shown field of
// each table, the customer's rows only), served by the tables' customer
// number indexes without a sort.
class CustomerHistory {
public:
    static RowSource Packages(const QString& gono);      // Registry, in order of entry
    static RowSource Visits(const QString& gono);        // Clinic, newest date and time first
    static RowSource Sales(const QString& gono);         // newest date first
    static RowSource UsedPackages(const QString& gono);  // UsedRegistry, newest completion first
};

}  // namespace velmira
