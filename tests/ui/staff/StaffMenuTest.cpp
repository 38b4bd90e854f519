/*
 * Triggers menu commands on a real main window and notes which dialog class each one opens. With
 * the staff table emptied, the attendance command must show a message instead of its screen.
 */
#include "core/shell/LoginState.h"
#include "ui/shell/MenuForms.h"
#include "ui/shell/TFrmMain.h"
#include "ui/staff/TFrmDamdang.h"
#include "ui/staff/TFrmInoutChk.h"

#include "AttendanceFixture.h"

#include <QAction>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

TEST_F(AttendanceTest, TheMenuOpensTheRegisterAndTheAttendanceScreenOnlyWithStaff)
{
    LoginState::SetLoggedIn(u"마스터"_s, u"제한없음"_s);
    TFrmMain main(dm());
    main.SetCloseCheck([] {});
    MenuForms::AttachAll(main);

    QStringList opened;
    // The handler is registered before the trigger because the opened dialog is modal; it records
    // the class name and closes the dialog.
    const auto open = [&](MenuCommand command) {
        WhenModal([&](QDialog* d) {
            opened << QString::fromLatin1(d->metaObject()->className());
            d->reject();
        });
        main.Action(command)->trigger();
    };
    open(MenuCommand::Damdang);
    open(MenuCommand::Check);
    EXPECT_EQ(opened, (QStringList{u"velmira::TFrmDamdang"_s, u"velmira::TFrmInoutChk"_s}));

    dm().Run(u"DELETE FROM Damdang"_s);
    EXPECT_EQ(ModalsDuring([&] { main.Action(MenuCommand::Check)->trigger(); }), 0);
    EXPECT_EQ(prompter.LastText(), u"등록된 직원이 없습니다.\n\n직원(담당자)을 등록 후 사용하세요"_s);
    // The login state is static and outlives this test, so it is cleared for those that follow.
    LoginState::LogOut();
}
