/*
 * Answers the current time from two process-wide settings: a fixed moment wins outright, otherwise
 * the offset is added to the system clock. Fixing the time leaves the offset stored, so it applies
 * again after unfreezing.
 */
#include "core/common/Clock.h"

#include <atomic>

namespace velmira {

namespace {
std::atomic<qint64> g_offset{0};
std::optional<QDateTime> g_fixed;
}  // namespace

QDateTime Clock::Now()
{
    if (g_fixed)
        return *g_fixed;
    return QDateTime::currentDateTime().addMSecs(g_offset.load());
}

void Clock::SetOffsetMs(qint64 milliseconds)
{
    g_offset = milliseconds;
}
qint64 Clock::OffsetMs()
{
    return g_offset.load();
}
qint64 Clock::SystemMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

void Clock::Fix(const std::optional<QDateTime>& at)
{
    g_fixed = at;
}

std::optional<QDateTime> Clock::Fixed()
{
    return g_fixed;
}

}  // namespace velmira
