#include "support/core/QStringPrinter.h"

#include "core/maintenance/TransferText.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace Qt::StringLiterals;

TEST(TransferText, SpeedAndTimeLeft)
{
    using D = TransferText::Direction;
    struct Case {
        qint64 bytes, total, elapsedMs;
        D direction;
        QString text;
    } cases[] = {
        // Nothing yet, or no time passed: no speed, so no time left either.
        {0, 10240, 1000, D::Receiving, u"Download Speed 0.00 KB/s; "_s},
        {4096, 10240, 0, D::Receiving, u"Download Speed 0.00 KB/s; "_s},
        // Size not announced: a speed, never a time.
        {1024, 0, 1000, D::Receiving, u"Download Speed 1.00 KB/s; "_s},
        {1024, -1, 1000, D::Receiving, u"Download Speed 1.00 KB/s; "_s},
        {1024, 10240, 1000, D::Receiving, u"Download Speed 1.00 KB/s; 남은 시간 :  0: 0: 9"_s},
        // 2.33 s left is cut to 2, not rounded.
        {3072, 10240, 1000, D::Receiving, u"Download Speed 3.00 KB/s; 남은 시간 :  0: 0: 2"_s},
        // Exactly 3 s must not come out as 2 through a rounding error.
        {1000, 4000, 1000, D::Receiving, u"Download Speed 0.98 KB/s; 남은 시간 :  0: 0: 3"_s},
        {3, 10, 3000, D::Receiving, u"Download Speed 0.00 KB/s; 남은 시간 :  0: 0: 7"_s},
        // Hours, minutes and seconds each two places wide; hours may grow past.
        {1024, 1024 + 1024 * 3725, 1000, D::Receiving, u"Download Speed 1.00 KB/s; 남은 시간 :  1: 2: 5"_s},
        {1024, 1024 + 1024 * 360000LL, 1000, D::Receiving, u"Download Speed 1.00 KB/s; 남은 시간 : 100: 0: 0"_s},
        // Half a second for 512 KB: 1024 KB/s, the rest (1.5 MB) takes 1.5 s.
        {512 * 1024, 2 * 1024 * 1024, 500, D::Receiving, u"Download Speed 1024.00 KB/s; 남은 시간 :  0: 0: 1"_s},
        // More than announced: nothing left rather than a negative time.
        {2048, 1024, 1000, D::Receiving, u"Download Speed 2.00 KB/s; 남은 시간 :  0: 0: 0"_s},
        {1024, 10240, 1000, D::Sending, u"Uploade Speed 1.00 KB/s; 남은 시간 :  0: 0: 9"_s},
        // Large files with long waits do not overflow.
        {1LL << 40, 1LL << 41, 100LL * 24 * 3600 * 1000, D::Receiving,
         u"Download Speed 124.28 KB/s; 남은 시간 : 2400: 0: 0"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TransferText::Progress(c.bytes, c.total, c.elapsedMs, c.direction), c.text)
            << c.bytes << " of " << c.total << " in " << c.elapsedMs << " ms";
}
