#pragma once

#include "core/maintenance/ArchiveExtractor.h"
#include "core/maintenance/ArchiveWriter.h"
#include "core/maintenance/DataFolders.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace velmira {

class Dm;

// Puts the data of an archive in place of the current data, in three steps
// so that nothing changes until the archive has proved sound:
//
// 1. Prepare: unpack into a folder beside the data folder (ArchiveExtractor)
//    and check the database there (an SQLite file, its quick check, every
//    table of the schema it holds readable).
// 2. WriteSafetyArchive: the current data into "Auto_..." (ArchiveWriter).
// 3. Apply: close every table, set the current files aside and move the
//    unpacked ones in, reopen as at start-up, announce every table changed.
//
// Steps 1 and 2 use no connection of the caller and may run on another
// thread; Apply runs on the thread of the data module. Files of the data
// folder that are not in the archive stay.
class DataRestore {
public:
    enum class Outcome {
        Restored,    // the archive's data is in use
        RolledBack,  // it could not be opened; the data as it was is back in use
        Lost,        // not even the data as it was could be opened again
    };
    using Reopen = std::function<void(Dm&)>;

    explicit DataRestore(DataFolders folders, ExtractLimits limits = {});
    ~DataRestore();
    DataRestore(const DataRestore&) = delete;
    DataRestore& operator=(const DataRestore&) = delete;

    // Throws AppError naming the archive and the cause; nothing of the data
    // changes and nothing is left beside it.
    ExtractedArchive Prepare(const QString& archive, const ArchiveEvents& events = {});

    ArchiveResult WriteSafetyArchive(const QString& target, const ArchiveEvents& events = {}) const;

    // After Prepare. Throws AppError, with everything as it was, when the
    // files cannot be swapped; reports a database that does not open.
    // reopen is the start-up work on the data (ReopenHomeDatabase).
    Outcome Apply(Dm& dm, const Reopen& reopen);
    Outcome Apply(Dm& dm);

    // Why the restored data did not open (after RolledBack or Lost).
    const QString& ReopenFailure() const { return m_reopenFailure; }

    // What the operator is told when the restored data does not open.
    static QString ReopenFailedText();

private:
    DataFolders m_folders;
    ExtractLimits m_limits;
    QString m_archive;
    std::unique_ptr<QTemporaryDir> m_unpacked;
    ExtractedArchive m_contents;
    QString m_reopenFailure;
};

}  // namespace velmira
