/*
 * Damages real SQLite files in controlled ways and checks what the table repair makes of them. An
 * index in the wrong order must be rebuilt without touching the rows, a file full of freed pages
 * must shrink, and a table with a broken page must be reported while the file stays as it is. Each
 * test takes the rows or the file size before the repair and compares them afterwards.
 */
#include "core/db/SqlDialect.h"
#include "core/maintenance/TableRepair.h"
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Returns the whole answer of the check: a sound table gives the single row "ok", so callers
// compare the complete list and not just its first entry.
QStringList CheckOf(Dm& dm, const QString& table)
{
    QStringList rows;
    QSqlQuery q = dm.Run(SqlDialect::TableIntegrityCheck(table));
    while (q.next())
        rows << q.value(0).toString();
    return rows;
}

QStringList ClinicRows(Dm& dm)
{
    QStringList rows;
    QSqlQuery q = dm.Run(u"SELECT \"No\", \"Name\" FROM \"Clinicstyle\" ORDER BY \"No\""_s);
    while (q.next())
        rows << q.value(0).toString() + u' ' + q.value(1).toString();
    return rows;
}

// Rows written by a program whose NOCASE sorts in reverse leave the name
// index of Clinicstyle out of order: a damaged index of the kind a crash or
// a foreign tool leaves behind.
void WriteThroughForeignCollation(const QString& databaseFile)
{
    // The function returns 1 when a is less than b, the opposite of a normal comparison: for 'a'
    // and 'e' it gives 1, so 'a' is placed after 'e'. The new index entries are put where this
    // order wants them, between entries sorted the usual way.
    const ProcessResult r = RunProgram(u"python3"_s, {u"-c"_s,
                                                      uR"PY(
import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
c.create_collation('NOCASE', lambda a, b: (a < b) - (a > b))
c.executemany('INSERT INTO "Clinicstyle" ("Name") VALUES (?)', [(n,) for n in ['e', 'F', 'a', 'Z', 'm']])
c.commit()
)PY"_s,
                                                      databaseFile});
    // ASSERT leaves only this helper and not the calling test. If the script fails, the caller
    // still stops at its own check that the index is damaged.
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
}

TEST(TableRepair, ADamagedIndexIsRebuiltAndTheRowsStay)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    for (const QString& name : {u"b"_s, u"A"_s, u"c"_s, u"D"_s})
        db.dm->Run(u"INSERT INTO \"Clinicstyle\" (\"Name\") VALUES (?)"_s, {name});
    WriteThroughForeignCollation(db.dm->DatabasePath());
    const QStringList rows = ClinicRows(*db.dm);
    ASSERT_NE(CheckOf(*db.dm, u"Clinicstyle"_s), QStringList{u"ok"_s}) << "the index should be damaged";

    std::vector<std::pair<int, int>> steps;
    const TableRepairResult r = TableRepair::Run(*db.dm, [&steps](int done, int total) {
        steps.push_back({done, total});
    });

    EXPECT_TRUE(r.Sound()) << r.damaged.join(u'\n');
    EXPECT_EQ(r.Message(), u"완료되었습니다."_s);
    EXPECT_EQ(CheckOf(*db.dm, u"Clinicstyle"_s), QStringList{u"ok"_s});
    EXPECT_EQ(ClinicRows(*db.dm), rows);
    // The index serves the case-blind search again.
    EXPECT_EQ(db.dm->Scalar(u"SELECT count(*) FROM \"Clinicstyle\" WHERE \"Name\" = 'z' COLLATE NOCASE"_s).toInt(), 1);
    // One step per table, from nothing to full.
    ASSERT_GE(steps.size(), 3u);
    // The first report comes before any table is done, and the count then rises by one until it
    // equals the total. Two tables would give 0, 1 and 2 of 2, the three entries asked for above.
    EXPECT_EQ(steps.front().first, 0);
    EXPECT_EQ(steps.back().first, steps.back().second);
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].first, steps[i - 1].first + 1);
}

TEST(TableRepair, TheFileShrinksAfterMassDeletes)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    {
        // One transaction for all 20000 rows, so that SQLite commits once and not after each
        // insert.
        Dm::Transaction t(*db.dm);
        for (int i = 0; i < 20000; ++i)
            db.dm->Run(u"INSERT INTO \"Clinicstyle\" (\"Name\", \"Pay\") VALUES (?, ?)"_s,
                       {u"시술 %1 %2"_s.arg(i).arg(QString(40, u'x')), i});
        t.Commit();
    }
    db.dm->Run(u"DELETE FROM \"Clinicstyle\" WHERE \"No\" > 10"_s);
    // Moves the write-ahead log into the database file, so that the size read next includes the
    // inserts and deletes. The deleted rows' pages are still in the file, free but not given back.
    // The same step after the repair makes the two sizes comparable.
    db.dm->Run(u"PRAGMA wal_checkpoint(TRUNCATE)"_s).finish();
    const QStringList rows = ClinicRows(*db.dm);
    const qint64 before = QFileInfo(db.dm->DatabasePath()).size();

    const TableRepairResult r = TableRepair::Run(*db.dm);

    EXPECT_TRUE(r.compacted);
    db.dm->Run(u"PRAGMA wal_checkpoint(TRUNCATE)"_s).finish();
    EXPECT_LT(QFileInfo(db.dm->DatabasePath()).size(), before / 2);
    EXPECT_EQ(ClinicRows(*db.dm), rows);
}

// Damage that no index rebuild mends: the table's own page is broken. It
// is named with SQLite's message, and the file is not rewritten.
TEST(TableRepair, ABrokenTableIsNamedAndTheFileIsLeftAsItIs)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    db.dm->Run(u"INSERT INTO \"Clinicstyle\" (\"Name\") VALUES ('a'), ('b')"_s);
    // The page must be in the main file before it is overwritten there; a newer copy in the
    // write-ahead log would be read in its place and hide the damage.
    db.dm->Run(u"PRAGMA wal_checkpoint(TRUNCATE)"_s).finish();
    const int pageSize = db.dm->Scalar(u"PRAGMA page_size"_s).toInt();
    const int root =
        db.dm->Scalar(u"SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = 'Clinicstyle'"_s).toInt();
    // The connection is closed while the file is changed from outside, and opened again
    // afterwards, so that no cached copy of the page is used.
    db.dm->CloseAllTables();
    {
        QFile file(db.dm->DatabasePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // SQLite numbers its pages from 1, so page 5 with a page size of 4096 starts at byte
        // 16384. The cast makes the multiplication 64 bits wide.
        ASSERT_TRUE(file.seek(qint64(root - 1) * pageSize));
        ASSERT_EQ(file.write(QByteArray(16, char(0x7f))), 16);  // no valid page type
    }
    db.dm->OpenConnection();
    const qint64 sizeBefore = QFileInfo(db.dm->DatabasePath()).size();

    const TableRepairResult r = TableRepair::Run(*db.dm);

    ASSERT_EQ(r.damaged.size(), 1) << r.damaged.join(u'\n');
    EXPECT_TRUE(r.damaged.first().startsWith(u"Clinicstyle: "_s)) << r.damaged.first();
    EXPECT_FALSE(r.compacted);
    EXPECT_TRUE(r.Message().startsWith(u"손상된 테이블이 있습니다.\r\rClinicstyle: "_s)) << r.Message();
    EXPECT_TRUE(r.Message().endsWith(u"\r\r백업한 자료로 복구하십시오."_s)) << r.Message();
    EXPECT_EQ(QFileInfo(db.dm->DatabasePath()).size(), sizeBefore);
}

}  // namespace
