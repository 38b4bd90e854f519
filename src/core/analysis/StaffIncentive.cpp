#include "core/analysis/StaffIncentive.h"

#include "core/db/Dm.h"

namespace velmira {

QStringList StaffIncentive::StaffNames(Dm&)
{
    return {};
}

}  // namespace velmira
