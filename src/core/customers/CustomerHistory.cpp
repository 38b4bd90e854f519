/*
 * Builds the row sources of the four history grids through one helper, which keeps a single
 * customer number and attaches one of three fixed orders. No Dm is passed in, so reading is left
 * to whoever receives the RowSource.
 */
#include "core/customers/CustomerHistory.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

const RowOrder kByCustomer{"customer", {{"Gono"}}};
// The true flag turns a column newest first; Gono, the column every source filters on, leads each
// order.
const RowOrder kNewestVisitFirst{"customer, newest first", {{"Gono"}, {"GDate", true}, {"GTime", true}}};
const RowOrder kNewestFirst{"customer, newest first", {{"Gono"}, {"GDate", true}}};

RowSource OfCustomer(const QString& table, const QString& gono, const RowOrder& order)
{
    return RowSource(table).Where(u"Gono"_s, gono).OrderBy(order);
}

}  // namespace

RowSource CustomerHistory::Packages(const QString& gono)
{
    return OfCustomer(u"Registry"_s, gono, kByCustomer);
}

RowSource CustomerHistory::Visits(const QString& gono)
{
    return OfCustomer(u"Clinic"_s, gono, kNewestVisitFirst);
}

RowSource CustomerHistory::Sales(const QString& gono)
{
    return OfCustomer(u"Sales"_s, gono, kNewestFirst);
}

RowSource CustomerHistory::UsedPackages(const QString& gono)
{
    return OfCustomer(u"UsedRegistry"_s, gono, kNewestFirst);
}

}  // namespace velmira
