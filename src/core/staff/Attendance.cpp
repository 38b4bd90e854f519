#include "core/staff/Attendance.h"

namespace velmira {

AttendanceStep Attendance::CheckIn(Dm&, int)
{
    return {};
}
AttendanceStep Attendance::CheckOut(Dm&, int)
{
    return {};
}
void Attendance::RecordMissingClockOut(Dm&, int, const QDate&, const QString&) {}
void Attendance::RecordMissingClockIn(Dm&, int, const QDate&, const QString&) {}
RowSource Attendance::Rows(int)
{
    return RowSource(QStringLiteral("InoutChk"));
}

}  // namespace velmira
