// The real program, started the way the counter starts it.

#include "core/db/Database.h"
#include "core/shell/OperatorAccounts.h"

#include "support/core/TempHome.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

QProcessEnvironment Offscreen()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Qt's offscreen platform lets the program show its forms on a machine without a display.
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    return env;
}

// Runs velmira until it ends; the login is cancelled as soon as it shows.
ProcessResult RunToLogin(const QString& home)
{
    QProcess p;
    p.setProcessEnvironment(Offscreen());
    p.start(QString::fromUtf8(VELMIRA_APP_PATH), {u"--home"_s, home, u"--exit-at-login"_s});
    ProcessResult r;
    // Also false when the program could not be started, so that case comes back as "timeout" too.
    // After a kill the second wait lets the process end before its QProcess is destroyed.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        r.err = u"timeout"_s;
        return r;
    }
    // An exit code means something only after a normal exit, so a crash becomes -1 and cannot pass
    // for the 0 of a clean end.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// A copy that stays at its login form until killed.
class RunningCopy {
public:
    explicit RunningCopy(const QString& home)
    {
        m_p.setProcessEnvironment(Offscreen());
        m_p.start(QString::fromUtf8(VELMIRA_APP_PATH), {u"--home"_s, home, u"--report-login"_s});
    }
    ~RunningCopy()
    {
        // Keeps a failed test from leaving a copy running. One that Crash() has already ended is
        // skipped.
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished();
        }
    }
    bool WaitForLogin()
    {
        // Output may arrive in pieces, such as "login-" and then "shown", so it is collected
        // before each search. The 60 seconds apply to each wait for more output, not to the whole
        // loop, and an early end of the program gives false.
        while (!m_out.contains("login-shown")) {
            if (!m_p.waitForReadyRead(60000))
                return false;
            m_out += m_p.readAllStandardOutput();
        }
        return true;
    }
    bool Running() const { return m_p.state() == QProcess::Running; }
    // Ends it the hard way, leaving its lock file behind.
    void Crash()
    {
        // A killed process gets no chance to clean up, which is why the lock file stays.
        m_p.kill();
        m_p.waitForFinished();
    }

private:
    QProcess m_p;
    QByteArray m_out;
};

}  // namespace

TEST(Startup, ASecondCopyOnTheSameHomeEndsSilentlyAnotherHomeStarts)
{
    QTemporaryDir dir;
    const QString home = dir.filePath(u"shop"_s);
    const QString other = dir.filePath(u"other"_s);
    RunningCopy first(home);
    // The first copy has to be at its login before the second starts; otherwise the two would race
    // and either could be the one to end.
    ASSERT_TRUE(first.WaitForLogin());

    const ProcessResult second = RunToLogin(home);
    // Finding another copy is not treated as an error, so the exit code is 0 and only the missing
    // login line sets this run apart.
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.out, QString()) << "the second copy never reaches its login";
    EXPECT_FALSE(second.err.contains(u"데이터"_s)) << second.err.toStdString();
    EXPECT_TRUE(first.Running());

    // Runs while the first copy is still up, which shows that the lock belongs to a home folder
    // and not to the whole computer.
    const ProcessResult elsewhere = RunToLogin(other);
    EXPECT_EQ(elsewhere.exitCode, 0);
    EXPECT_TRUE(elsewhere.out.contains(u"login-shown"_s)) << elsewhere.err.toStdString();

    // The lock of a copy that crashed does not keep the shop closed.
    first.Crash();
    const ProcessResult after = RunToLogin(home);
    EXPECT_TRUE(after.out.contains(u"login-shown"_s)) << after.err.toStdString();
}

TEST(Startup, FirstStartPreparesTheHomeBeforeTheLogin)
{
    QTemporaryDir dir;
    // The folder does not exist yet; the program has to create it along with the database.
    const QString home = dir.filePath(u"new-shop"_s);
    const ProcessResult r = RunToLogin(home);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(u"login-shown"_s));
    EXPECT_FALSE(QFile::exists(QDir(home).filePath(u"velmira.lock"_s))) << "the lock goes with the program";

    // Opened after the program has ended, so the operator and the Setup row found here were left
    // by that one start.
    auto db = OpenHomeDatabase(home);
    const auto operators = OperatorAccounts::List(*db.dm);
    ASSERT_EQ(operators.size(), 1u);
    EXPECT_EQ(operators[0].name, u"마스터"_s);
    EXPECT_EQ(db.dm->Scalar(u"SELECT COUNT(*) FROM Setup"_s).toInt(), 1);
}

TEST(Startup, AHomeOrDatabaseThatCannotBeUsedEndsWithAMessage)
{
    QTemporaryDir dir;
    // An ordinary file where a folder is needed: nothing can be created below "plain-file", so
    // preparing "plain-file/home" has to fail.
    QFile plain(dir.filePath(u"plain-file"_s));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    const QString broken = dir.filePath(u"broken"_s);
    ASSERT_TRUE(QDir().mkpath(broken + u"/Data"_s));
    QFile db(broken + u"/Data/velmira.db"_s);
    ASSERT_TRUE(db.open(QIODevice::WriteOnly));
    // Plain text without the SQLite header, so it cannot be opened as a database. The same text is
    // compared at the end.
    db.write("not a database, but the shop's only copy");
    db.close();

    struct Case {
        QString home;
        QString message;
    };
    for (const Case& c : {Case{dir.filePath(u"plain-file/home"_s), u"폴더를 만들 수 없습니다"_s},
                          Case{broken, u"SQLite 데이터베이스 파일이 아닙니다"_s}}) {
        const ProcessResult r = RunToLogin(c.home);
        EXPECT_NE(r.exitCode, 0) << c.home.toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains(u"login-shown"_s));
    }
    // The failed start must leave the file byte for byte as it was, neither replaced by a new
    // database nor emptied.
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    EXPECT_EQ(db.readAll(), QByteArray("not a database, but the shop's only copy"));
}
