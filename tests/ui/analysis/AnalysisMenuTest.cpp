/*
 * Checks that the reports command opens the analysis screen for the master and is disabled for a
 * restricted operator. FormActivate follows each login because the menu takes over the new
 * operator's rights there.
 */
#include "support/ui/ShellFixture.h"

#include "ui/analysis/TFrmAnalyze.h"
#include "ui/shell/MenuForms.h"
#include "ui/shell/TFrmMain.h"

#include "support/ui/ModalDriver.h"

#include <QAction>
#include <QApplication>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

TEST_F(ShellTest, TheAnalysisMenuItemOpensTheScreenForUnrestrictedOperatorsOnly)
{
    TFrmMain main(dm());
    main.SetCloseCheck([] {});
    MenuForms::AttachAll(main);
    ASSERT_TRUE(main.IsAttached(MenuCommand::Reports));

    LogInAs(u"마스터"_s, u"2468"_s);
    main.FormActivate();
    ASSERT_TRUE(main.Action(MenuCommand::Reports)->isEnabled());
    QString opened;
    // trigger() blocks in the dialog's exec(), so the answer is armed first. Another kind of
    // dialog leaves opened empty and fails the comparison.
    WhenModal([&](QDialog* d) {
        if (qobject_cast<TFrmAnalyze*>(d))
            opened = d->windowTitle();
        d->reject();
    });
    main.Action(MenuCommand::Reports)->trigger();
    EXPECT_EQ(opened, u"분석"_s);

    LogInAs(u"Kim"_s, u"kim1"_s);
    main.FormActivate();
    EXPECT_FALSE(main.Action(MenuCommand::Reports)->isEnabled());
}
