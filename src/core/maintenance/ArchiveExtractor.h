#pragma once

#include "core/maintenance/ArchiveEvents.h"

#include <QString>
#include <QStringList>

namespace velmira {

// Bounds on what one archive may unpack to. Sizes count the bytes actually
// inflated, not what the archive declares.
struct ExtractLimits {
    qint64 maxEntries = 100000;
    qint64 maxEntryBytes = qint64(16) << 30;
    qint64 maxTotalBytes = qint64(64) << 30;
};

struct ExtractedArchive {
    QStringList dataFiles;  // bare names, unpacked into the folder
    QStringList images;     // bare names, unpacked into the folder's "Images"
    int Count() const { return int(dataFiles.size() + images.size()); }
};

// Unpacks an archive written by ArchiveWriter, trusting nothing in it.
// Every entry is vetted before the first byte is written: a bare file name,
// or "Images/" and a bare name; no absolute names, drive letters,
// backslashes, "..", deeper folders, links or devices, duplicates,
// encrypted entries or journal files of the database; at most maxEntries,
// and "velmira.db" among them. While unpacking, each entry, the total and
// the free space of the folder bound the bytes written.
//
// A refusal throws AppError naming the archive and the cause; the folder
// may then hold part of the archive and is the caller's to discard.
class ArchiveExtractor {
public:
    static ExtractedArchive Extract(const QString& archive, const QString& folder, const ExtractLimits& limits = {},
                                    const ArchiveEvents& events = {});

    // Why an entry name is refused; empty when it is accepted.
    static QString RefusedName(const QString& name);
};

}  // namespace velmira
