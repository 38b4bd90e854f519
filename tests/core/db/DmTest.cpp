/*
 * Exercises Dm on real database files in temporary homes, from sorted queries and key numbering to
 * transactions, reopening, a killed process and files that must be refused. In the transaction
 * test, rows and change announcements share one fate: both wait for the outermost Commit and are
 * dropped when a guard ends without it. The tests that call HomeFolders::DatabasePath() directly
 * depend on the home having been chosen beforehand.
 */
#include "support/core/TempHome.h"

#include "core/common/AppError.h"
#include "core/common/HomeFolders.h"
#include "core/db/Dm.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QFile>
#include <QSignalSpy>
#include <QSqlQuery>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// A file that cannot be opened gives an empty array, which differs from any 32-byte hash, so a
// file that vanished between two calls shows up as changed.
QByteArray Digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Keeps the order in which the query yields its rows, so comparing the list checks the sort as
// well as the filter. No rows give an empty list.
QStringList Names(QSqlQuery q, const QString& column)
{
    QStringList out;
    while (q.next())
        out << q.value(column).toString();
    return out;
}

}  // namespace

TEST(Dm, DetailRowsComeInScreenOrder)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    dm.Run(u"INSERT INTO \"InoutChk\" (Code, Gdate) VALUES (1, '2026-12-01'), (2, '2026-12-01'), (1, '2026-12-02')"_s);
    EXPECT_EQ(Names(dm.StaffInoutChk(1), u"Gdate"_s), (QStringList{u"2026-12-01"_s, u"2026-12-02"_s}));
    // For supplier 3, 'b' is inserted first but dated later, so the result must be a, b. The row
    // of supplier 4 must not appear.
    dm.Run(
        u"INSERT INTO \"SangpumIn\" (Companycode, GDate, SangpumName) VALUES (3, '2026-02-02', 'b'),"
        " (3, '2026-01-01', 'a'), (4, '2026-01-01', 'x')"_s);
    EXPECT_EQ(Names(dm.SupplierSangpumIn(3), u"SangpumName"_s), (QStringList{u"a"_s, u"b"_s}));
}

TEST(Dm, TransactionGuardCommitsWholeOrNothing)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    // The spies are attached before the first write because they record only signals emitted after
    // their creation.
    QSignalSpy tables(&dm, &Dm::tableChanged);
    QSignalSpy customers(&dm, &Dm::customerChanged);
    // Called only after a guard has gone: the same connection would also see its own uncommitted
    // rows.
    auto count = [&dm] { return dm.Scalar(u"SELECT count(*) FROM \"Gomast\""_s).toInt(); };

    {  // left without Commit: rolled back, nothing announced
        Dm::Transaction tx(dm);
        dm.Run(u"INSERT INTO \"Gomast\" (Gono) VALUES ('00001')"_s);
        dm.NotifyCustomerChanged(u"00001"_s);
    }
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(customers.count(), 0);

    {  // nested guards join the outer one; announcements wait for the commit
        Dm::Transaction outer(dm);
        dm.Run(u"INSERT INTO \"Gomast\" (Gono) VALUES ('00001')"_s);
        {
            Dm::Transaction inner(dm);
            dm.Run(u"INSERT INTO \"Gomast\" (Gono) VALUES ('00002')"_s);
            dm.NotifyTableChanged(u"Gomast"_s);
            dm.NotifyTableChanged(u"Gomast"_s);
            // The inner Commit ends only the inner part. The signal count is still 0 below, until
            // the outer guard commits.
            inner.Commit();
        }
        EXPECT_EQ(tables.count(), 0);
        outer.Commit();
    }
    EXPECT_EQ(count(), 2);
    // The same table was announced twice inside the transaction, yet one signal arrives.
    EXPECT_EQ(tables.count(), 1);

    {  // an inner part that failed dooms the whole
        Dm::Transaction outer(dm);
        dm.Run(u"INSERT INTO \"Gomast\" (Gono) VALUES ('00003')"_s);
        try {
            Dm::Transaction inner(dm);
            // This throws before inner.Commit(), so the inner guard is destroyed uncommitted.
            // Swallowing the exception does not rescue the outer guard: its Commit throws, '00003'
            // is dropped and the count stays at 2.
            dm.Run(u"INSERT INTO \"NoSuchTable\" VALUES (1)"_s);
            inner.Commit();
        } catch (const AppError&) {
        }
        EXPECT_THROW(outer.Commit(), AppError);
    }
    EXPECT_EQ(count(), 2);

    // Outside a transaction an announcement is immediate.
    dm.NotifyCustomerChanged(u"00002"_s);
    // A count of 1 also shows that the announcement from the rolled-back block was discarded and
    // not merely delayed. It is an ASSERT because the next line reads the first entry.
    ASSERT_EQ(customers.count(), 1);
    EXPECT_EQ(customers.at(0).at(0).toString(), u"00002"_s);
}

TEST(Dm, NextCodeIsLargestPlusOne)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    // An empty table starts at 1.
    EXPECT_EQ(dm.NextCode(u"Clinicstyle"_s), 1);
    // The largest code is 7, so the next is 8. Counting on from the last row inserted would give
    // 4, and the gaps below 7 are not filled.
    dm.Run(u"INSERT INTO \"Clinicstyle\" (code, Name) VALUES (1, 'a'), (7, 'b'), (3, 'c')"_s);
    EXPECT_EQ(dm.NextCode(u"Clinicstyle"_s), 8);
    EXPECT_EQ(dm.NextCode(u"Sangpum"_s, u"Code"_s), 1);
    // Table and column names cannot be bound as values, so text that is not a plain name has to
    // throw before it becomes part of a statement.
    EXPECT_THROW(dm.NextCode(u"Clinicstyle; DROP TABLE Gomast"_s), AppError);
    EXPECT_THROW(dm.NextCode(u"Clinicstyle"_s, u"code) FROM Gomast --"_s), AppError);
}

TEST(Dm, CloseAndReopenAllTables)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    db.dm->Run(u"INSERT INTO \"Yeyak\" (Name) VALUES ('박')"_s);
    db.dm->CloseAllTables();
    EXPECT_FALSE(db.dm->IsOpen());
    db.dm->OpenAllTables();
    EXPECT_EQ(db.dm->Scalar(u"SELECT Name FROM \"Yeyak\""_s).toString(), u"박"_s);
}

TEST(Dm, CommittedRowSurvivesAKilledProcess)
{
    TempHome home;
    {
        // The scope creates the tables and closes the connection before the fork, since a SQLite
        // connection must not be carried into a child process.
        OpenedDatabase db = home.Open();
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            Dm dm(HomeFolders::DatabasePath());
            Dm::Transaction tx(dm);
            dm.Run(u"INSERT INTO \"Clinic\" (Gono, ClinicName) VALUES ('00042', 'after kill')"_s);
            tx.Commit();
        } catch (...) {
            // _exit skips exit handlers and keeps the child from running on into the remaining
            // tests. Status 3 is a normal exit, so the WIFSIGNALED check in the parent fails.
            _exit(3);
        }
        kill(getpid(), SIGKILL);
        _exit(4);
    }
    int status = 0;
    // Blocks until the child has ended, so the parent reopens the database only afterwards.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    OpenedDatabase db = home.Open();
    EXPECT_EQ(db.dm->Scalar(u"SELECT ClinicName FROM \"Clinic\" WHERE Gono = '00042'"_s).toString(), u"after kill"_s);
}

TEST(Dm, RefusesFilesThatAreNotSoundDatabasesAndLeavesThemAlone)
{
    struct Case {
        const char* what;
        QByteArray content;
    };
    // The explicit length keeps the terminating zero byte, which is part of the 16-byte SQLite
    // signature. With 4080 filler bytes the file is 4096 long: the signature is right and the rest
    // of the header is nonsense, so looking at the signature alone would not reject it.
    QByteArray damaged("SQLite format 3\0", 16);
    damaged.append(QByteArray(4080, '\x5a'));
    const Case cases[] = {{"text file", "name,phone\n김,010\n"}, {"damaged header", damaged}};
    for (const Case& c : cases) {
        TempHome home;
        // Must precede DatabasePath(), which is derived from the current home.
        HomeFolders::SetHome(home.Path());
        const QString path = HomeFolders::DatabasePath();
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        const QByteArray before = Digest(path);
        try {
            home.Open();
            ADD_FAILURE() << c.what << ": opened";
        } catch (const AppError& e) {
            EXPECT_TRUE(e.message().contains(path)) << c.what << ": " << e.message().toStdString();
        }
        EXPECT_EQ(Digest(path), before) << c.what;
        // SQLite keeps its write-ahead log in this companion file; its absence shows that nothing
        // was started beside the refused file.
        EXPECT_FALSE(QFile::exists(path + u"-wal"_s)) << c.what;
    }
}
