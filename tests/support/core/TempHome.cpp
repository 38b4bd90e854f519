/*
 * Supplies tests with a throwaway home folder and its database, and with helpers that list a
 * table's columns, run a program and move whole files in and out.
 */
#include "support/core/TempHome.h"

#include <gtest/gtest.h>
#include <QFile>

#include <QProcess>
#include <QSqlQuery>

namespace velmira::test {

TempHome::TempHome()
{
    m_dir.setAutoRemove(true);
}

OpenedDatabase TempHome::Open() const
{
    return OpenHomeDatabase(m_dir.path());
}

QStringList TableColumns(Dm& dm, const QString& table)
{
    QStringList cols;
    QSqlQuery q = dm.Run(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    while (q.next())
        cols << q.value(0).toString();
    return cols;
}

ProcessResult RunProgram(const QString& program, const QStringList& args, int timeoutMs)
{
    QProcess p;
    p.start(program, args);
    ProcessResult r;
    // After a kill the second wait reaps the process before p is destroyed. The result keeps exit
    // code -1 and an empty out.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("timeout");
        return r;
    }
    // A crashed program has no meaningful exit code, so it reports -1.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

void WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace velmira::test
