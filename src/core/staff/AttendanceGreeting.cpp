/*
 * Builds the greeting lines for coming and going through one helper, and works out the countdown
 * from elapsed seconds without keeping a timer of its own.
 */
#include "core/staff/AttendanceGreeting.h"

#include "core/staff/WorkRules.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

AttendanceGreeting Make(const QString& name, const QDateTime& at, const QString& line3)
{
    return {name + u" 님"_s, at.date().toString(u"yyyy-MM-dd"_s) + u"  "_s + WorkRules::MomentText(at), line3};
}

}  // namespace

AttendanceGreeting AttendanceGreeting::ForCheckIn(const QString& name, const QDateTime& at)
{
    return Make(name, at, u"즐거운 하루 보내세요"_s);
}

AttendanceGreeting AttendanceGreeting::ForCheckOut(const QString& name, const QDateTime& at)
{
    return Make(name, at, u"안녕히 가십시요"_s);
}

QString AttendanceGreeting::CountdownLine(qint64 elapsedSeconds)
{
    return QString::number(Seconds - elapsedSeconds) + u"초후에 자동으로 사라집니다."_s;
}

bool AttendanceGreeting::IsOver(qint64 elapsedSeconds)
{
    // Elapsed 0, 1 and 2 show 3, 2 and 1; at 3 the box is over, so 0 need not appear.
    return elapsedSeconds > Seconds - 1;
}

}  // namespace velmira
