#include "core/staff/WorkRules.h"

#include <algorithm>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

const QString kMomentFormat = u"yyyy-MM-dd hh:mm:ss"_s;

// A settings time on a given date. Seconds are dropped: the settings are
// whole minutes, and the end minute's own seconds count as on time.
QDateTime At(const QDate& day, const QTime& time)
{
    return QDateTime(day, QTime(time.hour(), time.minute()));
}

// Both moments are wall-clock readings as the rows store them, so they are
// compared as such: a daylight-saving jump is not an hour worked.
qint64 SecondsBetween(const QDateTime& from, const QDateTime& to)
{
    return from.date().daysTo(to.date()) * 86400 + from.time().secsTo(to.time());
}

}  // namespace

DayType WorkRules::DayTypeOf(const QDate& day)
{
    switch (day.dayOfWeek()) {
        case Qt::Saturday:
            return DayType::Half;
        case Qt::Sunday:
            return DayType::None;
        default:
            return day.isValid() ? DayType::Full : DayType::None;
    }
}

QTime WorkRules::StartOf(DayType type, const BasicTimes& basic)
{
    switch (type) {
        case DayType::Full:
            return basic.fullTimeIn;
        case DayType::Half:
            return basic.halfTimeIn;
        case DayType::None:
            break;
    }
    return {};
}

QTime WorkRules::EndOf(DayType type, const BasicTimes& basic)
{
    switch (type) {
        case DayType::Full:
            return basic.fullTimeOut;
        case DayType::Half:
            return basic.halfTimeOut;
        case DayType::None:
            break;
    }
    return {};
}

qint64 WorkRules::WholeMinutes(const QDateTime& from, const QDateTime& to)
{
    return SecondsBetween(from, to) / 60;
}

QString WorkRules::MomentText(const QDateTime& moment)
{
    return moment.toString(kMomentFormat);
}

QDateTime WorkRules::ParseMomentText(const QString& text)
{
    const QString t = text.trimmed();
    QDateTime moment = QDateTime::fromString(t, kMomentFormat);
    if (!moment.isValid())  // rows written by hand or by older programs: no seconds
        moment = QDateTime::fromString(t, u"yyyy-MM-dd hh:mm"_s);
    return moment;
}

QString WorkRules::ClockInStatus(const QDateTime& at, MomentKind kind, const BasicTimes& basic)
{
    const QTime start = StartOf(DayTypeOf(at.date()), basic);
    if (!start.isValid())
        return {};
    // A clock reading of 09:00:00 is already in the start minute; a typed
    // 09:00 stands for the minute itself and is on time.
    const qint64 sinceStart = SecondsBetween(At(at.date(), start), at);
    const bool late = kind == MomentKind::Automatic ? sinceStart >= 0 : sinceStart > 0;
    return late ? Late : OnTime;
}

ClockOutFields WorkRules::ClockOut(const QDate& workDay, const QDateTime& clockIn, const QDateTime& clockOut,
                                   const BasicTimes& basic)
{
    ClockOutFields f;
    f.gOutTime = MomentText(clockOut);
    const qint64 minutes = WholeMinutes(clockIn, clockOut);
    f.workTime = double(minutes);
    f.workhour = double(minutes) / 60.0;

    const DayType type = DayTypeOf(workDay);
    const QTime end = EndOf(type, basic);
    if (!end.isValid())
        return f;
    const QDateTime endMoment = At(workDay, end);
    if (SecondsBetween(endMoment, clockOut) < 0) {
        f.gOutStatus = LeftEarly;
        // A weekday early leave records no overtime as 0; a Saturday one
        // leaves it empty.
        if (type == DayType::Full) {
            f.overTime = 0;
            f.overhour = 0;
        }
        return f;
    }
    f.gOutStatus = OnTime;
    const qint64 over = std::max<qint64>(0, WholeMinutes(endMoment, clockOut));
    f.overTime = double(over);
    f.overhour = double(over) / 60.0;
    return f;
}

}  // namespace velmira
