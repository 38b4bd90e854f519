/*
 * Wraps the callbacks that are set so that they run later on the receiver's thread; PostedTo
 * copies the callback and its arguments into the queued call, so neither the source events nor the
 * caller's strings need to live on.
 */
#include "core/maintenance/ArchiveEvents.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

namespace velmira {

ArchiveEvents ArchiveEvents::PostedTo(QObject* receiver) const
{
    ArchiveEvents posted;
    QPointer<QObject> target(receiver);
    const auto post = [target](std::function<void()> call) {
        if (target)
            QMetaObject::invokeMethod(target, std::move(call), Qt::QueuedConnection);
    };
    // An empty member stays empty, so code that tests for it before calling still works.
    if (fileStarted)
        posted.fileStarted = [post, f = fileStarted](const QString& name) { post([f, name] { f(name); }); };
    if (fileProgress)
        posted.fileProgress = [post, f = fileProgress](qint64 done, qint64 total) {
            post([f, done, total] { f(done, total); });
        };
    if (archiveProgress)
        posted.archiveProgress = [post, f = archiveProgress](qint64 done, qint64 total) {
            post([f, done, total] { f(done, total); });
        };
    if (saving)
        posted.saving = [post, f = saving] { post([f] { f(); }); };
    return posted;
}

}  // namespace velmira
