#include "core/staff/BasicSettings.h"

namespace velmira {

std::optional<QTime> BasicSettings::ParseClockText(const QString&)
{
    return std::nullopt;
}
QString BasicSettings::ClockText(const QTime&)
{
    return {};
}
BasicTimes BasicSettings::Load(Dm&)
{
    return {};
}
BasicTexts BasicSettings::LoadTexts(Dm&)
{
    return {};
}
std::optional<BasicProblem> BasicSettings::Check(const BasicTexts&)
{
    return std::nullopt;
}
void BasicSettings::Save(Dm&, const BasicTexts&) {}

}  // namespace velmira
