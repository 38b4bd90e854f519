/*
 * Keeps a running number of Gomast rows in a one-row table that SQL triggers update along with
 * each insert and delete, so reading it needs no scan. Ensure builds the table and triggers and
 * counts once; Recount compares the kept number with a real count and rewrites the row when they
 * differ. Both open their own transaction with BEGIN IMMEDIATE, which SQLite refuses inside
 * another, so call them outside any transaction. Count and CurrentStamp only read the row.
 */
#include "core/db/CustomerCounter.h"

#include "core/db/Dm.h"
#include "core/db/SqlRun.h"

#include <QRandomGenerator>
#include <QSqlQuery>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

const QString kTable = u"GomastCount"_s;
const QStringList kTriggers{u"GomastCount_Insert"_s, u"GomastCount_Delete"_s, u"GomastCount_Update"_s};

// The one table and three triggers must add up to 4. A single lost trigger gives 3 and so false,
// because changes made without it went uncounted.
bool HasAll(QSqlDatabase& db)
{
    const qint64 found = SqlScalar(db,
                                   u"SELECT count(*) FROM sqlite_master WHERE (type = 'table' AND name = ?) "
                                   "OR (type = 'trigger' AND name IN (?, ?, ?))"_s,
                                   {kTable, kTriggers.at(0), kTriggers.at(1), kTriggers.at(2)})
                             .toLongLong();
    return found == 1 + kTriggers.size();
}

// Looks for the table alone, so that the readers can return nothing instead of running a SELECT
// that fails on a missing table.
bool HasTable(Dm& dm)
{
    return dm.Scalar(u"SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"_s, {kTable}).toLongLong() >
           0;
}

qint64 NewGeneration()
{
    // The shift clears the top bit, so the value is never negative once it is a signed 64-bit
    // integer.
    return qint64(QRandomGenerator::global()->generate64() >> 1);
}

// Writes the true count under a new generation, so every list rebuilds.
void WriteCount(QSqlDatabase& db)
{
    // REPLACE covers both a missing and an outdated row. Changes may restart at 0 because the new
    // generation already makes the stamp differ from earlier ones.
    SqlRun(db,
           u"INSERT OR REPLACE INTO \"GomastCount\" (Id, Rows, Changes, Generation) "
           "VALUES (1, (SELECT count(*) FROM \"Gomast\"), 0, ?)"_s,
           {NewGeneration()});
}

// Takes the write lock at the start, so no other connection can add or delete a customer between
// the count and the commit. Leaving the scope without Commit rolls back.
class Immediate {
public:
    explicit Immediate(QSqlDatabase& db) : m_db(db) { SqlRun(m_db, u"BEGIN IMMEDIATE"_s); }
    ~Immediate()
    {
        if (!m_done)
            QSqlQuery(m_db).exec(u"ROLLBACK"_s);
    }
    void Commit()
    {
        SqlRun(m_db, u"COMMIT"_s);
        // Set only after COMMIT succeeded; if it throws, the destructor still rolls back.
        m_done = true;
    }

private:
    QSqlDatabase& m_db;
    bool m_done = false;
};

}  // namespace

void CustomerCounter::Ensure(QSqlDatabase& db)
{
    if (HasAll(db))
        return;
    // The check above ran outside the lock, so another program may have created the parts
    // meanwhile; IF NOT EXISTS below tolerates that.
    Immediate tx(db);
    SqlRun(db,
           u"CREATE TABLE IF NOT EXISTS \"GomastCount\" (Id INTEGER PRIMARY KEY CHECK (Id = 1), "
           "Rows INTEGER NOT NULL, Changes INTEGER NOT NULL, Generation INTEGER NOT NULL)"_s);
    SqlRun(db,
           u"CREATE TRIGGER IF NOT EXISTS \"GomastCount_Insert\" AFTER INSERT ON \"Gomast\" BEGIN "
           "UPDATE \"GomastCount\" SET Rows = Rows + 1, Changes = Changes + 1 WHERE Id = 1; END"_s);
    SqlRun(db,
           u"CREATE TRIGGER IF NOT EXISTS \"GomastCount_Delete\" AFTER DELETE ON \"Gomast\" BEGIN "
           "UPDATE \"GomastCount\" SET Rows = Rows - 1, Changes = Changes + 1 WHERE Id = 1; END"_s);
    SqlRun(db,
           u"CREATE TRIGGER IF NOT EXISTS \"GomastCount_Update\" AFTER UPDATE OF \"No\", \"Gono\", \"Name\" "
           "ON \"Gomast\" BEGIN UPDATE \"GomastCount\" SET Changes = Changes + 1 WHERE Id = 1; END"_s);
    // Counts even if the table was already there, since its number may have drifted while a
    // trigger was missing.
    WriteCount(db);
    tx.Commit();
}

std::optional<qint64> CustomerCounter::Recount(QSqlDatabase& db)
{
    if (!HasAll(db)) {
        Ensure(db);  // made anew, counted
        return -1;
    }
    Immediate tx(db);
    const QVariant kept = SqlScalar(db, u"SELECT Rows FROM \"GomastCount\" WHERE Id = 1"_s);
    const qint64 actual = SqlScalar(db, u"SELECT count(*) FROM \"Gomast\""_s).toLongLong();
    // An exact row is left untouched, so its stamp stays valid and lists need not rebuild; the
    // guard ends the transaction.
    if (kept.isValid() && kept.toLongLong() == actual)
        return std::nullopt;
    WriteCount(db);
    tx.Commit();
    // With 120 kept and 118 counted, the row now holds 118 and the caller gets 120.
    return kept.isValid() ? kept.toLongLong() : -1;
}

std::optional<qint64> CustomerCounter::Count(Dm& dm)
{
    if (!HasTable(dm))
        return std::nullopt;
    const QVariant rows = dm.Scalar(u"SELECT Rows FROM \"GomastCount\" WHERE Id = 1"_s);
    if (!rows.isValid())
        return std::nullopt;
    return rows.toLongLong();
}

std::optional<CustomerCounter::Stamp> CustomerCounter::CurrentStamp(Dm& dm)
{
    if (!HasTable(dm))
        return std::nullopt;
    QSqlQuery q = dm.Run(u"SELECT Generation, Changes FROM \"GomastCount\" WHERE Id = 1"_s);
    if (!q.next())
        return std::nullopt;
    Stamp s{q.value(0).toLongLong(), q.value(1).toLongLong()};
    q.finish();
    return s;
}

}  // namespace velmira
