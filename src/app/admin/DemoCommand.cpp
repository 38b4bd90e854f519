// velmira-admin demo: a sample shop in a home without customers, to try the
// program at once.

#include "app/admin/AdminCommand.h"

#include "core/common/AppError.h"
#include "core/db/Database.h"
#include "core/maintenance/DemoShop.h"

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// An AppError from the build leaves before the first output line, so printed counts mean that
// Build returned.
int RunDemo(AdminContext& ctx)
{
    // Arguments are refused before the database is opened, so a mistyped command line changes
    // nothing in the home.
    if (!ctx.args.isEmpty())
        throw AppError(u"사용법: velmira-admin [--home DIR] demo"_s);
    // OpenHomeDatabase is called directly, as init does, so the folder need not hold a database
    // yet. db has to stay in scope while Build works on its Dm.
    const OpenedDatabase db = OpenHomeDatabase(ctx.home);
    const DemoShopSummary made = DemoShop::Build(*db.dm);
    ctx.out << "staff: " << made.staff << "\n"
            << "treatments: " << made.treatments << "\n"
            << "products: " << made.products << "\n"
            << "customers: " << made.customers << "\n"
            << "visits: " << made.visits << "\n"
            << "treatment lines: " << made.treatmentLines << "\n"
            << "product lines: " << made.productLines << "\n"
            << "packages: " << made.packages << "\n"
            << "package uses: " << made.packageUses << "\n"
            << "packages completed: " << made.retiredPackages << "\n"
            << "payments: " << made.payments << "\n"
            << "deposits: " << made.deposits << "\n";
    return 0;
}

const AdminCommandRegistrar demoCommand(
    u"demo"_s, u"demo"_s, u"고객이 없는 자료에 예제 매장(담당자, 크리닉, 상품, 고객 30명과 두 달의 방문)을 만듭니다."_s,
    &RunDemo);

}  // namespace
