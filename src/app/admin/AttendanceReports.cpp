// velmira-admin report attendance-day | attendance-person | attendance-month:
// the attendance books and the monthly totals of a reference date.

#include "app/admin/AdminReport.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/staff/TFrmDailyRepInoutChk.h"
#include "core/staff/TFrmPersonRepInoutChk.h"
#include "core/staff/TFrmSumRepInoutChk.h"

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// The reference date defaults as the dialog opens: today.
QDate Reference(const ReportOptions& options)
{
    // Clock::Today() is the fallback for a missing --date only. A malformed or impossible date is
    // refused while RunReport parses the options, so it is never replaced by today.
    return options.date.value_or(Clock::Today());
}

PreparedReport BuildDay(Dm& dm, const ReportOptions& options)
{
    return TFrmDailyRepInoutChk::Build(dm, Reference(options));
}

PreparedReport BuildPerson(Dm& dm, const ReportOptions& options)
{
    // A name of spaces counts as missing, and the refusal comes before Build is called. The
    // trimming serves this test only: Build gets the text as typed, and the dereference there
    // relies on this check.
    if (!options.staff || options.staff->trimmed().isEmpty())
        throw AppError(u"디자인너 성명을 정확히 입력하세요 (--staff NAME)"_s);
    return TFrmPersonRepInoutChk::Build(dm, Reference(options), *options.staff);
}

PreparedReport BuildMonth(Dm& dm, const ReportOptions& options)
{
    return TFrmSumRepInoutChk::Build(dm, Reference(options));
}

// The mask is what RunReport tests each flag against, so --staff given to attendance-day ends as a
// usage error and BuildDay is not called.
const AdminReportRegistrar day(u"attendance-day"_s, ReportOptions::Date, u"당일 출퇴근 기록부 (기준일, 기본은 오늘)"_s,
                               &BuildDay);
const AdminReportRegistrar person(u"attendance-person"_s, ReportOptions::Date | ReportOptions::Staff,
                                  u"개인 출퇴근 기록부 (기준일의 달, --staff 성명)"_s, &BuildPerson);
const AdminReportRegistrar month(u"attendance-month"_s, ReportOptions::Date, u"월간 근무시간 결산 (기준일의 달)"_s,
                                 &BuildMonth);

}  // namespace
