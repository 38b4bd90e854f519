/*
 * Brings the database up to the layout that Schema lists, touching only what is missing. One pass
 * compares the existing table and index names with the layout; if nothing is missing, no write
 * transaction is opened. Otherwise tables, their indexes and the Setup row are made in a single
 * transaction that is rolled back as a whole on any exception. CustomerCounter::Ensure runs last
 * on both successful paths, after the tables exist and the commit is done.
 */
#include "core/db/TableCreator.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/db/CustomerCounter.h"
#include "core/db/Schema.h"
#include "core/db/SqlBuilder.h"
#include "core/db/SqlDialect.h"
#include "core/db/SqlRun.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// Names come back in lower case, so callers must lower a name before looking it up in the set.
QSet<QString> ExistingNames(QSqlDatabase& db, const QString& type)
{
    QSet<QString> names;
    QSqlQuery q(db);
    q.prepare(SqlDialect::ListObjects());
    q.addBindValue(type);
    if (!q.exec())
        throw AppError(u"데이터베이스를 읽을 수 없습니다: %1"_s.arg(q.lastError().text()));
    while (q.next())
        names.insert(q.value(0).toString().toLower());
    return names;
}

void InsertSetupDefaults(QSqlDatabase& db, const QString& backupDir)
{
    const QStringList fields{u"Reader"_s,     u"Port"_s,       u"ReadStart"_s,    u"ReadEnd"_s,  u"SaleCash"_s,
                             u"SaleCredit"_s, u"ClinicCash"_s, u"ClinicCredit"_s, u"BirthChk"_s, u"MarryChk"_s,
                             u"BackupDate"_s, u"BackupPath"_s, u"BackupChk"_s,    u"yhour"_s,    u"Title"_s};
    // Values match fields by position, so both lists must change together: the third value, 1.0,
    // goes to ReadStart, and 30 to yhour.
    SqlRun(db, SqlBuilder::Insert(Schema::Require(u"Setup"_s), fields),
           {u"KBTYPE"_s, u"NONE"_s, 1.0, 5.0, 10.0, 5.0, 10.0, 5.0, 1, 1, Clock::Today().toString(u"yyyy-MM-dd"_s),
            backupDir, 0, 30, QString(u""_s)});
}

// An index can only be built on columns the table has; a table kept in an
// older layout may lack some.
bool HasColumns(QSqlDatabase& db, const TableDef& table, const IndexDef& index)
{
    QSet<QString> columns;
    QSqlQuery q = SqlRun(db, SqlDialect::TableColumns(), {table.Name()});
    while (q.next())
        columns.insert(q.value(0).toString().toLower());
    // One missing column is enough to refuse the index; names are compared in lower case on both
    // sides.
    for (const IndexPart& part : index.parts)
        if (!columns.contains(QString::fromLatin1(part.field).toLower()))
            return false;
    return true;
}

}  // namespace

CreatedNow TableCreator::CreateTables(QSqlDatabase& db, const QString& backupDir)
{
    CreatedNow created;
    const QSet<QString> tables = ExistingNames(db, u"table"_s);
    const QSet<QString> indexes = ExistingNames(db, u"index"_s);

    bool anyWork = false;
    for (const TableDef& t : Schema::Tables()) {
        if (!tables.contains(t.Name().toLower()))
            anyWork = true;
        for (const IndexDef& ix : t.indexes)
            if (!indexes.contains(t.PhysicalIndexName(ix).toLower()))
                anyWork = true;
    }
    if (!anyWork) {
        CustomerCounter::Ensure(db);
        return created;  // the usual start: nothing (else) to write
    }

    SqlRun(db, SqlDialect::BeginWrite());
    try {
        for (const TableDef& t : Schema::Tables()) {
            const QString name = t.Name();
            const bool isNew = !tables.contains(name.toLower());
            if (isNew) {
                SqlRun(db, Schema::CreateTableSql(t));
                // The flags are set before the commit, but a failure rethrows and created is never
                // returned, so a caller hears only of tables that were really committed.
                if (name == u"Setup"_s)
                    created.setup = true;
                else if (name == u"Gomast"_s)
                    created.gomast = true;
                else if (name == u"Sales"_s)
                    created.sales = true;
                else if (name == u"SalesTemp"_s)
                    created.salesTemp = true;
            }
            for (const IndexDef& ix : t.indexes) {
                // A new table skips the column check because it was just made from this same
                // layout.
                if (isNew || (!indexes.contains(t.PhysicalIndexName(ix).toLower()) && HasColumns(db, t, ix)))
                    SqlRun(db, Schema::CreateIndexSql(t, ix));
            }
            if (isNew && name == u"Setup"_s)
                InsertSetupDefaults(db, backupDir);
        }
        SqlRun(db, SqlDialect::Commit());
    } catch (...) {
        // Run directly on a QSqlQuery, which reports failure by its return value, so a failing
        // rollback cannot replace the exception being rethrown.
        QSqlQuery(db).exec(SqlDialect::Rollback());
        throw;
    }
    CustomerCounter::Ensure(db);
    return created;
}

}  // namespace velmira
