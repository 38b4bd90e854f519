/*
 * Wraps a QLockFile in the program folder and turns one attempt to take it into an outcome or an
 * AppError.
 */
#include "core/shell/InstanceGuard.h"

#include "core/common/AppError.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace velmira {

using namespace Qt::StringLiterals;

InstanceGuard::InstanceGuard(const QString& programDir)
    : m_path(QDir(programDir).filePath(u"velmira.lock"_s)), m_lock(std::make_unique<QLockFile>(m_path))
{
    // A running copy may hold the lock for days; only a lock whose process
    // is gone counts as stale.
    m_lock->setStaleLockTime(0);
}

// Defined here because the header only declares QLockFile, and unique_ptr needs the full type to
// delete it. Destroying a held QLockFile also releases it.
InstanceGuard::~InstanceGuard() = default;

InstanceGuard::Outcome InstanceGuard::Acquire()
{
    // A repeated call while the lock is held succeeds without a new attempt.
    if (m_lock->isLocked())
        return Outcome::Acquired;
    // Zero means no waiting for another copy to finish.
    if (m_lock->tryLock(0))
        return Outcome::Acquired;
    switch (m_lock->error()) {
        case QLockFile::LockFailedError:
            return Outcome::AlreadyRunning;
        case QLockFile::PermissionError:
            throw AppError(u"홈 폴더에 쓸 수 없습니다: %1 (권한이 없습니다)"_s.arg(
                QDir::toNativeSeparators(QFileInfo(m_path).absolutePath())));
        default:
            throw AppError(u"홈 폴더에 잠금 파일을 만들 수 없습니다: %1"_s.arg(QDir::toNativeSeparators(m_path)));
    }
}

void InstanceGuard::Release()
{
    m_lock->unlock();
}

}  // namespace velmira
