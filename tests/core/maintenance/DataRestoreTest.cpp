/*
 * Tests replacing the program's data with an archive: a restore runs Prepare, which unpacks and
 * judges the archive, optionally writes a safety archive of the current data, and then runs Apply,
 * which swaps the files and reopens the database. The tests cover a full restore, an archive
 * lacking a table, a reopening that fails and is rolled back, and a series of archives that
 * Prepare must refuse. Each works on real files in a temporary home and compares rows and bytes
 * before and after.
 */
#include "core/common/AppError.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/maintenance/DataRestore.h"
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"
#include "support/core/ZipTool.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <map>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Every file under a folder with its bytes, for "byte for byte unchanged".
std::map<QString, QByteArray> Contents(const QString& folder)
{
    // Keys are paths relative to the folder, so two snapshots can be compared with ==. Folders are
    // entered with a marker in place of bytes, which makes an empty folder left behind show up as
    // a difference, and hidden files are included for the same reason.
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] =
            QFileInfo(path).isDir() ? QByteArray("<dir>") : ReadFileBytes(path);
    }
    return files;
}

class DataRestoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = home.Open();
        folders = DataFolders::OfHome();
        // Tests write photos straight into this folder, so it has to exist first; mkpath also
        // succeeds when it is already there.
        QDir().mkpath(folders.imagesDir);
    }
    void AddClinic(const QString& name) { db.dm->Run(u"INSERT INTO \"Clinicstyle\" (\"Name\") VALUES (?)"_s, {name}); }
    QStringList Clinics()
    {
        QStringList names;
        // Sorted by name, so expected lists are written in alphabetical order whatever the order
        // of insertion.
        QSqlQuery q = db.dm->Run(u"SELECT \"Name\" FROM \"Clinicstyle\" ORDER BY \"Name\""_s);
        while (q.next())
            names << q.value(0).toString();
        return names;
    }

    TempHome home;
    OpenedDatabase db;
    // The folder names are joined to file names without a separator in between, so they must end
    // in one.
    DataFolders folders;
    // Archives go here, outside the home, so that they do not appear in the listings of the home's
    // entries.
    QTemporaryDir out;
};

TEST_F(DataRestoreTest, RestoresTheArchivedDataAndKeepsTheCurrentInASafetyArchive)
{
    AddClinic(u"backed up"_s);
    WriteFileBytes(folders.dataDir + u"notes.txt"_s, "old notes");
    WriteFileBytes(folders.imagesDir + u"00001.jpg"_s, "old photo");
    const QString archive = out.filePath(u"2026-01-01.zip"_s);
    ArchiveWriter::Write(folders, archive);

    // From here on the live data differs from the archive in each way that matters: a row changed,
    // a row added, a file changed, a file added and a photo changed.
    db.dm->Run(u"UPDATE \"Clinicstyle\" SET \"Name\" = 'changed'"_s);
    AddClinic(u"added later"_s);
    WriteFileBytes(folders.dataDir + u"notes.txt"_s, "new notes");
    WriteFileBytes(folders.dataDir + u"later.txt"_s, "not in the archive");
    WriteFileBytes(folders.imagesDir + u"00001.jpg"_s, "new photo");
    // The changes sit in the log: replaying it onto the restored file would bring them back.
    ASSERT_GT(QFileInfo(folders.dataDir + u"velmira.db-wal"_s).size(), 0);

    DataRestore restore(folders);
    const ExtractedArchive contents = restore.Prepare(archive);
    // The three are the database, notes.txt and the photo.
    EXPECT_EQ(contents.Count(), 3);
    const QString safety = out.filePath(u"Auto_2026-01-02.zip"_s);
    // Has to run before Apply, while the current data is still in place.
    restore.WriteSafetyArchive(safety);
    // Created only now, so it counts just the signals that Apply causes.
    QSignalSpy changed(db.dm.get(), &Dm::tableChanged);
    EXPECT_EQ(restore.Apply(*db.dm), DataRestore::Outcome::Restored);

    EXPECT_EQ(Clinics(), QStringList{u"backed up"_s});
    EXPECT_EQ(ReadFileBytes(folders.dataDir + u"notes.txt"_s), QByteArray("old notes"));
    EXPECT_EQ(ReadFileBytes(folders.imagesDir + u"00001.jpg"_s), QByteArray("old photo"));
    // A restore overwrites what the archive holds but does not delete other files. Rows differ:
    // the database is replaced as a whole, so 'added later' is gone.
    EXPECT_EQ(ReadFileBytes(folders.dataDir + u"later.txt"_s), QByteArray("not in the archive"));
    // One signal for each table of the schema, because any of them may hold other rows after the
    // swap.
    EXPECT_EQ(changed.count(), qsizetype(Schema::Tables().size()));

    // The safety archive holds the data as it was just before.
    QTemporaryDir scratch;
    const QString before = scratch.filePath(u"before.db"_s);
    // SQLite opens files, not bytes in memory, so the archived database is first written out to a
    // folder of its own.
    WriteFileBytes(before, ReadZipEntry(safety, u"velmira.db"_s));
    {
        // The inner block ends the lives of the query and the connection object before
        // removeDatabase, which Qt requires; otherwise it warns that the connection is still in
        // use.
        QSqlDatabase copy = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"safety-reader"_s);
        copy.setDatabaseName(before);
        ASSERT_TRUE(copy.open());
        QSqlQuery q(u"SELECT count(*) FROM \"Clinicstyle\" WHERE \"Name\" IN ('changed', 'added later')"_s, copy);
        ASSERT_TRUE(q.next());
        // Both changes were made while the log was not empty, so finding them in the archived file
        // shows that the safety archive does not miss what sits in the log.
        EXPECT_EQ(q.value(0).toInt(), 2);
    }
    QSqlDatabase::removeDatabase(u"safety-reader"_s);
    EXPECT_EQ(ReadZipEntry(safety, u"Images/00001.jpg"_s), QByteArray("new photo"));

    // No working folder stays beside the data.
    EXPECT_EQ(QDir(home.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter(u"velmira-"_s),
              QStringList());
    // The program goes on writing to the restored file.
    AddClinic(u"after"_s);
    EXPECT_EQ(Clinics(), (QStringList{u"after"_s, u"backed up"_s}));
}

TEST_F(DataRestoreTest, AnArchiveWithFewerTablesGetsThemBackOnReopening)
{
    AddClinic(u"kept"_s);
    // An archive from an older program: one table fewer.
    QTemporaryDir scratch;
    const QString older = scratch.filePath(u"velmira.db"_s);
    // VACUUM INTO writes one complete file that includes changes still in the log, which a plain
    // copy of velmira.db could miss.
    db.dm->Run(u"VACUUM INTO ?"_s, {older});
    {
        QSqlDatabase copy = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"older-writer"_s);
        copy.setDatabaseName(older);
        ASSERT_TRUE(copy.open());
        ASSERT_TRUE(QSqlQuery(copy).exec(u"DROP TABLE \"Yeyak\""_s));
    }
    QSqlDatabase::removeDatabase(u"older-writer"_s);
    const QString archive = out.filePath(u"older.zip"_s);
    // Zipped by hand because ArchiveWriter would pack the live folders, whose database still has
    // the table.
    MakeZip(archive, {{u"velmira.db"_s, ReadFileBytes(older)}});

    DataRestore restore(folders);
    restore.Prepare(archive);
    // No safety archive was written here: Apply depends only on a successful Prepare.
    ASSERT_EQ(restore.Apply(*db.dm), DataRestore::Outcome::Restored);
    EXPECT_EQ(Clinics(), QStringList{u"kept"_s});
    // A table that does not exist has no columns, so a non-empty list shows that reopening created
    // it again.
    EXPECT_FALSE(TableColumns(*db.dm, u"Yeyak"_s).isEmpty());
}

// When the restored data does not open, the data as it was comes back.
TEST_F(DataRestoreTest, AFailedReopenPutsTheDataBack)
{
    AddClinic(u"archived"_s);
    const QString archive = out.filePath(u"a.zip"_s);
    // Written before notes.txt exists, so the archive holds the row 'archived' and no notes. The
    // file must come through both the swap and the way back.
    ArchiveWriter::Write(folders, archive);
    db.dm->Run(u"DELETE FROM \"Clinicstyle\""_s);
    AddClinic(u"current"_s);
    WriteFileBytes(folders.dataDir + u"notes.txt"_s, "current notes");

    // With failingOpens 1, the first opening (0 < 1) throws and the second (1 < 1 is false)
    // succeeds on the data put back: RolledBack. With 99 that second opening throws as well: Lost.
    struct Case {
        const char* label;
        int failingOpens;  // how many openings fail before one succeeds
        DataRestore::Outcome outcome;
    };
    for (const Case c : {Case{"the restored file does not open", 1, DataRestore::Outcome::RolledBack},
                         Case{"nothing opens", 99, DataRestore::Outcome::Lost}}) {
        SCOPED_TRACE(c.label);
        int opens = 0;
        const auto reopen = [&opens, &c](Dm& dm) {
            if (opens++ < c.failingOpens)
                throw AppError(u"열 수 없음"_s);
            ReopenHomeDatabase(dm);
        };
        // A new object for each case, as each goes through its own Prepare and Apply. The first
        // case ends with the data as it began, so the second can use the same archive.
        DataRestore restore(folders);
        restore.Prepare(archive);
        EXPECT_EQ(restore.Apply(*db.dm, reopen), c.outcome);
        // The message of the failed opening is kept even when the rollback succeeds, so the user
        // can be told why.
        EXPECT_EQ(restore.ReopenFailure(), u"열 수 없음"_s);
        if (c.outcome == DataRestore::Outcome::Lost)
            ReopenHomeDatabase(*db.dm);  // the files are back; only the opening was refused
        EXPECT_EQ(Clinics(), QStringList{u"current"_s});
        EXPECT_EQ(ReadFileBytes(folders.dataDir + u"notes.txt"_s), QByteArray("current notes"));
    }
}

// Archives that must not be restored: refused with a message before
// anything of the data changes, and nothing is left anywhere.
TEST_F(DataRestoreTest, CraftedArchivesAreRefusedAndChangeNothing)
{
    WriteFileBytes(folders.dataDir + u"notes.txt"_s, "notes");
    WriteFileBytes(folders.imagesDir + u"00001.jpg"_s, "photo");
    QTemporaryDir scratch;
    const QString goodDb = scratch.filePath(u"good.db"_s);
    db.dm->Run(u"VACUUM INTO ?"_s, {goodDb});
    const QByteArray good = ReadFileBytes(goodDb);
    QByteArray damaged = good;
    // Overwrites bytes 8,192 up to 24,575 and leaves the start of the file alone. It still looks
    // like a SQLite database and gets past that test, so only the deeper check can refuse it.
    for (qsizetype i = 4096 * 2; i < 4096 * 6 && i < damaged.size(); ++i)
        damaged[i] = char(0xA5);
    // Goes into most cases beside the odd entry, so that the refusal comes from that entry and not
    // from a missing database.
    const CraftedEntry database{u"velmira.db"_s, good};

    struct Case {
        const char* label;
        std::vector<CraftedEntry> entries;
        QString message;
    };
    // The message is a part of the expected text that is particular to the case, so an archive
    // refused for some other reason fails the test.
    const std::vector<Case> cases = {
        {"a parent folder", {database, {u"../escaped-velmira"_s, "x"}}, u"../escaped-velmira"_s},
        {"an absolute name", {database, {u"/tmp/escaped-velmira"_s, "x"}}, u"절대 경로"_s},
        {"out of the photo folder",
         {database, {u"Images/../../escaped-velmira"_s, "x"}},
         u"Images/../../escaped-velmira"_s},
        {"a deeper folder", {database, {u"sub/x.txt"_s, "x"}}, u"폴더"_s},
        {"a backslash", {database, {u"Images\\x.jpg"_s, "x"}}, u"역슬래시"_s},
        {"a drive letter", {database, {u"C:x"_s, "x"}}, u"드라이브"_s},
        {"a symbolic link", {database, {u"link"_s, "/etc/passwd", 0, true}}, u"심볼릭 링크"_s},
        {"a name twice", {database, {u"notes.txt"_s, "a"}, {u"notes.txt"_s, "b"}}, u"두 번"_s},
        {"an encrypted entry", {database, {u"notes.txt"_s, "secret", 0, false, true}}, u"암호화"_s},
        {"an entry inflating past the cap", {database, {u"big.txt"_s, {}, 4 << 20, false, false, 1024}}, u"한도"_s},
        {"a log of the database", {database, {u"velmira.db-wal"_s, "log"}}, u"로그"_s},
        {"no database", {{u"notes.txt"_s, "x"}}, u"velmira.db가 없습니다"_s},
        {"a database that is not one", {{u"velmira.db"_s, "hello"}}, u"SQLite 데이터베이스 파일이 아닙니다"_s},
        {"a database failing its check", {{u"velmira.db"_s, damaged}}, u"데이터베이스를 쓸 수 없습니다"_s},
    };
    ExtractLimits limits;
    // The cap is 1,048,576 bytes and the big entry inflates to 4 << 20 = 4,194,304, so the limit
    // is passed without a huge test file.
    limits.maxEntryBytes = 1 << 20;

    const auto expectRefused = [&](const QString& archive, const QString& message) {
        // Moves the log into the database file and empties it, so that the snapshots compare a
        // settled state. finish() releases the statement, which would otherwise stay active.
        db.dm->Run(u"PRAGMA wal_checkpoint(TRUNCATE)"_s).finish();
        const auto dataBefore = Contents(folders.dataDir);
        const auto imagesBefore = Contents(folders.imagesDir);
        const QStringList homeBefore =
            QDir(home.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        DataRestore restore(folders, limits);
        try {
            restore.Prepare(archive);
            // Reached only if Prepare accepted the archive. An exception other than AppError is
            // not caught here and fails the test.
            ADD_FAILURE() << "restored";
        } catch (const AppError& e) {
            EXPECT_TRUE(e.message().contains(message)) << e.message();
            // The message must also name the archive, written with the platform's separators.
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(archive))) << e.message();
        }
        // After a refused Prepare there is nothing to apply, and Apply must say so by throwing
        // instead of touching the data.
        EXPECT_THROW(restore.Apply(*db.dm), AppError);
        EXPECT_EQ(Contents(folders.dataDir), dataBefore);
        EXPECT_EQ(Contents(folders.imagesDir), imagesBefore);
        EXPECT_EQ(QDir(home.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), homeBefore);
        // The places the crafted names aim at: beside the home and directly under /tmp.
        for (const QString& outside : {QDir(home.Path()).filePath(u"../escaped-velmira"_s), u"/tmp/escaped-velmira"_s})
            EXPECT_FALSE(QFileInfo::exists(outside)) << outside;
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString archive = out.filePath(u"crafted-%1.zip"_s.arg(n++));
        MakeZip(archive, c.entries);
        expectRefused(archive, c.message);
    }

    SCOPED_TRACE("a truncated archive, and a file that is no archive");
    const QString whole = out.filePath(u"whole.zip"_s);
    ArchiveWriter::Write(folders, whole);
    const QByteArray bytes = ReadFileBytes(whole);
    const QString truncated = out.filePath(u"truncated.zip"_s);
    // A zip file keeps its directory of entries at the end, so the first half has none and cannot
    // be opened at all.
    WriteFileBytes(truncated, bytes.left(bytes.size() / 2));
    expectRefused(truncated, u"압축 파일을 열 수 없습니다"_s);
    const QString text = out.filePath(u"text.zip"_s);
    WriteFileBytes(text, "this is not a zip archive");
    expectRefused(text, u"압축 파일을 열 수 없습니다"_s);
}

// RefusedName returns an empty string for an accepted name and a reason for a refused one. Only a
// plain file name, or one directly under "Images/", passes. The folder name is case-sensitive, so
// "images/x.jpg" is refused, while the database's side files are refused in capitals too.
TEST(ArchiveEntryNames, OnlyBareNamesAndPhotosAreAccepted)
{
    for (const QString& name : {u"velmira.db"_s, u"notes.txt"_s, u"Images/00001.jpg"_s, u".hidden"_s})
        EXPECT_EQ(ArchiveExtractor::RefusedName(name), QString()) << name;
    for (const QString& name :
         {u""_s, u".."_s, u"a/../b"_s, u"Images/x/y.jpg"_s, u"images/x.jpg"_s, u"Images/"_s, u"Images/.."_s, u"a\\b"_s,
          u"C:\\x"_s, u"/x"_s, u"velmira.db-shm"_s, u"VELMIRA.DB-JOURNAL"_s, u"a\nb"_s})
        EXPECT_NE(ArchiveExtractor::RefusedName(name), QString()) << name;
}

}  // namespace
