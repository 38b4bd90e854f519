#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace velmira {

// Keeps a second copy of the program from running on the same home: a lock
// file in the home folder, held for the whole run. A lock left behind by a
// crashed copy is taken over.
class InstanceGuard {
public:
    enum class Outcome { Acquired, AlreadyRunning };

    explicit InstanceGuard(const QString& programDir);
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    // Throws AppError naming the folder when it cannot be written.
    Outcome Acquire();
    void Release();
    QString LockPath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

}  // namespace velmira
