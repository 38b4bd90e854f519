/*
 * Checks that MenuForms::AttachAll connects the menu commands and that the customer workspace
 * opens with the rights of the operator logged in at that moment. DeleteEnabledFor opens the
 * workspace from the menu and reads its delete button while it is up; the test does so for two
 * operators on one main window.
 */
#include "support/ui/ShellFixture.h"

#include "ui/customers/TFrmCustomer.h"
#include "ui/shell/MenuForms.h"
#include "ui/shell/TFrmMain.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {
// The workspace's delete button as the menu opens it for this operator.
bool DeleteEnabledFor(TFrmMain& main)
{
    bool enabled = false;
    bool seen = false;
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [&, poll] {
        auto* workspace = qobject_cast<TFrmCustomer*>(QApplication::activeModalWidget());
        if (!workspace) {
            QTimer::singleShot(10, *poll);
            return;
        }
        seen = true;
        enabled = workspace->Button(u"삭제"_s)->isEnabled();
        workspace->reject();
    };
    // Queued before the trigger, which runs the workspace modally. The poll fires inside that
    // event loop, tries again every 10 ms until the workspace is the active modal widget, and has
    // to reject it so that trigger() returns.
    QTimer::singleShot(0, *poll);
    main.Action(MenuCommand::Customer)->trigger();
    EXPECT_TRUE(seen);
    return enabled;
}
}  // namespace

TEST_F(ShellTest, CustomerFormsAreOnTheMenuWithTheOperatorsRights)
{
    TFrmMain main(dm());
    main.SetCloseCheck([] {});
    MenuForms::AttachAll(main);
    for (MenuCommand c :
         {MenuCommand::Customer, MenuCommand::Zipcode, MenuCommand::Event, MenuCommand::Backup, MenuCommand::Rebuild,
          MenuCommand::Restore, MenuCommand::DownUtil, MenuCommand::DownZipcode}) {
        EXPECT_TRUE(main.IsAttached(c));
        EXPECT_TRUE(main.Action(c)->isEnabled());
    }
    EXPECT_TRUE(main.IsAttached(MenuCommand::HelpDownload));  // offered by "도움말", no item of its own
    LogInAs(u"Kim"_s, u"kim1"_s);
    EXPECT_FALSE(DeleteEnabledFor(main));
    LogInAs(u"마스터"_s, u"2468"_s);
    EXPECT_TRUE(DeleteEnabledFor(main));
}
