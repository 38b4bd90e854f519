/*
 * Tests the backup, restore and rebuild forms, and the automatic backup at close, on a real
 * database in a temporary home. The clock is fixed, so archive names and the days since the last
 * backup are the same on each run. The backup tests store folder, cycle and last date with
 * SetBackup, run the form and then look at the archive, the panel and the recorded prompts. The
 * restore tests use rows of Clinicstyle as markers: which names are left tells which state of the
 * data is in place.
 */
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"
#include "support/core/ZipTool.h"
#include "support/ui/ModalDriver.h"

#include "core/common/Clock.h"
#include "core/maintenance/ArchiveWriter.h"
#include "core/shell/LoginState.h"
#include "core/shell/SetupSettings.h"
#include "ui/common/ScriptedPrompter.h"
#include "ui/maintenance/ArchiveProgressPanel.h"
#include "ui/maintenance/TFrmBackup.h"
#include "ui/maintenance/TFrmDataRebuild.h"
#include "ui/maintenance/TFrmRestore.h"
#include "ui/shell/AutoBackupCheck.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// The archive names expected below spell this date out, so they have to change together with it.
const QDate kToday(2026, 3, 10);

class MaintenanceFormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::Fix(QDateTime(kToday, QTime(20, 0)));
        db = home.Open();
    }
    void TearDown() override
    {
        Clock::Fix(std::nullopt);
        // The login outlives the fixture object, so it is cleared here or the next test would
        // start logged in.
        LoginState::LogOut();
    }
    Dm& dm() { return *db.dm; }
    // Changes only these settings and keeps the rest as loaded. Load's result is dereferenced
    // unchecked, so the settings must already exist.
    void SetBackup(const QString& path, int cycle, const QString& lastDate)
    {
        SetupSettings s = *SetupSettings::Load(dm());
        s.backupPath = path;
        s.backupChk = cycle;
        s.Save(dm());
        // Written after Save, so that saving the loaded settings cannot put the earlier date back.
        dm().Run(u"UPDATE \"Setup\" SET \"BackupDate\" = ?"_s, {lastDate});
    }
    QString BackupDate() { return SetupSettings::Load(dm())->backupDate; }
    // This is the folder used when the backup path is empty; a test with its own path must not
    // look here.
    QString DailyArchive() { return home.File(u"Backup/2026-03-10.zip"_s); }
    void AddClinic(const QString& name) { dm().Run(u"INSERT INTO \"Clinicstyle\" (\"Name\") VALUES (?)"_s, {name}); }
    QStringList Clinics()
    {
        QStringList names;
        QSqlQuery q = dm().Run(u"SELECT \"Name\" FROM \"Clinicstyle\" ORDER BY \"Name\""_s);
        while (q.next())
            names << q.value(0).toString();
        return names;
    }

    // Declared before db and so destroyed after it, which keeps the folder in place until the
    // database object is gone.
    TempHome home;
    OpenedDatabase db;
    ScriptedPrompter prompter;
};

TEST_F(MaintenanceFormsTest, BackupSavesTheDaysArchiveAndCountsTheFiles)
{
    SetBackup(QString(), 3, QString());
    // A second file beside the database: the message must count 2, and other files in the data
    // folder must be archived as well.
    WriteFileBytes(HomeFolders::DataDir() + u"notes.txt"_s, "notes");
    TFrmBackup form(dm());
    EXPECT_EQ(form.windowTitle(), u"자료저장"_s);
    form.show();
    QTest::mouseClick(ButtonOf(&form, u"저장"_s), Qt::LeftButton);

    EXPECT_EQ(prompter.Messages(Prompter::Icon::Information), QStringList{u"2 개의 파일을 압축하였습니다."_s});
    EXPECT_EQ(ZipNames(DailyArchive()), (QStringList{u"notes.txt"_s, u"velmira.db"_s}));
    EXPECT_EQ(form.PathLabel()->text(), QDir::toNativeSeparators(DailyArchive()));
    QStringList listed;
    for (int i = 0; i < form.Panel()->List()->count(); ++i)
        listed << form.Panel()->List()->item(i)->text();
    // The panel has the database first, while ZipNames gives the two names the other way round, so
    // the lists need separate expected values.
    EXPECT_EQ(listed, (QStringList{u"velmira.db"_s, u"notes.txt"_s}));
    EXPECT_EQ(form.Panel()->WholeGauge()->value(), 1000);
    EXPECT_EQ(form.Panel()->Status(), QString());
    EXPECT_TRUE(ButtonOf(&form, u"닫기"_s)->isEnabled());
}

TEST_F(MaintenanceFormsTest, BackupIntoAFolderThatCannotBeMadeSaysWhereAndWhy)
{
    // A plain file stands where a folder is needed, so blocker/Backup cannot be created, whatever
    // rights the test runs with.
    WriteFileBytes(home.File(u"blocker"_s), "a file");
    SetBackup(u"blocker/Backup"_s, 3, QString());
    TFrmBackup form(dm());
    form.show();
    QTest::mouseClick(ButtonOf(&form, u"저장"_s), Qt::LeftButton);
    const QStringList errors = prompter.Messages(Prompter::Icon::Error);
    ASSERT_EQ(errors.size(), 1);
    // The stored path is relative; the message must show it in full, resolved against the home
    // folder.
    EXPECT_TRUE(errors.first().contains(QDir::toNativeSeparators(home.File(u"blocker/Backup"_s)))) << errors.first();
    EXPECT_TRUE(prompter.Messages(Prompter::Icon::Information).isEmpty());
}

// The form at close works on its own; "종료" appears when it is done.
void FinishWhenDone()
{
    // Has to be called before the form opens. It then looks for the button every 10 ms, because
    // the form works without any input and gives no other sign here that it is done.
    WhenModal([](QDialog* form) {
        // Owned by the form, so the polling stops when the form is destroyed.
        auto* timer = new QTimer(form);
        QObject::connect(timer, &QTimer::timeout, form, [form] {
            QPushButton* finish = ButtonOf(form, u"종료"_s);
            // The button may be missing or hidden while the backup runs, and both count as not
            // done yet.
            if (finish && finish->isVisible())
                finish->click();
        });
        timer->start(10);
    });
}

TEST_F(MaintenanceFormsTest, AutomaticBackupAtCloseFollowsTheCycle)
{
    struct Case {
        const char* label;
        bool loggedIn;
        int cycle;
        QString last;
        bool writable;
        bool archive;
        QString dateAfter;
    };
    // Today is 2026-03-10. With a cycle of 3, a backup from 03-08 is two days old and not due,
    // while one from 03-07 is three days old and is. A cycle of 0 saves at every close, even when
    // the last backup is from today. The failed backup keeps its old date of 03-01, so it remains
    // due.
    const Case cases[] = {
        {"two days of three", true, 3, u"2026-03-08"_s, true, false, u"2026-03-08"_s},
        {"three days of three", true, 3, u"2026-03-07"_s, true, true, u"2026-03-10"_s},
        {"every close", true, 0, u"2026-03-10"_s, true, true, u"2026-03-10"_s},
        {"nobody logged in", false, 0, u"2026-03-01"_s, true, false, u"2026-03-01"_s},
        {"a folder that cannot be written", true, 3, u"2026-03-01"_s, false, false, u"2026-03-01"_s},
    };
    WriteFileBytes(home.File(u"blocker"_s), "a file");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // An archive left by the case before would make a case that expects none fail.
        QFile::remove(DailyArchive());
        prompter.Clear();
        SetBackup(c.writable ? QString() : u"blocker/Backup"_s, c.cycle, c.last);
        if (c.loggedIn)
            LoginState::SetLoggedIn(u"마스터"_s, u"제한없음"_s);
        else
            LoginState::LogOut();
        // The form also opens when the folder cannot be written: the backup is due, it just ends
        // in an error and without an archive. The helper is registered only when a form will come
        // to use it up.
        const bool formExpected = c.loggedIn && (c.archive || !c.writable);
        if (formExpected)
            FinishWhenDone();

        RunAutoBackupCheck(dm(), nullptr);

        EXPECT_EQ(QFileInfo::exists(DailyArchive()), c.archive);
        EXPECT_EQ(BackupDate(), c.dateAfter);
        EXPECT_EQ(prompter.Messages(Prompter::Icon::Error).size(), c.writable ? 0 : 1);
    }
}

TEST_F(MaintenanceFormsTest, RestoreBringsTheArchivedDataBack)
{
    AddClinic(u"archived"_s);
    // A folder of its own, outside the data that the restore replaces.
    QTemporaryDir out;
    const QString archive = out.filePath(u"2026-03-01.zip"_s);
    // Written between the two inserts, so it holds "archived" but not "later"; a true restore must
    // make "later" disappear.
    ArchiveWriter::Write(DataFolders::OfHome(), archive);
    AddClinic(u"later"_s);

    TFrmRestore form(dm());
    EXPECT_EQ(form.windowTitle(), u"자료 복구"_s);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    form.show();

    // "No" and a cancelled choice leave everything.
    prompter.AnswerNo();
    QTest::mouseClick(ButtonOf(&form, u"복구"_s), Qt::LeftButton);
    // An empty file name stands for a file dialog that was cancelled.
    prompter.AnswerYes().AnswerFile(QString());
    QTest::mouseClick(ButtonOf(&form, u"복구"_s), Qt::LeftButton);
    EXPECT_EQ(Clinics(), (QStringList{u"archived"_s, u"later"_s}));

    // Drops the questions of the two abandoned tries, so that the count below covers only the
    // third.
    prompter.Clear();
    prompter.AnswerYes().AnswerFile(archive);
    QTest::mouseClick(ButtonOf(&form, u"복구"_s), Qt::LeftButton);
    ASSERT_EQ(prompter.Questions().size(), 1u);
    EXPECT_EQ(prompter.Questions().front().text, u"기존의 사용중인 모든 자료가 삭제됩니다.\n\n복구 하시겠습니까?."_s);
    // The script answered yes, so this No is the default offered with the question and not the
    // reply: pressing Enter by habit must not delete the data.
    EXPECT_EQ(prompter.Questions().front().answer, Prompter::Default::No);
    EXPECT_EQ(prompter.Messages(Prompter::Icon::Information), QStringList{u"압축 풀기 완료 : 1"_s});
    EXPECT_EQ(Clinics(), QStringList{u"archived"_s});
    EXPECT_EQ(form.Panel()->List()->count(), 1);
    // The data in use was saved under this name before it was replaced, so a restore can be
    // undone.
    EXPECT_TRUE(QFileInfo::exists(home.File(u"Backup/Auto_2026-03-10.zip"_s)));
}

TEST_F(MaintenanceFormsTest, ARefusedArchiveIsReportedAndChangesNothing)
{
    AddClinic(u"current"_s);
    QTemporaryDir out;
    const QString archive = out.filePath(u"bad.zip"_s);
    // The second entry points outside the target folder. The whole archive must be refused for it,
    // including the database entry that comes first.
    MakeZip(archive, {{u"velmira.db"_s, QByteArray("SQLite format 3")}, {u"../escape"_s, "x"}});
    TFrmRestore form(dm());
    form.show();
    prompter.AnswerYes().AnswerFile(archive);
    QTest::mouseClick(ButtonOf(&form, u"복구"_s), Qt::LeftButton);
    const QStringList errors = prompter.Messages(Prompter::Icon::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QDir::toNativeSeparators(archive))) << errors.first();
    EXPECT_EQ(Clinics(), QStringList{u"current"_s});
    // No automatic backup exists, so the archive is checked and refused before the restore starts
    // to touch anything.
    EXPECT_FALSE(QFileInfo::exists(home.File(u"Backup/Auto_2026-03-10.zip"_s)));
}

TEST_F(MaintenanceFormsTest, RebuildFillsTheGaugeAndSaysDone)
{
    TFrmDataRebuild form(dm());
    EXPECT_EQ(form.windowTitle(), u"자료정리"_s);
    form.show();
    QTest::mouseClick(ButtonOf(&form, u"정리"_s), Qt::LeftButton);
    EXPECT_EQ(prompter.Messages(Prompter::Icon::Information), QStringList{u"완료되었습니다."_s});
    // Only a lower bound, so the test does not depend on the exact number of steps; it still shows
    // that the gauge was given a real range.
    EXPECT_GT(form.Gauge()->maximum(), 20);
    EXPECT_EQ(form.Gauge()->value(), form.Gauge()->maximum());
}

}  // namespace
