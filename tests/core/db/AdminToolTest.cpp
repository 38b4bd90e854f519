/*
 * Runs the admin program as a separate process and judges it by its exit code, its two output
 * streams and what it leaves on disk. The normal path runs init first, because check reports on
 * the database that init creates. The failure cases prepare a folder that cannot serve as a home,
 * expect a non-zero exit and, where the path matters, look for it in the error text or confirm
 * that nothing was created.
 */
#include "support/core/TempHome.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {
const QString kAdmin = QStringLiteral(VELMIRA_ADMIN_PATH);
// Hidden and system entries are included so that a dot file left by a command still counts as
// something created. The "." and ".." entries are left out, or no folder would ever be empty.
constexpr QDir::Filters kAnything = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
}  // namespace

TEST(AdminTool, InitThenCheckOnAFreshFolder)
{
    TempHome tmp;
    // Neither "new" nor "new/salon" exists yet, so init has to create both levels.
    const QString home = tmp.File(u"new/salon"_s);
    const ProcessResult init = RunProgram(kAdmin, {u"--home"_s, home, u"init"_s});
    ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
    // The spacing is matched exactly: init pads the count with three spaces, while check below
    // prints one.
    EXPECT_TRUE(init.out.contains(u"tables:   29"_s)) << init.out.toStdString();
    EXPECT_TRUE(init.out.contains(home + u"/Data/"_s));
    EXPECT_TRUE(QFile::exists(home + u"/Data/velmira.db"_s));

    const ProcessResult check = RunProgram(kAdmin, {u"--home"_s, home, u"check"_s});
    ASSERT_EQ(check.exitCode, 0) << check.err.toStdString();
    EXPECT_TRUE(check.out.contains(u"integrity: ok"_s));
    // check lists a table name, a tab and its row count. A fresh home already holds one Setup row,
    // but no Gomast rows.
    EXPECT_TRUE(check.out.contains(u"Setup\t1"_s));
    EXPECT_TRUE(check.out.contains(u"Gomast\t0"_s));
    EXPECT_TRUE(check.out.contains(u"tables: 29"_s));
}

TEST(AdminTool, ErrorsGoToStderrWithNonZeroExit)
{
    TempHome tmp;
    // A database that is not SQLite.
    QDir().mkpath(tmp.File(u"h/Data"_s));
    {
        // The inner scope closes the file, so the text is on disk before the other process opens
        // it.
        QFile f(tmp.File(u"h/Data/velmira.db"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database at all");
    }
    const ProcessResult bad = RunProgram(kAdmin, {u"--home"_s, tmp.File(u"h"_s), u"init"_s});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_TRUE(bad.err.contains(tmp.File(u"h/Data/velmira.db"_s))) << bad.err.toStdString();
    EXPECT_TRUE(bad.out.isEmpty());

    // A home that cannot be created.
    {
        // An empty regular file stands where a parent folder is needed, so "plainfile/home" cannot
        // be made beneath it.
        QFile f(tmp.File(u"plainfile"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const ProcessResult noHome = RunProgram(kAdmin, {u"--home"_s, tmp.File(u"plainfile/home"_s), u"init"_s});
    EXPECT_NE(noHome.exitCode, 0);
    EXPECT_TRUE(noHome.err.contains(tmp.File(u"plainfile"_s))) << noHome.err.toStdString();

    // check never creates a home.
    const ProcessResult missing = RunProgram(kAdmin, {u"--home"_s, tmp.File(u"absent"_s), u"check"_s});
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_FALSE(QDir(tmp.File(u"absent"_s)).exists());

    const ProcessResult unknown = RunProgram(kAdmin, {u"frobnicate"_s});
    EXPECT_NE(unknown.exitCode, 0);
}

// Only "init" makes a home. Any other command on a folder without a database
// where the alias points says so, names the folder, and creates nothing there.
TEST(AdminTool, CommandsOtherThanInitNeedAnExistingHome)
{
    TempHome tmp;
    const QString csv = QStringLiteral(VELMIRA_SOURCE_DIR) + u"/data/zipcodes-sample.csv"_s;
    // load-zipcodes gets the real sample file, so its failure comes from the folder and not from a
    // missing argument.
    const QStringList commands[] = {{u"check"_s}, {u"recalc-dates"_s}, {u"load-zipcodes"_s, csv}};
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.first().toStdString());
        // One folder per command, so anything left by one cannot affect the check of the next.
        const QString empty = tmp.File(u"empty-"_s + command.first());
        ASSERT_TRUE(QDir().mkpath(empty));
        const ProcessResult r = RunProgram(kAdmin, QStringList{u"--home"_s, empty} + command);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_TRUE(r.err.contains(u"홈 폴더가 아닙니다"_s)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(empty)) << r.err.toStdString();
        EXPECT_TRUE(QDir(empty).isEmpty(kAnything)) << QDir(empty).entryList(kAnything).join(u' ').toStdString();
    }

    // An alias that points at a folder without the database is not a home either.
    const QString aliased = tmp.File(u"aliased"_s);
    ASSERT_TRUE(QDir().mkpath(aliased + u"/elsewhere"_s));
    {
        QFile f(aliased + u"/aliases.ini"_s);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The path is relative to the home, so the database is expected at
        // aliased/elsewhere/velmira.db and the error must name that resolved place.
        f.write("[Videzi]\nPATH=elsewhere\n");
    }
    const ProcessResult r = RunProgram(kAdmin, {u"--home"_s, aliased, u"check"_s});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(aliased + u"/elsewhere/velmira.db"_s)) << r.err.toStdString();
    // Comparing the full listing also catches a newly made Data folder. QDir sorts by name, which
    // fixes the order of the two entries.
    EXPECT_EQ(QDir(aliased).entryList(kAnything), (QStringList{u"aliases.ini"_s, u"elsewhere"_s}));
    EXPECT_TRUE(QDir(aliased + u"/elsewhere"_s).isEmpty(kAnything));
}
