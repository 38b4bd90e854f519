/*
 * Opens the database on home folders in different starting states and checks which tables, rows
 * and indexes are there afterwards. Each test has its own TempHome; Open returns the database
 * handle together with flags for what it created, and the tests then read sqlite_master and the
 * tables with plain SQL. Opening the same home again stands for the next program start, so the
 * earlier handle is released first. Prepare works the other way round: it must run before Open,
 * while the file does not exist yet.
 */
#include "support/core/TempHome.h"

#include "core/common/Clock.h"
#include "core/common/HomeFolders.h"
#include "core/db/Schema.h"
#include "core/db/SchemaUpgrade.h"

#include <gtest/gtest.h>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// The condition on sql leaves out the indexes SQLite makes by itself for UNIQUE and PRIMARY KEY
// constraints, whose sql is NULL. What remains can be compared with the indexes the schema
// declares.
QStringList IndexNames(Dm& dm)
{
    QStringList names;
    QSqlQuery q = dm.Run(u"SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"_s);
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// Makes a database file by hand, before the program has ever seen it.
void Prepare(const TempHome& home, const QStringList& statements)
{
    // The home has to be set before the path is asked for, so that the file lands in the test's
    // own folder. The handle closes when the function returns, ahead of the caller's Open.
    HomeFolders::SetHome(home.Path());
    Dm dm(HomeFolders::DatabasePath());
    for (const QString& sql : statements)
        dm.Run(sql);
}

}  // namespace

TEST(TableCreator, EmptyFolderGetsEveryTableAndOneSetupRow)
{
    // The clock is held only while the database opens, because the Setup row takes its BackupDate
    // from that day.
    Clock::Fix(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
    TempHome home;
    OpenedDatabase db = home.Open();
    Clock::Fix(std::nullopt);
    Dm& dm = *db.dm;

    EXPECT_TRUE(db.created.setup && db.created.gomast && db.created.sales && db.created.salesTemp);
    // A change in the number of schema tables fails here until this count is changed with it.
    ASSERT_EQ(Schema::Tables().size(), 29u);
    for (const TableDef& t : Schema::Tables()) {
        EXPECT_EQ(TableColumns(dm, t.Name()), t.FieldNames()) << t.name;
        const qlonglong rows = dm.Scalar(u"SELECT count(*) FROM "_s + Schema::Quote(t.Name())).toLongLong();
        // Setup alone starts with a row; the other tables must be empty.
        EXPECT_EQ(rows, t.Name() == u"Setup"_s ? 1 : 0) << t.name;
    }
    QSqlQuery q = dm.Run(u"SELECT * FROM \"Setup\""_s);
    ASSERT_TRUE(q.next());
    const QSqlRecord r = q.record();
    EXPECT_EQ(r.value(u"Reader"_s).toString(), u"KBTYPE"_s);
    EXPECT_EQ(r.value(u"Port"_s).toString(), u"NONE"_s);
    EXPECT_EQ(r.value(u"ReadStart"_s).toDouble(), 1);
    EXPECT_EQ(r.value(u"ReadEnd"_s).toDouble(), 5);
    EXPECT_EQ(r.value(u"SaleCash"_s).toDouble(), 10);
    EXPECT_EQ(r.value(u"SaleCredit"_s).toDouble(), 5);
    EXPECT_EQ(r.value(u"ClinicCash"_s).toDouble(), 10);
    EXPECT_EQ(r.value(u"ClinicCredit"_s).toDouble(), 5);
    EXPECT_EQ(r.value(u"BirthChk"_s).toInt(), 1);
    EXPECT_EQ(r.value(u"MarryChk"_s).toInt(), 1);
    EXPECT_EQ(r.value(u"BackupDate"_s).toString(), u"2026-12-15"_s);
    EXPECT_EQ(r.value(u"BackupPath"_s).toString(), HomeFolders::ProgramDir() + u"Backup"_s);
    EXPECT_EQ(r.value(u"BackupChk"_s).toInt(), 0);
    EXPECT_EQ(r.value(u"yhour"_s).toInt(), 30);
    EXPECT_EQ(r.value(u"Title"_s).toString(), QString());

    // Counts the declared indexes so that the file can be held to the same number. Two definitions
    // that shared a name would leave the file one short.
    int secondary = 0;
    for (const TableDef& t : Schema::Tables())
        secondary += int(t.indexes.size());
    EXPECT_EQ(IndexNames(dm).size(), secondary);

    // A second start creates nothing and leaves the one Setup row.
    db.dm.reset();
    OpenedDatabase again = home.Open();
    EXPECT_FALSE(again.created.setup || again.created.gomast || again.created.sales || again.created.salesTemp);
    EXPECT_EQ(again.dm->Scalar(u"SELECT count(*) FROM \"Setup\""_s).toInt(), 1);
}

TEST(TableCreator, SecondaryIndexesIgnoreCaseAndKeepDescendingParts)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    const QString sql = db.dm->Scalar(u"SELECT sql FROM sqlite_master WHERE name = 'Clinic_IGONO_GDATE'"_s).toString();
    // The whole statement is compared, so a changed quote, space or order of the parts fails as
    // well as a lost DESC.
    EXPECT_EQ(sql,
              u"CREATE INDEX \"Clinic_IGONO_GDATE\" ON \"Clinic\" (\"Gono\" COLLATE NOCASE, "
              "\"GDate\" COLLATE NOCASE DESC, \"GTime\" COLLATE NOCASE DESC)"_s);
    // Names that repeat across tables do not collide in the file.
    EXPECT_EQ(db.dm->Scalar(u"SELECT count(*) FROM sqlite_master WHERE name LIKE '%\\_ICODE' ESCAPE '\\'"_s).toInt(),
              9);
    db.dm->Run(u"INSERT INTO \"Gomast\" (Gono, Name) VALUES ('00001', 'Kim')"_s);
    // The row holds Kim and the query asks for KIM, so it is found only because the comparison
    // ignores case.
    EXPECT_EQ(db.dm->Scalar(u"SELECT Gono FROM \"Gomast\" WHERE Name = ? COLLATE NOCASE"_s, {u"KIM"_s}).toString(),
              u"00001"_s);
}

TEST(TableCreator, DroppedIndexComesBackWithRowsUntouched)
{
    TempHome home;
    {
        // The inner scope closes this handle, so the Open after it is a real second start on a
        // file that lacks both indexes.
        OpenedDatabase db = home.Open();
        db.dm->Run(u"INSERT INTO \"Gomast\" (Gono, Name) VALUES ('00001', '김하나'), ('00002', '이두리')"_s);
        db.dm->Run(u"DROP INDEX \"Gomast_IGONO\""_s);
        db.dm->Run(u"DROP INDEX \"Gomast_INAME\""_s);
    }
    OpenedDatabase db = home.Open();
    const QStringList names = IndexNames(*db.dm);
    EXPECT_TRUE(names.contains(u"Gomast_IGONO"_s));
    EXPECT_TRUE(names.contains(u"Gomast_INAME"_s));
    QSqlQuery q = db.dm->Run(u"SELECT Gono, Name FROM \"Gomast\" ORDER BY No"_s);
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + u' ' + q.value(1).toString();
    EXPECT_EQ(rows, (QStringList{u"00001 김하나"_s, u"00002 이두리"_s}));
    // The flag speaks of the table alone: rebuilding its indexes does not count as creating it.
    EXPECT_FALSE(db.created.gomast);
}

TEST(TableCreator, ExistingTableWithOtherLayoutIsLeftAlone)
{
    TempHome home;
    Prepare(home, {u"CREATE TABLE \"Account\" (No INTEGER PRIMARY KEY, Memo TEXT)"_s,
                   u"INSERT INTO \"Account\" VALUES (7, 'kept')"_s});
    OpenedDatabase db = home.Open();
    // Still the two columns made by hand: start-up neither adds the missing ones nor builds the
    // table anew.
    EXPECT_EQ(TableColumns(*db.dm, u"Account"_s), (QStringList{u"No"_s, u"Memo"_s}));
    EXPECT_EQ(db.dm->Scalar(u"SELECT Memo FROM \"Account\" WHERE No = 7"_s).toString(), u"kept"_s);
    // An index on a column the table lacks cannot be built; start-up goes on without it.
    EXPECT_FALSE(IndexNames(*db.dm).contains(u"Account_iGDate"_s));
    // Another table's index is there, so the one that could not be built did not cost the rest of
    // the schema its indexes.
    EXPECT_TRUE(IndexNames(*db.dm).contains(u"Clinic_IGONO_GDATE"_s));
}
