/*
 * Opens the cash book through its menu command as a logged-in restricted operator, with the clock
 * fixed, and checks that both ends of its period are the fixed day. The book runs as a modal form,
 * so a timer callback queued beforehand reads the dates and closes it while the trigger call is
 * still running.
 */
#include "support/ui/ShellFixture.h"

#include "core/common/Clock.h"
#include "ui/cashbook/TFrmAccount.h"
#include "ui/common/DateEdit.h"
#include "ui/shell/MenuForms.h"
#include "ui/shell/TFrmMain.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

TEST_F(ShellTest, TheMenuOpensTheCashBookOnToday)
{
    Clock::Fix(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
    TFrmMain main(dm());
    main.SetCloseCheck([] {});
    MenuForms::AttachAll(main);
    ASSERT_TRUE(main.Action(MenuCommand::Account)->isEnabled());
    LogInAs(u"Kim"_s, u"kim1"_s);  // a restricted operator keeps the cash book

    QString period;
    // Must be queued before the trigger, which holds this function until the book closes. The
    // callback retries after 10 ms while the active modal widget is not the book.
    QTimer::singleShot(0, [&] {
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [&, poll] {
            auto* book = qobject_cast<TFrmAccount*>(QApplication::activeModalWidget());
            if (!book) {
                QTimer::singleShot(10, *poll);
                return;
            }
            period = book->Date1()->DateText() + u"~"_s + book->Date2()->DateText();
            book->reject();
        };
        (*poll)();
    });
    main.Action(MenuCommand::Account)->trigger();
    Clock::Fix(std::nullopt);
    EXPECT_EQ(period, u"2026-12-15~2026-12-15"_s);
}
