#include "core/visits/ProductLookup.h"

namespace velmira {

using namespace Qt::StringLiterals;

RowSource ProductLookup::Rows()
{
    return RowSource(u"Sangpum"_s);
}
std::optional<Product> ProductLookup::NearestByName(Dm&, const QString&)
{
    return std::nullopt;
}
std::optional<Product> ProductLookup::FindByBarcode(Dm&, const QString&)
{
    return std::nullopt;
}
std::optional<Product> ProductLookup::Load(Dm&, int)
{
    return std::nullopt;
}

}  // namespace velmira
