/*
 * Runs the admin program as a separate process on a temporary home and judges it by its exit code,
 * its output and the files it leaves. The tests open the database only inside short blocks or
 * helpers, so that their own connection is gone before the program works on the same home. Between
 * them they cover a full backup, restore and repair, the refusal while the home is in use, and an
 * archive that cannot be restored.
 */
#include "core/shell/InstanceGuard.h"
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"
#include "support/core/ZipTool.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

ProcessResult Admin(const TempHome& home, const QStringList& args)
{
    return RunProgram(QStringLiteral(VELMIRA_ADMIN_PATH), QStringList{u"--home"_s, home.Path()} + args);
}

// Opens the database anew for each count, so the number comes from what the other process left on
// disk and not from an older connection.
int ClinicCount(const TempHome& home)
{
    OpenedDatabase db = home.Open();
    return db.dm->Scalar(u"SELECT count(*) FROM \"Clinicstyle\""_s).toInt();
}

TEST(MaintenanceCommands, BackupRestoreAndRepairAHome)
{
    TempHome home;
    {
        OpenedDatabase db = home.Open();
        db.dm->Run(u"INSERT INTO \"Clinicstyle\" (\"Name\") VALUES ('one')"_s);
    }
    QTemporaryDir out;
    const QString archive = out.filePath(u"nightly.zip"_s);

    ProcessResult r = Admin(home, {u"backup"_s, archive});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.out.contains(u"개의 파일을 압축하였습니다."_s)) << r.out;
    EXPECT_TRUE(ZipNames(archive).contains(u"velmira.db"_s));

    // Without a file: the day's archive in the backup folder.
    r = Admin(home, {u"backup"_s});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // This has to be checked before the restore below, which puts its own Auto_ archive into the
    // same folder; the list would then hold two names.
    EXPECT_EQ(QDir(home.File(u"Backup"_s)).entryList({u"*.zip"_s}),
              QStringList{QDate::currentDate().toString(u"yyyy-MM-dd"_s) + u".zip"_s});

    {
        OpenedDatabase db = home.Open();
        db.dm->Run(u"INSERT INTO \"Clinicstyle\" (\"Name\") VALUES ('two')"_s);
    }
    r = Admin(home, {u"restore"_s, archive});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.out.contains(u"압축 풀기 완료 : 1"_s)) << r.out;
    // The row 'two' was added after the archive was made, so a count of 1 means that the archived
    // state replaced the current one and was not merged with it.
    EXPECT_EQ(ClinicCount(home), 1);
    EXPECT_TRUE(
        QFileInfo::exists(home.File(u"Backup/Auto_"_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s) + u".zip"_s)));

    r = Admin(home, {u"repair"_s});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.out.startsWith(u"완료되었습니다."_s)) << r.out;
}

TEST(MaintenanceCommands, RestoreAndRepairWaitForTheProgramToClose)
{
    TempHome home;
    {
        OpenedDatabase db = home.Open();
    }
    QTemporaryDir out;
    const QString archive = out.filePath(u"a.zip"_s);
    ASSERT_EQ(Admin(home, {u"backup"_s, archive}).exitCode, 0);

    // The test process itself holds the guard for this home and so plays the running program. It
    // stays held to the end of the test, also during the last backup.
    InstanceGuard running(home.Path());
    ASSERT_EQ(running.Acquire(), InstanceGuard::Outcome::Acquired);
    for (const QStringList& args : {QStringList{u"restore"_s, archive}, QStringList{u"repair"_s}}) {
        const ProcessResult r = Admin(home, args);
        EXPECT_EQ(r.exitCode, 1) << args.join(u' ');
        EXPECT_TRUE(r.err.contains(u"프로그램이 이 홈을 사용하고 있습니다"_s)) << r.err;
    }
    // A restore saves an automatic backup there first, so the refusal has to come before that
    // step. The backup above was given a path outside the home and did not create the folder
    // either.
    EXPECT_FALSE(QFileInfo::exists(home.File(u"Backup"_s))) << "nothing written while refused";
    // A backup only reads, so it may run beside the program.
    EXPECT_EQ(Admin(home, {u"backup"_s, out.filePath(u"b.zip"_s)}).exitCode, 0);
}

TEST(MaintenanceCommands, ARefusedArchiveFailsWithItsMessage)
{
    TempHome home;
    {
        OpenedDatabase db = home.Open();
    }
    QTemporaryDir out;
    const QString archive = out.filePath(u"bad.zip"_s);
    MakeZip(archive, {{u"notes.txt"_s, "x"}});
    const ProcessResult r = Admin(home, {u"restore"_s, archive});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(u"velmira.db가 없습니다"_s)) << r.err;
}

}  // namespace
