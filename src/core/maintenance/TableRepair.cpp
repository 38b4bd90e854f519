/*
 * Rebuilds the indexes of the schema's tables, checks each table, and compacts the database file
 * if no problem was found. Run works on the connection held by Dm and gathers the problems as text
 * in the result, so one damaged table does not stop the others from being handled. The file size
 * is taken before and after, and the first figure also decides how much free disk the compaction
 * needs.
 */
#include "core/maintenance/TableRepair.h"

#include "core/common/AppError.h"
#include "core/db/Dm.h"
#include "core/db/Schema.h"
#include "core/db/SqlDialect.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

qint64 FileBytes(const QString& databasePath)
{
    // Recent changes may still sit in the write-ahead log, so it counts too; QFileInfo gives 0 for
    // a file that does not exist.
    return QFileInfo(databasePath).size() + QFileInfo(databasePath + u"-wal"_s).size();
}

QStringList ExistingTables(Dm& dm)
{
    QStringList names;
    QSqlQuery q = dm.Run(SqlDialect::ListObjects(), {u"table"_s});
    while (q.next())
        names << q.value(0).toString().toLower();
    q.finish();
    return names;
}

// The problems of one table after its indexes were rebuilt; empty when sound.
QString RepairTable(Dm& dm, const QString& table)
{
    QSqlQuery q(dm.Db());
    // A statement that fails counts as a problem of this table: its error text is returned and the
    // run goes on with the next one.
    if (!q.exec(SqlDialect::Reindex(table)))
        return q.lastError().text();
    q.finish();
    if (!q.exec(SqlDialect::TableIntegrityCheck(table)))
        return q.lastError().text();
    QStringList problems;
    // Three messages are enough for the report, so a badly damaged table does not fill the message
    // box.
    while (q.next() && problems.size() < 3)
        if (const QString row = q.value(0).toString(); row != u"ok"_s)
            problems << row;
    q.finish();
    return problems.join(u"; "_s);
}

}  // namespace

QString TableRepairResult::Message() const
{
    if (Sound())
        return u"완료되었습니다."_s;
    return u"손상된 테이블이 있습니다.\r\r%1\r\r백업한 자료로 복구하십시오."_s.arg(damaged.join(u"\r"_s));
}

TableRepairResult TableRepair::Run(Dm& dm, const std::function<void(int, int)>& progress)
{
    if (dm.InTransaction())
        throw AppError(u"작업 중에는 자료를 정리할 수 없습니다."_s);
    const QString path = dm.DatabasePath();
    TableRepairResult result;
    result.sizeBefore = FileBytes(path);

    const QStringList present = ExistingTables(dm);
    QStringList tables;
    // A table the schema defines but this database lacks is skipped, not reported as damaged.
    // Names are compared in lower case on both sides.
    for (const TableDef& t : Schema::Tables())
        if (present.contains(t.Name().toLower()))
            tables << t.Name();
    const int total = int(tables.size());
    if (progress)
        progress(0, total);
    for (int i = 0; i < total; ++i) {
        if (const QString problems = RepairTable(dm, tables.at(i)); !problems.isEmpty())
            result.damaged << u"%1: %2"_s.arg(tables.at(i), problems);
        if (progress)
            progress(i + 1, total);
    }

    if (result.Sound()) {
        // The rewrite builds a whole copy before the old file goes.
        const QStorageInfo storage(QFileInfo(path).absolutePath());
        const qint64 available = storage.bytesAvailable();
        // A negative figure means the free space is unknown, and the test is then skipped. A
        // database of 10,000,000 bytes needs 20,000,000 free. The indexes have already been
        // rebuilt when this throws.
        if (available >= 0 && available < result.sizeBefore * 2)
            throw AppError(
                u"디스크 공간이 부족하여 자료를 정리할 수 없습니다: %1 (필요 %2 바이트, 남은 공간 %3 바이트)"_s
                    .arg(QDir::toNativeSeparators(path))
                    .arg(result.sizeBefore * 2)
                    .arg(available));
        dm.Run(SqlDialect::Compact()).finish();
        result.compacted = true;
    }
    result.sizeAfter = FileBytes(path);
    return result;
}

}  // namespace velmira
