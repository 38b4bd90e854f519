#include "core/staff/AttendanceGreeting.h"

namespace velmira {

AttendanceGreeting AttendanceGreeting::ForCheckIn(const QString&, const QDateTime&)
{
    return {};
}
AttendanceGreeting AttendanceGreeting::ForCheckOut(const QString&, const QDateTime&)
{
    return {};
}
QString AttendanceGreeting::CountdownLine(qint64)
{
    return {};
}
bool AttendanceGreeting::IsOver(qint64 elapsedSeconds)
{
    return elapsedSeconds > 2;
}

}  // namespace velmira
