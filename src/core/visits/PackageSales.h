#pragma once

#include "core/visits/Package.h"
#include "core/visits/VisitResult.h"

namespace velmira {

class Dm;
struct ClinicStyle;

// Selling and correcting prepaid packages. Each operation runs in one
// transaction: the Registry row and the customer's totals change together.
class PackageSales {
public:
    // The two payment kinds a package is paid with.
    static bool IsPackageKind(const QString& kind);

    // A package taken from the catalogue: the full course price, paid in
    // full, every use of the course left, the staff incentive as the
    // treatment's rate of the price (unrounded), paid in cash. Registration
    // stamps and staff stay as they were in package.
    static Package TakeTreatment(Package package, const ClinicStyle& treatment);

    // Registers package for the customer (its gono and no are replaced).
    // package.gDate is the registration day ("YYYY-MM-DD"); its time is now.
    // What is still owed is the price less what was paid; the customer's
    // turnover grows by the price and their outstanding balance by what is
    // owed, and a day later than their last visit counts as a visit.
    // Counts and amounts are taken as typed (zero uses, overpaying).
    static VisitResult RegisterPackage(Dm& dm, qint64 customerNo, Package package, qint64* registryNo = nullptr);

    // Saves a correction of the customer's package registryNo. Treatment,
    // name and price stay as registered; date, counts, amount paid, payment
    // kind and staff come from edited. The customer's outstanding balance
    // moves by the change of what is owed on the package, so a later delete
    // of the package takes away exactly what is still counted.
    static VisitResult EditPackage(Dm& dm, qint64 customerNo, qint64 registryNo, const Package& edited);
};

}  // namespace velmira
