#include "core/staff/InoutChk.h"

namespace velmira {

std::optional<InoutChk> InoutChk::Newest(Dm&, int)
{
    return std::nullopt;
}
std::optional<InoutChk> InoutChk::Load(Dm&, qint64)
{
    return std::nullopt;
}
std::vector<InoutChk> InoutChk::OfMember(Dm&, int)
{
    return {};
}
qint64 InoutChk::Insert(Dm&, const InoutChk&)
{
    return 0;
}
void InoutChk::Update(Dm&, const InoutChk&) {}

}  // namespace velmira
