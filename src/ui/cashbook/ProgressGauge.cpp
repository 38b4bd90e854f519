/*
 * Scales a 64-bit position and total to a progress bar's int range and lets the bar repaint.
 */
#include "ui/cashbook/ProgressGauge.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <algorithm>

namespace velmira {

void ProgressGauge::Show(QProgressBar* gauge, qint64 position, qint64 total)
{
    constexpr qint64 Limit = 1'000'000'000;
    // A total of 3,000,000,000 gives scale 4, so the maximum becomes 750,000,000 and positions are
    // divided by 4 too.
    const qint64 scale = total > Limit ? total / Limit + 1 : 1;
    // At least 1, because a range of 0 to 0 would turn the bar into a busy indicator.
    gauge->setMaximum(int(std::max<qint64>(1, total / scale)));
    gauge->setValue(int(std::clamp<qint64>(position, 0, total) / scale));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace velmira
