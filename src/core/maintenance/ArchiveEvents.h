#pragma once

#include <QString>

#include <functional>

class QObject;

namespace velmira {

// What an archive operation tells its caller while it works. Every member
// may be empty. They are called on the thread doing the work.
struct ArchiveEvents {
    std::function<void(const QString& name)> fileStarted;            // entry name
    std::function<void(qint64 done, qint64 total)> fileProgress;     // bytes of the current file
    std::function<void(qint64 done, qint64 total)> archiveProgress;  // bytes of all files
    std::function<void()> saving;  // everything read; the archive is being put in place

    // The same events delivered on receiver's thread through its event
    // loop, for work that runs on another thread than the forms.
    ArchiveEvents PostedTo(QObject* receiver) const;
};

}  // namespace velmira
