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
    return QDateTime::currentDateTime().addSecs(g_offset.load());
}

void Clock::SetOffsetSeconds(qint64 seconds)
{
    g_offset = seconds;
}
qint64 Clock::OffsetSeconds()
{
    return g_offset.load();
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
