/*
 * Runs work on a new thread and waits in a local event loop, then hands its exception over to the
 * caller.
 */
#include "core/maintenance/BackgroundJob.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <exception>
#include <memory>

namespace velmira {

void RunInBackground(const std::function<void()>& work)
{
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&work, &failure] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    // The signal comes from the other thread, so quit is queued and isn't lost if work ends before
    // exec starts.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Once the thread has ended, failure can be read here.
    thread->wait();
    // Progress the work posted just before it ended arrives before its result.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace velmira
