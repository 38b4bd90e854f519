#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace velmira::test {

// Reads and builds zip archives with python3's zipfile, independent of the
// library the program uses, so a test never checks libzip against itself.

struct ZipEntryInfo {
    QString name;
    int method = -1;     // 0 stored, 8 deflated
    QDateTime modified;  // local time, as the archive holds it
    qint64 size = 0;
};

std::vector<ZipEntryInfo> ListZip(const QString& archive);
QStringList ZipNames(const QString& archive);
// The bytes of one entry (empty when it cannot be read).
QByteArray ReadZipEntry(const QString& archive, const QString& name);

// One entry of an archive to craft.
struct CraftedEntry {
    QString name;
    QByteArray data;
    qint64 zeros = 0;          // or this many zero bytes
    bool symlink = false;      // Unix mode of a symbolic link
    bool encrypted = false;    // the "encrypted" flag set
    qint64 declaredSize = -1;  // uncompressed size written in the headers instead of the real one
};
void MakeZip(const QString& archive, const std::vector<CraftedEntry>& entries);

}  // namespace velmira::test
