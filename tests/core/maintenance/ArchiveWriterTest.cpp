/*
 * Writes archives of a temporary data folder and reads them back to check names, compression,
 * dates and contents. The fixture opens a real database beside an images folder, and the archives
 * go to a separate folder, where leftovers of the work would be noticed. Further tests cover an
 * archive that already exists under the same name, and failures that must leave it as it was.
 */
#include "core/common/AppError.h"
#include "core/maintenance/ArchiveWriter.h"
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"
#include "support/core/ZipTool.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// The names of Clinicstyle rows in a database file, read through a
// connection of its own.
QStringList ClinicNames(const QString& databaseFile)
{
    QStringList names;
    {
        // The connection and its query live in a scope of their own, because Qt wants every user
        // of a connection gone before removeDatabase is called with its name.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"names-reader"_s);
        db.setDatabaseName(databaseFile);
        EXPECT_TRUE(db.open());
        QSqlQuery q(u"SELECT \"Name\" FROM \"Clinicstyle\" ORDER BY \"Name\""_s, db);
        while (q.next())
            names << q.value(0).toString();
    }
    QSqlDatabase::removeDatabase(u"names-reader"_s);
    return names;
}

// Sets the file's modification time through an open handle, as setFileTime needs one; ReadWrite
// leaves the contents alone. It must be called after the last write, which would move the time
// again.
void SetModified(const QString& path, const QDateTime& at)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(at, QFileDevice::FileModificationTime));
}

class ArchiveWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = home.Open();
        folders = DataFolders::OfHome();
        // The tests expect photos under Images/, which holds only while the two folders differ.
        ASSERT_TRUE(folders.ImagesApart());
        QDir().mkpath(folders.imagesDir);
    }
    void AddClinic(const QString& name) { db.dm->Run(u"INSERT INTO \"Clinicstyle\" (\"Name\") VALUES (?)"_s, {name}); }

    // Archives go to out and not to the data folder, where they would themselves become files to
    // archive.
    TempHome home;
    OpenedDatabase db;
    DataFolders folders;
    QTemporaryDir out;
};

TEST_F(ArchiveWriterTest, HoldsCommittedDataAndTheFolderFilesWithTheirDates)
{
    AddClinic(u"committed"_s);
    // With the row still in the write-ahead log, an archive made by copying velmira.db alone would
    // lack it.
    ASSERT_GT(QFileInfo(folders.dataDir + u"velmira.db-wal"_s).size(), 0) << "the row should still sit in the log";

    // Another connection's open transaction is not committed data.
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"other-writer"_s);
        other.setDatabaseName(folders.DatabasePath());
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        // IMMEDIATE takes the write lock at once, so the archive below is made while another
        // connection holds an unfinished write.
        ASSERT_TRUE(q.exec(u"BEGIN IMMEDIATE"_s));
        ASSERT_TRUE(q.exec(u"INSERT INTO \"Clinicstyle\" (\"Name\") VALUES ('uncommitted')"_s));

        // Three files of equal size, each one repeated byte. The last two are archives by name
        // only, so storing them uncompressed must follow from the extension, in either case.
        WriteFileBytes(folders.dataDir + u"notes.txt"_s, QByteArray(5000, 'n'));
        WriteFileBytes(folders.dataDir + u"older.zip"_s, QByteArray(5000, 'z'));
        WriteFileBytes(folders.dataDir + u"LOG.GZ"_s, QByteArray(5000, 'g'));
        QDir(folders.dataDir).mkdir(u"sub"_s);
        // A file in a subfolder, which the expected list of names leaves out.
        WriteFileBytes(folders.dataDir + u"sub/inner.txt"_s, "inner");
        WriteFileBytes(folders.imagesDir + u"00001.jpg"_s, "photo");
        // Even seconds, because the classic zip time field counts in steps of two.
        const QDateTime noteDate(QDate(2023, 5, 6), QTime(7, 8, 10));
        SetModified(folders.dataDir + u"notes.txt"_s, noteDate);

        const QString target = out.filePath(u"2026-01-01.zip"_s);
        const ArchiveResult r = ArchiveWriter::Write(folders, target);
        ASSERT_TRUE(q.exec(u"ROLLBACK"_s));
        // The query and the connection are finished here, and both leave scope before
        // removeDatabase below.
        q.finish();
        other.close();

        EXPECT_EQ(r.path, target);
        // The photo, LOG.GZ, notes.txt, older.zip and the database; the log file gets no entry.
        EXPECT_EQ(r.files, 5);
        EXPECT_EQ(ZipNames(target),
                  (QStringList{u"Images/00001.jpg"_s, u"LOG.GZ"_s, u"notes.txt"_s, u"older.zip"_s, u"velmira.db"_s}));
        for (const ZipEntryInfo& e : ListZip(target)) {
            const bool stored = e.name == u"older.zip"_s || e.name == u"LOG.GZ"_s;
            // In the zip format method 0 is stored and 8 is deflate.
            EXPECT_EQ(e.method, stored ? 0 : 8) << e.name;
            if (e.name == u"notes.txt"_s) {
                EXPECT_EQ(e.modified, noteDate);
            }
        }
        // The database is unpacked into an empty folder, with no log beside it, so the committed
        // row must be in the archived file itself.
        QTemporaryDir scratch;
        const QString copy = scratch.filePath(u"copy.db"_s);
        WriteFileBytes(copy, ReadZipEntry(target, u"velmira.db"_s));
        EXPECT_EQ(ClinicNames(copy), QStringList{u"committed"_s});
        EXPECT_EQ(ReadZipEntry(target, u"Images/00001.jpg"_s), QByteArray("photo"));
    }
    QSqlDatabase::removeDatabase(u"other-writer"_s);
    // Nothing of the work stays beside the archive.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{u"2026-01-01.zip"_s}));
}

// With both paths naming one folder, the photo appears once, at the top level and without the
// Images/ prefix.
TEST_F(ArchiveWriterTest, PhotosInTheDataFolderAreArchivedOnce)
{
    WriteFileBytes(folders.dataDir + u"00001.jpg"_s, "photo");
    const QString target = out.filePath(u"a.zip"_s);
    ArchiveWriter::Write({folders.dataDir, folders.dataDir}, target);
    EXPECT_EQ(ZipNames(target), (QStringList{u"00001.jpg"_s, u"velmira.db"_s}));
}

// The day's earlier archive makes room only once the new one is complete:
// into the trash when there is one, otherwise under a numbered name.
TEST_F(ArchiveWriterTest, ASecondArchiveOfTheDayReplacesTheFirst)
{
    struct Case {
        const char* label;
        bool trash;
    };
    for (const Case c : {Case{"with a trash", true}, Case{"without a trash", false}}) {
        SCOPED_TRACE(c.label);
        QTemporaryDir xdg;
        QTemporaryDir backups;
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        // The freedesktop trash lives under XDG_DATA_HOME. A temporary one keeps the test out of
        // the user's own trash and lets it look inside.
        qputenv("XDG_DATA_HOME", xdg.path().toUtf8());
        // A trash function that answers false plays a system where trashing fails.
        if (!c.trash)
            ArchiveWriter::SetTrash([](const QString&) { return false; });

        const QString target = backups.filePath(u"2026-03-04.zip"_s);
        AddClinic(u"first"_s);
        ArchiveWriter::Write(folders, target);
        const QByteArray first = ReadFileBytes(target);
        AddClinic(u"second"_s);
        const ArchiveResult r = ArchiveWriter::Write(folders, target);
        // Both the environment and the trash function outlive this test, so they are put back
        // before the checks.
        qputenv("XDG_DATA_HOME", saved);
        ArchiveWriter::SetTrash({});

        const QString copy = out.filePath(u"copy.db"_s);
        // out is shared by both rounds, so the previous round's copy is cleared first.
        QFile::remove(copy);
        WriteFileBytes(copy, ReadZipEntry(target, u"velmira.db"_s));
        EXPECT_TRUE(ClinicNames(copy).contains(u"second"_s));
        if (c.trash) {
            EXPECT_TRUE(r.earlierKeptAs.isEmpty());
            EXPECT_EQ(QDir(backups.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"2026-03-04.zip"_s});
            EXPECT_EQ(ReadFileBytes(xdg.filePath(u"Trash/files/2026-03-04.zip"_s)), first);
        } else {
            // The number goes before the extension, so the earlier file still counts as a zip:
            // 2026-03-04.zip becomes 2026-03-04-1.zip.
            EXPECT_EQ(r.earlierKeptAs, backups.filePath(u"2026-03-04-1.zip"_s));
            EXPECT_EQ(ReadFileBytes(r.earlierKeptAs), first);
            EXPECT_FALSE(QFileInfo::exists(xdg.filePath(u"Trash"_s)));
        }
        // Without this the second round would find "second" left over from the first, and its
        // check would prove nothing.
        db.dm->Run(u"DELETE FROM \"Clinicstyle\""_s);
    }
}

TEST_F(ArchiveWriterTest, AFailedBackupLeavesTheEarlierArchiveAndNoLeftovers)
{
    const QString target = out.filePath(u"2026-03-04.zip"_s);
    // Any bytes will do, as the file is only compared and never opened as a zip.
    WriteFileBytes(target, "the earlier archive");

    // A data folder without its database cannot be backed up.
    QTemporaryDir empty;
    try {
        // The trailing slash is needed because folder paths are joined to file names by plain
        // appending.
        ArchiveWriter::Write({empty.path() + u"/"_s, empty.path() + u"/"_s}, target);
        FAIL() << "a data folder without a database was archived";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains(u"데이터베이스 파일이 없습니다"_s)) << e.message();
    }
    EXPECT_EQ(ReadFileBytes(target), QByteArray("the earlier archive"));
    // Hidden files are listed too, so a half-written temporary file would be seen.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"2026-03-04.zip"_s});

    // A folder that cannot be made names itself.
    WriteFileBytes(out.filePath(u"blocker"_s), "x");
    try {
        // blocker is a plain file, so no folder can be made at that path, and the message has to
        // give it in native separators.
        ArchiveWriter::Write(folders, out.filePath(u"blocker/2026-03-04.zip"_s));
        FAIL() << "a folder under a file was written";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(out.filePath(u"blocker"_s)))) << e.message();
    }
}

// The dot is part of the test: "zip" alone is no archive, and neither is a longer extension such
// as .zipx.
TEST(ArchiveNames, ArchivesAreKnownByTheirExtensionInAnyCase)
{
    for (const QString& name : {u"a.zip"_s, u"A.ZIP"_s, u"b.rar"_s, u"c.Cab"_s, u"d.tar.gz"_s, u"e.arj"_s, u"f.LZH"_s})
        EXPECT_TRUE(ArchiveWriter::IsArchiveName(name)) << name;
    for (const QString& name : {u"a.txt"_s, u"zip"_s, u"a.zipx"_s, u"velmira.db"_s})
        EXPECT_FALSE(ArchiveWriter::IsArchiveName(name)) << name;
}

}  // namespace
