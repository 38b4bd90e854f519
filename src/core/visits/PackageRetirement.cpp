/*
 * Moves used-up packages from Registry to UsedRegistry. One query picks the rows, which are read
 * into memory, then copied and deleted one by one, with notices to the customers and tables
 * concerned. Selection, copies and deletes share one transaction, so a package is not committed as
 * both open and completed.
 */
#include "core/visits/PackageRetirement.h"

#include "core/common/Clock.h"
#include "core/db/Dm.h"
#include "core/db/RowStore.h"
#include "core/db/SqlBuilder.h"
#include "core/visits/Package.h"
#include "core/visits/TreatmentLine.h"
#include "core/visits/UsedPackage.h"

#include <QSqlQuery>

namespace velmira {

using namespace Qt::StringLiterals;

int PackageRetirement::RetireUsedPackages(Dm& dm)
{
    const TableDef& registry = Package::Binding().Table();
    const TableDef& lines = TreatmentLine::Binding().Table();
    const QString today = Clock::Today().toString(u"yyyy-MM-dd"_s);

    Dm::Transaction t(dm);
    // A package whose last use sits in an open visit stays until that visit
    // is settled or discarded: discarding gives the use back to this row.
    const QString where = u"%1 < 1 AND %2 NOT IN (SELECT %3 FROM %4 WHERE %3 IS NOT NULL)"_s.arg(
        SqlBuilder::Column(registry, u"JanCnt"_s), SqlBuilder::Column(registry, u"No"_s),
        SqlBuilder::Column(lines, u"RegistryNo"_s), Schema::Quote(lines.Name()));
    // The IS NOT NULL in the subquery is essential: in SQL, NOT IN over a list containing a NULL
    // is never true, so a single line without a RegistryNo would keep every package from being
    // retired.
    QSqlQuery q = dm.Run(SqlBuilder::Select(registry, RowStore<Package>::Fields(Package::Binding()), where,
                                            u"ORDER BY "_s + SqlBuilder::Column(registry, u"No"_s)));
    // All rows are fetched before the loop starts, because the loop deletes from the table this
    // query reads.
    std::vector<Package> used = RowStore<Package>::ReadAll(q);

    for (const Package& p : used) {
        UsedPackage done;
        done.gono = p.gono;
        // GDate changes its meaning in the move: it becomes the day of retirement, while the
        // registration date and its stamps go to the r fields. A package registered on 2024-03-05
        // and retired on 2024-06-10 gets gDate 2024-06-10 and rDate 2024-03-05.
        done.gDate = today;
        done.rDate = p.gDate;
        done.rTime = p.gTime;
        done.rWeek = p.gWeek;
        done.rMonth = p.gMonth;
        done.code = p.code;
        done.clinicName = p.clinicName;
        done.outCnt = p.outCnt;
        done.janCnt = p.janCnt;
        done.damdang = p.damdang;
        done.damdangPay = p.damdangPay;
        done.outPay = p.outPay;
        done.inPay = p.inPay;
        done.miPay = p.miPay;
        done.payGubun = p.payGubun;
        RowStore<UsedPackage>::Insert(dm, done);
        dm.Run(SqlBuilder::Delete(registry, SqlBuilder::Equals(registry, u"No"_s)), {p.no});
        dm.NotifyCustomerChanged(p.gono);
    }
    if (!used.empty()) {
        dm.NotifyTableChanged(u"Registry"_s);
        dm.NotifyTableChanged(u"UsedRegistry"_s);
    }
    t.Commit();
    return int(used.size());
}

}  // namespace velmira
