#include "ui/shell/MenuForms.h"

#include "core/shell/LoginState.h"
#include "core/shell/OperatorAccounts.h"
#include "ui/analysis/TFrmAnalyze.h"
#include "ui/cashbook/TFrmAccount.h"
#include "ui/common/Prompter.h"
#include "ui/customers/TFrmCustomer.h"
#include "ui/customers/TFrmZipcode.h"
#include "ui/inventory/TFrmCompany.h"
#include "ui/inventory/TFrmSangpum.h"
#include "ui/inventory/TFrmSangpumIO.h"
#include "ui/maintenance/TFrmBackup.h"
#include "ui/maintenance/TFrmBirthDayCalcu.h"
#include "ui/maintenance/TFrmDataRebuild.h"
#include "ui/maintenance/TFrmDownload.h"
#include "ui/maintenance/TFrmHelpDown.h"
#include "ui/maintenance/TFrmRestore.h"
#include "ui/maintenance/TFrmZipcodeDownload.h"
#include "ui/shell/TFrmMain.h"
#include "ui/staff/TFrmDamdang.h"
#include "ui/staff/TFrmInoutChk.h"

namespace velmira {

void MenuForms::AttachAll(TFrmMain& main)
{
    main.Attach(MenuCommand::Customer, [&main] {
        // Only the level "기능제한" takes the delete away; an entry saved
        // without a level is not restricted here.
        const bool restricted = LoginState::OperatorLevel() == OperatorAccounts::Restricted();
        TFrmCustomer form(main.Data(), restricted, &main);
        form.setWindowState(Qt::WindowMaximized);  // shown by exec(), so it stays modal
        form.exec();
    });
    main.Attach(MenuCommand::Damdang, [&main] {
        TFrmDamdang form(main.Data(), &main);
        form.exec();
    });
    // The shell refuses "근태관리" while the register is empty.
    main.Attach(MenuCommand::Check, [&main] {
        TFrmInoutChk form(main.Data(), &main);
        form.exec();
    });
    main.Attach(MenuCommand::Account, [&main] {
        TFrmAccount form(main.Data(), &main);  // the period starts as today
        form.exec();
    });
    main.Attach(MenuCommand::Reports, [&main] {
        // Restricted operators never get here: the menu item is off for them.
        TFrmAnalyze form(main.Data(), &main);
        form.exec();
    });
    main.Attach(MenuCommand::Zipcode, [&main] {
        TFrmZipcode form(main.Data(), &main);
        form.exec();
    });
    main.Attach(MenuCommand::Goods, [&main] {
        TFrmSangpum form(main.Data(), &main);
        form.exec();
    });
    main.Attach(MenuCommand::Company, [&main] {
        TFrmCompany form(main.Data(), &main);
        form.exec();
    });
    // The main menu has already refused it when there are no products.
    main.Attach(MenuCommand::Import, [&main] {
        TFrmSangpumIO form(main.Data(), &main);
        form.exec();
    });
    main.Attach(MenuCommand::Event, [&main] {
        TFrmBirthDayCalcu form(
            main.Data(), [&main](const QString& text) { Prompter::Current().Information(text, &main); },
            [&main](const QString& text) { Prompter::Current().Error(text, &main); }, &main);
        form.exec();
    });
    main.Attach(MenuCommand::Backup, [&main] {
        TFrmBackup form(main.Data(), &main);
        form.exec();
    });
    main.Attach(MenuCommand::Rebuild, [&main] {
        TFrmDataRebuild form(main.Data(), &main);
        form.exec();
    });
    main.Attach(MenuCommand::Restore, [&main] {
        TFrmRestore form(main.Data(), &main);
        form.exec();
    });
    main.Attach(MenuCommand::HelpDownload, [&main] {
        TFrmHelpDown form(&main);
        form.exec();
    });
    main.Attach(MenuCommand::DownUtil, [&main] {
        TFrmDownload form(&main);
        form.exec();
    });
    main.Attach(MenuCommand::DownZipcode, [&main] {
        TFrmZipcodeDownload form(main.Data(), &main);
        form.exec();
    });
}

}  // namespace velmira
