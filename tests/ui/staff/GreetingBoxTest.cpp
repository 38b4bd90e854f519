/*
 * Checks the greeting box alone, without database or screen. The box takes its time from a
 * function, so the tests set the elapsed time and call the tick method themselves instead of
 * waiting. One test walks the countdown to its end, the other checks the texts and closing by
 * mouse.
 */
#include "ui/staff/TFrmInoutChkMessage.h"

#include "support/core/QStringPrinter.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// A box on a clock the test moves by hand.
struct SteppedBox {
    // Must stay declared before the box: members are initialized in this order, and the box may
    // read the clock as soon as it is constructed.
    qint64 now = 50'000;
    TFrmInoutChkMessage box{u"김하나 님"_s, u"2026-12-15  2026-12-15 09:00:00"_s, u"즐거운 하루 보내세요"_s, nullptr,
                            [this] { return now; }};
    SteppedBox() { box.show(); }
};

}  // namespace

TEST(GreetingBox, CountsDownByWholeSecondsAndClosesAfterThree)
{
    struct Case {
        qint64 elapsedMs;
        int shown;  // seconds left on the countdown line
        bool open;
    };
    // Each pair sits on both sides of a second boundary. Started seconds do not count, so 999 ms
    // still shows 3 and 1000 ms shows 2; at 3000 ms the box closes.
    const Case cases[] = {
        {0, 3, true},    {999, 3, true},  {1000, 2, true},  {1999, 2, true},
        {2000, 1, true}, {2999, 1, true}, {3000, 0, false},
    };
    SteppedBox s;
    const qint64 start = s.now;
    EXPECT_EQ(s.box.Countdown()->text(), u"3초후에 자동으로 사라집니다."_s);
    EXPECT_TRUE(s.box.Timer()->isActive());
    EXPECT_EQ(s.box.Timer()->interval(), 1000);
    for (const Case& c : cases) {
        s.now = start + c.elapsedMs;
        s.box.Timer1Timer();
        EXPECT_EQ(s.box.Countdown()->text(), QString::number(c.shown) + u"초후에 자동으로 사라집니다."_s)
            << c.elapsedMs << " ms";
        EXPECT_EQ(s.box.isVisible(), c.open) << c.elapsedMs << " ms";
    }
    // Running out of time counts as accepting the box, not as cancelling it.
    EXPECT_EQ(s.box.result(), QDialog::Accepted);
}

TEST(GreetingBox, ShowsItsThreeLinesAndAClickOnTheCountdownClosesIt)
{
    SteppedBox s;
    EXPECT_EQ(s.box.windowTitle(), u"출퇴근 시간 체크"_s);
    EXPECT_EQ(s.box.Line(1)->text(), u"김하나 님"_s);
    EXPECT_EQ(s.box.Line(2)->text(), u"2026-12-15  2026-12-15 09:00:00"_s);
    EXPECT_EQ(s.box.Line(3)->text(), u"즐거운 하루 보내세요"_s);
    EXPECT_FALSE(s.box.windowFlags() & Qt::WindowCloseButtonHint);

    QTest::mouseClick(s.box.Line(1), Qt::LeftButton);
    EXPECT_TRUE(s.box.isVisible()) << "only the countdown line closes the box";
    QTest::mouseClick(s.box.Countdown(), Qt::LeftButton);
    EXPECT_FALSE(s.box.isVisible());
    // Closing by mouse must also stop the timer, so that no tick reaches a closed box.
    EXPECT_FALSE(s.box.Timer()->isActive());
}
