#include "core/staff/WorkRules.h"

namespace velmira {

DayType WorkRules::DayTypeOf(const QDate&)
{
    return DayType::None;
}
QTime WorkRules::StartOf(DayType, const BasicTimes&)
{
    return {};
}
QTime WorkRules::EndOf(DayType, const BasicTimes&)
{
    return {};
}
qint64 WorkRules::WholeMinutes(const QDateTime&, const QDateTime&)
{
    return 0;
}
QString WorkRules::MomentText(const QDateTime&)
{
    return {};
}
QDateTime WorkRules::ParseMomentText(const QString&)
{
    return {};
}
QString WorkRules::ClockInStatus(const QDateTime&, MomentKind, const BasicTimes&)
{
    return {};
}
ClockOutFields WorkRules::ClockOut(const QDate&, const QDateTime&, const QDateTime&, const BasicTimes&)
{
    return {};
}

}  // namespace velmira
