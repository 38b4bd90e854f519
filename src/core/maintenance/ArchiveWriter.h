#pragma once

#include "core/maintenance/ArchiveEvents.h"
#include "core/maintenance/DataFolders.h"

#include <QString>

#include <functional>

namespace velmira {

struct ArchiveResult {
    QString path;           // the archive written
    int files = 0;          // entries in it
    QString earlierKeptAs;  // where the day's earlier archive went when there was no trash
};

// Writes the data of a home into one zip archive: a consistent copy of the
// database as "velmira.db" (never the live file or its journal files), every
// other file directly in the data folder, and the customer photos as
// "Images/<name>" when they live apart. Each entry keeps its file's date;
// files that are archives already are stored, the rest deflated.
//
// The archive is written under a temporary name beside the target and
// renamed into place once complete; an archive already there goes to the
// trash only then (or, without a trash, is kept under a numbered name).
// A failure throws AppError naming the path and the cause and leaves the
// target folder as it was.
//
// Opens its own connection to the database, so it may run on any thread;
// it sees only committed data.
class ArchiveWriter {
public:
    static ArchiveResult Write(const DataFolders& folders, const QString& target, const ArchiveEvents& events = {});

    // How an earlier archive goes to the trash; true when it went. Tests
    // replace it to play a system without a trash; empty restores the default.
    static void SetTrash(std::function<bool(const QString& path)> moveToTrash);

    // ".zip", ".rar", ".cab", ".gz", ".arj", ".lzh" in any letter case.
    static bool IsArchiveName(const QString& fileName);
    // Names in the data folder that belong to the live database and are
    // never copied as files: the database and its journal files.
    static bool IsDatabaseFile(const QString& fileName);
    // The deflate level: fast enough to keep up with "zip".
    static constexpr int CompressionLevel = 6;
};

}  // namespace velmira
