/*
 * Generates a past of clock-ins and clock-outs, walking from the oldest day up to yesterday and
 * through the staff list within each day. The shop's hours are saved and read back first, because
 * WorkRules derives the planned times and the status of each row from the loaded BasicTimes. All
 * chance comes from the caller's GenRandom, so adding or reordering a draw here also changes
 * whatever is drawn from it afterwards.
 */
#include "AttendanceGen.h"

#include "core/common/DateText.h"
#include "core/staff/BasicSettings.h"
#include "core/staff/InoutChk.h"
#include "core/staff/WorkRules.h"

namespace velmira::bench {

using namespace Qt::StringLiterals;

void GenerateAttendance(Dm& dm, GenRandom& g, const QStringList& staff, const QDate& today, int days)
{
    BasicSettings::Save(dm, {u"09:30"_s, u"20:00"_s, u"10:00"_s, u"18:00"_s});
    const BasicTimes basic = BasicSettings::Load(dm);
    for (int d = days; d >= 1; --d) {
        const QDate day = today.addDays(-d);
        if (day.dayOfWeek() == Qt::Monday)
            continue;  // closed on Mondays
        const DayType type = WorkRules::DayTypeOf(day);
        // Sundays have no rule; the shop keeps short hours then.
        const QTime start = type == DayType::None ? QTime(11, 0) : WorkRules::StartOf(type, basic);
        const QTime end = type == DayType::None ? QTime(17, 0) : WorkRules::EndOf(type, basic);
        for (int s = 0; s < staff.size(); ++s) {
            const QDateTime in(day, start.addSecs(g.Int(-25 * 60, 10 * 60)));
            // Now and then a late night past midnight; now and then an early leave.
            const int late = g.Chance(0.01) ? g.Int(240, 330) : g.Int(-40, 120);
            // late is in minutes and is added to a full date and time, so the date rolls over.
            // With an end of 20:00, a draw of 240 to 330 gives midnight to 01:30 of the next day.
            const QDateTime out = QDateTime(day, end).addSecs(late * 60 + g.Int(0, 59));
            InoutChk row;
            row.code = s + 1;
            row.name = staff.at(s);
            row.gdate = day.toString(u"yyyy-MM-dd"_s);
            row.gweek = WeekdayName(day);
            row.gmonth = row.gdate.left(7);
            row.gInTime = WorkRules::MomentText(in);
            row.gInStatus = WorkRules::ClockInStatus(in, MomentKind::Automatic, basic);
            const ClockOutFields f = WorkRules::ClockOut(day, in, out, basic);
            row.gOutTime = f.gOutTime;
            row.workTime = f.workTime;
            row.workhour = f.workhour;
            row.gOutStatus = f.gOutStatus;
            row.overTime = f.overTime;
            row.overhour = f.overhour;
            InoutChk::Insert(dm, row);
        }
    }
}

}  // namespace velmira::bench
