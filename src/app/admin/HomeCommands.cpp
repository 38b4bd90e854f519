// velmira-admin init / check: create a home, and inspect one.

#include "app/admin/AdminCommand.h"
#include "app/admin/ExistingHome.h"

#include "core/common/HomeFolders.h"
#include "core/db/CustomerCounter.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/db/SqlDialect.h"
#include "core/maintenance/CustomerTotalsCheck.h"

#include <QDir>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

int RunInit(AdminContext& ctx)
{
    // Unlike check, this opens without asking for an existing database. The folder calls below
    // take no home argument, so they come after the open.
    const OpenedDatabase db = OpenHomeDatabase(ctx.home);
    ctx.out << "home:     " << QDir::toNativeSeparators(HomeFolders::ProgramDir()) << "\n"
            << "data:     " << QDir::toNativeSeparators(HomeFolders::DataDir()) << "\n"
            << "images:   " << QDir::toNativeSeparators(HomeFolders::ImagesDir()) << "\n"
            << "database: " << QDir::toNativeSeparators(HomeFolders::DatabasePath()) << "\n"
            << "tables:   " << Schema::Tables().size() << "\n";
    return 0;
}

int RunCheck(AdminContext& ctx)
{
    // Checking never creates anything: the home must already be there.
    const OpenedDatabase db = OpenExistingHome(ctx.home);
    QSqlQuery q = db.dm->Run(SqlDialect::IntegrityCheck());
    QStringList problems;
    while (q.next())
        problems << q.value(0).toString();
    // Ends the select before the recount below, which may write to the same database.
    q.finish();
    // Only a single row reading "ok" passes. Several rows, or none at all, count as a failed
    // check.
    const bool ok = problems == QStringList{u"ok"_s};
    ctx.out << "integrity: " << (ok ? u"ok"_s : problems.join(u"; "_s)) << "\n";
    // The customer count the triggers keep is counted again and mended when
    // another program got it wrong (or removed it).
    if (ok) {
        // An empty result means there is nothing to report. Otherwise kept is the count found
        // before mending, and a negative one is printed as absent. The new figure is then read
        // back through Count.
        if (const std::optional<qint64> kept = CustomerCounter::Recount(db.dm->Db())) {
            const qint64 actual = CustomerCounter::Count(*db.dm).value_or(0);
            ctx.out << "고객 수를 바로잡았습니다: " << (*kept < 0 ? u"없음"_s : QString::number(*kept)) << " → "
                    << actual << "\n";
        }
    }
    // Every customer's running totals against what their rows imply.
    int totalsWrong = 0;
    // Totals are compared only in a database that passed the integrity check. Otherwise
    // totalsWrong stays 0 and the exit code comes from the integrity failure alone.
    if (ok) {
        CustomerTotalsCheck check;
        // Limits the findings asked for to 20 so the listing stays short; the exit code depends on
        // r.mismatches, not on the length of that list.
        check.maxFindings = 20;
        const CustomerTotalsCheck::Result r = check.Run(*db.dm);
        totalsWrong = r.mismatches;
        ctx.out << "customer totals: " << (r.mismatches == 0 ? u"ok"_s : u"%1 mismatches"_s.arg(r.mismatches)) << " ("
                << r.customers << " customers)\n";
        for (const CustomerTotalsFinding& f : r.findings)
            ctx.out << "  " << f.gono << "\t" << f.field << "\t" << f.stored << " → " << f.expected << "\n";
    }
    // Row counts are printed even after a failed check, so the output still shows what each table
    // holds. A table name cannot be a bound parameter, so it is quoted into the statement.
    for (const TableDef& t : Schema::Tables()) {
        const QVariant n = db.dm->Scalar(u"SELECT count(*) FROM %1"_s.arg(Schema::Quote(t.Name())));
        ctx.out << t.Name() << "\t" << n.toLongLong() << "\n";
    }
    ctx.out << "tables: " << Schema::Tables().size() << "\n";
    // The verdict comes last and goes to err, leaving the figures on out. Either failure exits
    // with 1, so a scheduled job can tell it from success.
    if (!ok) {
        ctx.err << "데이터베이스 무결성 검사에서 문제가 발견되었습니다: "
                << QDir::toNativeSeparators(HomeFolders::DatabasePath()) << "\n";
        return 1;
    }
    if (totalsWrong > 0) {
        ctx.err << "고객 누계가 내역과 맞지 않습니다: " << totalsWrong << "건\n";
        return 1;
    }
    return 0;
}

// init takes no arguments and RunInit does not look at any that are given.
const AdminCommandRegistrar initCommand(u"init"_s, u"init"_s,
                                        u"홈 폴더와 데이터베이스를 만들고(또는 갱신하고) 폴더를 보여줍니다."_s,
                                        &RunInit);
const AdminCommandRegistrar checkCommand(u"check"_s, u"check"_s,
                                         u"무결성 검사와 고객 누계 검사를 하고 테이블마다 행 수를 보여줍니다."_s,
                                         &RunCheck);

}  // namespace
