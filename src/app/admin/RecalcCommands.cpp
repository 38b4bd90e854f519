// velmira-admin recalc-dates: this year's birthdays and anniversaries, for a
// job scheduled on the first day of the year.

#include "app/admin/AdminCommand.h"
#include "app/admin/ExistingHome.h"

#include "core/common/AppError.h"
#include "core/maintenance/BirthDayRecalc.h"

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

int RunRecalcDates(AdminContext& ctx)
{
    if (!ctx.args.isEmpty())
        throw AppError(u"사용법: velmira-admin [--home DIR] recalc-dates"_s);
    // A scheduled job pointed at a wrong folder must fail, not make a new
    // empty home there.
    const OpenedDatabase db = OpenExistingHome(ctx.home);
    const BirthDayRecalcResult r = RecalcBirthDays(*db.dm);
    ctx.out << "customers: " << r.customers << "\n"
            << "updated: " << r.updated << "\n"
            << "skipped: " << r.skipped << "\n";
    return 0;
}

const AdminCommandRegistrar recalcDatesCommand(
    u"recalc-dates"_s, u"recalc-dates"_s,
    u"모든 고객의 금년 생일·기념일(양력)과 음력 생일 고객의 나이를 다시 계산합니다."_s, &RunRecalcDates);

}  // namespace
