/*
 * Gives tests a temporary home directory with a database opened inside it, and runs outside
 * programs to their end, handing back exit code and decoded output.
 */
#include "TempHome.h"

#include <QProcess>

namespace velmira::test {

TempHome::TempHome()
{
    m_dir.setAutoRemove(true);
}

OpenedDatabase TempHome::Open() const
{
    return OpenHomeDatabase(m_dir.path());
}

ProcessResult RunProgram(const QString& program, const QStringList& args, int timeoutMs)
{
    QProcess p;
    p.start(program, args);
    ProcessResult r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        // Waits again so the killed process has ended before QProcess is destroyed.
        p.waitForFinished();
        r.err = QStringLiteral("timeout");
        return r;
    }
    // A crash has no usable exit code, so it counts as -1.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

}  // namespace velmira::test
