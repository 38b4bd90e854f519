#include "core/db/SqlDialect.h"
#include "core/maintenance/TableRepair.h"
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QSqlQuery>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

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
    const ProcessResult r = RunProgram(u"python3"_s, {u"-c"_s,
                                                      uR"PY(
import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
c.create_collation('NOCASE', lambda a, b: (a < b) - (a > b))
c.executemany('INSERT INTO "Clinicstyle" ("Name") VALUES (?)', [(n,) for n in ['e', 'F', 'a', 'Z', 'm']])
c.commit()
)PY"_s,
                                                      databaseFile});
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
        Dm::Transaction t(*db.dm);
        for (int i = 0; i < 20000; ++i)
            db.dm->Run(u"INSERT INTO \"Clinicstyle\" (\"Name\", \"Pay\") VALUES (?, ?)"_s,
                       {u"시술 %1 %2"_s.arg(i).arg(QString(40, u'x')), i});
        t.Commit();
    }
    db.dm->Run(u"DELETE FROM \"Clinicstyle\" WHERE \"No\" > 10"_s);
    db.dm->Run(u"PRAGMA wal_checkpoint(TRUNCATE)"_s).finish();
    const QStringList rows = ClinicRows(*db.dm);
    const qint64 before = QFileInfo(db.dm->DatabasePath()).size();

    const TableRepairResult r = TableRepair::Run(*db.dm);

    EXPECT_TRUE(r.compacted);
    db.dm->Run(u"PRAGMA wal_checkpoint(TRUNCATE)"_s).finish();
    EXPECT_LT(QFileInfo(db.dm->DatabasePath()).size(), before / 2);
    EXPECT_EQ(ClinicRows(*db.dm), rows);
}

TEST(TableRepair, DamagedTablesAreNamedWithTheAdviceToRestore)
{
    TableRepairResult r;
    r.damaged = {u"Gomast: row 4 missing from index Iname"_s, u"Sales: database disk image is malformed"_s};
    EXPECT_EQ(r.Message(),
              u"손상된 테이블이 있습니다.\r\rGomast: row 4 missing from index Iname\rSales: database disk image is "
              "malformed\r\r백업한 자료로 복구하십시오."_s);
}

}  // namespace
