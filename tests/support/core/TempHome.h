#pragma once

#include "core/common/HomeFolders.h"
#include "core/db/Database.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace velmira::test {

// A fresh home folder in a temporary directory, removed afterwards.
class TempHome {
public:
    TempHome();
    QString Path() const { return m_dir.path(); }
    QString File(const QString& relative) const { return m_dir.filePath(relative); }

    // Opens the home's database the way the program starts.
    OpenedDatabase Open() const;

private:
    QTemporaryDir m_dir;
};

// The column names of a table as the database file has them, in order.
QStringList TableColumns(Dm& dm, const QString& table);

// Writes bytes to a file, replacing it (fails the test when it cannot);
// reads a whole file (empty when it cannot).
void WriteFileBytes(const QString& path, const QByteArray& bytes);
QByteArray ReadFileBytes(const QString& path);

// Runs a program and returns its exit code, with stdout and stderr.
struct ProcessResult {
    int exitCode = -1;
    QString out;
    QString err;
};
ProcessResult RunProgram(const QString& program, const QStringList& args, int timeoutMs = 60000);

}  // namespace velmira::test
