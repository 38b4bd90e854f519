#include "core/visits/PackageRetirement.h"

namespace velmira {

int PackageRetirement::RetireUsedPackages(Dm&)
{
    return 0;
}

}  // namespace velmira
