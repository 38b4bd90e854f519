/*
 * Checks that a customer whose greeting is due gets the modal greeting window with both dates,
 * that Enter closes it, and that no greeting is reported for a customer outside the range.
 */
#include "support/core/TempHome.h"

#include "core/common/Clock.h"
#include "core/customers/CustomerStore.h"
#include "ui/messaging/GreetingCheck.h"
#include "ui/messaging/TFrmMessage.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

TEST(GreetingWindow, ShownWhenDueAndClosedByEnter)
{
    Clock::Fix(QDateTime(QDate(2026, 12, 15), QTime(14, 0)));
    TempHome home;
    OpenedDatabase db = home.Open();
    // With today at 15 December, a birthday two days back is within 3 and one four days ahead
    // isn't; 0 still admits an anniversary today.
    db.dm->Run(u"UPDATE \"Setup\" SET BirthChk = 3, MarryChk = 0"_s);
    const qint64 due = CustomerStore::Insert(
        *db.dm, {.gono = u"00001"_s, .name = u"김하나"_s, .yBirthDay = u"2026-12-13"_s, .yMarryday = u"2026-12-15"_s});
    const qint64 notDue =
        CustomerStore::Insert(*db.dm, {.gono = u"00002"_s, .name = u"이두리"_s, .yBirthDay = u"2026-12-19"_s});

    QStringList lines;
    // Queued before CheckGreetings(), whose modal loop runs it; without the key press the call
    // wouldn't return.
    QTimer::singleShot(0, [&lines] {
        auto* window = qobject_cast<TFrmMessage*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        lines << window->Label1()->text() << window->Label2()->text();
        QTest::keyClick(window, Qt::Key_Return);
    });
    EXPECT_TRUE(CheckGreetings(*db.dm, due));
    EXPECT_EQ(lines, (QStringList{u"김하나님의 2026-12-13일 생일과"_s, u"2026-12-15일 기념일를 축하드립니다."_s}));
    EXPECT_FALSE(CheckGreetings(*db.dm, notDue));
    Clock::Fix(std::nullopt);
}
