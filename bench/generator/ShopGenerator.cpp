#include "ShopGenerator.h"

namespace velmira::bench {

void GenerateShop(Dm& dm, const ShopSize& size)
{
    (void)dm;
    (void)size;
}

}  // namespace velmira::bench
