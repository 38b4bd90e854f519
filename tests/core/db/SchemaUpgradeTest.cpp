/*
 * Recreates databases and ini files as older homes hold them, opens them and compares the
 * resulting columns and stored version. Two mechanisms are at work: ALTER statements chosen by the
 * version in the ini file, and columns of the working tables that are added at any start that
 * lacks them. CreatedNow tells the first which tables were just made and need no ALTER. PrepareOld
 * has to run before home.Open(), because opening performs the upgrade and leaves 5 in the ini
 * file.
 */
#include "support/core/TempHome.h"

#include "core/common/HomeFolders.h"
#include "core/common/IniFile.h"
#include "core/db/Schema.h"
#include "core/db/SchemaUpgrade.h"
#include "core/visits/VisitLines.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QSqlQuery>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// The four tables as a version-1 release made them.
const QStringList kVersionOneTables{
    u"CREATE TABLE \"Setup\" (No INTEGER PRIMARY KEY AUTOINCREMENT, Reader VARCHAR(10))"_s,
    u"CREATE TABLE \"Gomast\" (No INTEGER PRIMARY KEY AUTOINCREMENT, Gono VARCHAR(16), Name VARCHAR(20))"_s,
    u"CREATE TABLE \"Sales\" (No INTEGER PRIMARY KEY AUTOINCREMENT, Gono VARCHAR(16), GDate VARCHAR(20))"_s,
    u"CREATE TABLE \"SalesTemp\" (No INTEGER PRIMARY KEY AUTOINCREMENT, Code INTEGER)"_s,
    u"INSERT INTO \"Gomast\" (Gono, Name) VALUES ('00001', '김하나')"_s,
};

// Runs only the given statements on a bare Dm, so no table exists beyond those listed. A null
// iniText leaves the ini file out altogether, which is a case of its own; an empty but non-null
// text would still create the file.
void PrepareOld(const TempHome& home, const QStringList& statements, const QString& iniText)
{
    // Comes first because the database path and the ini path both follow from the home.
    HomeFolders::SetHome(home.Path());
    {
        // The scope closes this connection before the test opens the same file.
        Dm dm(HomeFolders::DatabasePath());
        for (const QString& sql : statements)
            dm.Run(sql);
    }
    if (!iniText.isNull()) {
        QFile f(HomeFolders::VelmiraIniPath());
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(iniText.toUtf8());
    }
}

// Gives -1 when the entry is missing, so an ini file that was never written cannot pass for
// version 5.
int StoredVersion()
{
    return IniFile::Velmira().IntValue(u"VerInfo"_s, u"Ver"_s, -1);
}

}  // namespace

TEST(SchemaUpgrade, StatementsPerVersionInOrder)
{
    const CreatedNow none;
    EXPECT_EQ(SchemaUpgrade::StatementsFor(4, none),
              QStringList{u"ALTER TABLE \"Gomast\" ADD COLUMN imgpath VARCHAR(255)"_s});
    // The lists are cumulative: version 3 gets its own four statements and then the one of version
    // 4.
    EXPECT_EQ(SchemaUpgrade::StatementsFor(3, none),
              (QStringList{u"ALTER TABLE \"Sales\" ADD COLUMN Gjong VARCHAR(10)"_s,
                           u"ALTER TABLE \"Sales\" ADD COLUMN Damdang VARCHAR(20)"_s,
                           u"ALTER TABLE \"Sales\" ADD COLUMN DamdangPay REAL"_s,
                           u"ALTER TABLE \"SalesTemp\" ADD COLUMN Gjong VARCHAR(10)"_s,
                           u"ALTER TABLE \"Gomast\" ADD COLUMN imgpath VARCHAR(255)"_s}));
    EXPECT_EQ(SchemaUpgrade::StatementsFor(2, none).first(), u"ALTER TABLE \"Setup\" ADD COLUMN Title VARCHAR(64)"_s);
    // The totals 1, 5, 7 and 8 for versions 4 down to 1 mean that the steps themselves hold 1, 4,
    // 2 and 1 statements.
    EXPECT_EQ(SchemaUpgrade::StatementsFor(2, none).size(), 7);
    EXPECT_EQ(SchemaUpgrade::StatementsFor(1, none).size(), 8);
    // 5 is the current version and the others are unknown; both kinds yield no statements.
    for (int v : {0, 5, 6, -1, 99})
        EXPECT_TRUE(SchemaUpgrade::StatementsFor(v, none).isEmpty()) << v;

    CreatedNow setupNew;
    setupNew.setup = true;
    // Two of the eight statements alter Setup. With Setup just created they are left out, which
    // leaves six.
    const QStringList v1 = SchemaUpgrade::StatementsFor(1, setupNew);
    EXPECT_EQ(v1.size(), 6);
    EXPECT_FALSE(v1.join(u'\n').contains(u"\"Setup\""_s));
}

TEST(SchemaUpgrade, FirstInstallationSkipsEverythingAndWritesFive)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    EXPECT_EQ(StoredVersion(), 5);
    const TableDef& gomast = Schema::Require(u"Gomast"_s);
    // The new table already has every column, and running the version 4 step on it would ask for
    // imgpath again.
    EXPECT_EQ(TableColumns(*db.dm, u"Gomast"_s), gomast.FieldNames());  // no second imgpath column
}

TEST(SchemaUpgrade, ExistingDatabaseWithoutIniIsVersionFour)
{
    TempHome home;
    PrepareOld(home, kVersionOneTables, QString());
    OpenedDatabase db = home.Open();
    EXPECT_EQ(StoredVersion(), 5);
    EXPECT_EQ(TableColumns(*db.dm, u"Gomast"_s), (QStringList{u"No"_s, u"Gono"_s, u"Name"_s, u"imgpath"_s}));
    // Treated as version 4, the home gets only the imgpath step. Sales therefore stays without the
    // columns of version 3, although this table lacks them.
    EXPECT_EQ(TableColumns(*db.dm, u"Sales"_s), (QStringList{u"No"_s, u"Gono"_s, u"GDate"_s}));
    EXPECT_EQ(db.dm->Scalar(u"SELECT Name FROM \"Gomast\""_s).toString(), u"김하나"_s);

    // Running again on version 5 changes nothing; on a stale 4 the failing
    // ALTER (column exists) is ignored.
    db.dm.reset();
    // Puts the number back so that the imgpath step is tried on a table that already has the
    // column. The start must still succeed, with one such column and the version at 5.
    IniFile::Velmira().SetValue(u"VerInfo"_s, u"Ver"_s, 4);
    OpenedDatabase again = home.Open();
    EXPECT_EQ(TableColumns(*again.dm, u"Gomast"_s).count(u"imgpath"_s), 1);
    EXPECT_EQ(StoredVersion(), 5);
}

TEST(SchemaUpgrade, VersionOneWithSetupRecreated)
{
    TempHome home;
    // Setup is the first entry of the list, so removing the first statement gives a home without
    // that table.
    QStringList withoutSetup = kVersionOneTables;
    withoutSetup.removeFirst();
    PrepareOld(home, withoutSetup, u"[VerInfo]\nVer=1\n"_s);
    OpenedDatabase db = home.Open();
    EXPECT_TRUE(db.created.setup);
    EXPECT_EQ(TableColumns(*db.dm, u"Setup"_s), Schema::Require(u"Setup"_s).FieldNames());
    // ALTER TABLE appends columns at the end, so the order shows the order of the steps: IssueCnt
    // from an earlier step, then imgpath.
    EXPECT_EQ(TableColumns(*db.dm, u"Gomast"_s),
              (QStringList{u"No"_s, u"Gono"_s, u"Name"_s, u"IssueCnt"_s, u"imgpath"_s}));
    EXPECT_EQ(TableColumns(*db.dm, u"Sales"_s),
              (QStringList{u"No"_s, u"Gono"_s, u"GDate"_s, u"Gjong"_s, u"Damdang"_s, u"DamdangPay"_s}));
    // Gono is not a versioned addition: it comes with every start that lacks it.
    EXPECT_EQ(TableColumns(*db.dm, u"SalesTemp"_s), (QStringList{u"No"_s, u"Code"_s, u"Gjong"_s, u"Gono"_s}));
    EXPECT_EQ(StoredVersion(), 5);
}

TEST(SchemaUpgrade, UnknownVersionsChangeNothing)
{
    // One value below the known range and two above it. Gomast must not even gain imgpath, yet the
    // stored number becomes 5.
    for (const QString& value : {u"0"_s, u"6"_s, u"12"_s}) {
        TempHome home;
        PrepareOld(home, kVersionOneTables, u"[VerInfo]\nVer=%1\n"_s.arg(value));
        OpenedDatabase db = home.Open();
        EXPECT_EQ(TableColumns(*db.dm, u"Gomast"_s), (QStringList{u"No"_s, u"Gono"_s, u"Name"_s}))
            << value.toStdString();
        EXPECT_EQ(StoredVersion(), 5);
    }
}

TEST(SchemaUpgrade, WorkingTablesOfAnOlderHomeGainWhoseLineAndWhichPackage)
{
    TempHome home;
    // A version-5 home whose working tables predate the owner and package
    // columns, with a line left behind by an interrupted visit.
    PrepareOld(home,
               {u"CREATE TABLE \"ClinicTemp\" (No INTEGER PRIMARY KEY AUTOINCREMENT, Gjong VARCHAR(10), Code INTEGER, "
                "ClinicName VARCHAR(20), OutPay REAL, Damdang VARCHAR(10), DamdangPay REAL, Bigo VARCHAR(120))"_s,
                u"CREATE TABLE \"SalesTemp\" (No INTEGER PRIMARY KEY AUTOINCREMENT, Code INTEGER, Gjong VARCHAR(10), "
                "Barcode VARCHAR(20), SangpumName VARCHAR(30), OutPay REAL)"_s,
                u"INSERT INTO \"ClinicTemp\" (Gjong, Code, ClinicName, OutPay) VALUES ('후불', 3, '커트', 15000)"_s},
               u"[VerInfo]\nVer=5\n"_s);
    {
        OpenedDatabase db = home.Open();
        // The comparison includes order, so the columns appended to the old table must end up in
        // the order the schema lists them.
        EXPECT_EQ(TableColumns(*db.dm, u"ClinicTemp"_s), Schema::Require(u"ClinicTemp"_s).FieldNames());
        EXPECT_EQ(TableColumns(*db.dm, u"SalesTemp"_s), Schema::Require(u"SalesTemp"_s).FieldNames());
        EXPECT_EQ(StoredVersion(), 5);
        // Adding the columns keeps the line that was already there.
        EXPECT_EQ(db.dm->Scalar(u"SELECT ClinicName FROM \"ClinicTemp\""_s).toString(), u"커트"_s);
        // The old line belongs to nobody known: it is not resumed for anyone.
        EXPECT_EQ(VisitLines::OpenVisit(*db.dm, u"00001"_s), u"다른 고객[]의 저장되지 않은 내역을 취소했습니다."_s);
        // OpenVisit has reported the line as another customer's, with an empty owner between the
        // brackets, and removed it.
        EXPECT_EQ(db.dm->Scalar(u"SELECT count(*) FROM \"ClinicTemp\""_s).toInt(), 0);
    }
    // The next start finds the columns and adds nothing.
    HomeFolders::SetHome(home.Path());
    // Opened directly and not through home.Open(), so that the call below is the first to look for
    // missing columns at this start and its result can be examined.
    Dm dm(HomeFolders::DatabasePath());
    EXPECT_TRUE(SchemaUpgrade::AddMissingColumns(dm.Db()).isEmpty());
}
