// velmira: the counter program.

#include "app/velmira/AppOptions.h"

#include "core/common/AppError.h"
#include "core/common/HomeFolders.h"
#include "core/customers/LunarMonthTable.h"
#include "core/db/Database.h"
#include "core/shell/InstanceGuard.h"
#include "core/shell/LoginState.h"
#include "ui/common/Prompter.h"
#include "ui/messaging/WebEngineStartup.h"
#include "ui/shell/MenuForms.h"
#include "ui/shell/QtTranslations.h"
#include "ui/shell/TFrmLogIn.h"
#include "ui/shell/TFrmMain.h"
#include "ui/shell/TFrmSplash.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// A failure before the main window: on stderr always, and in a message box
// when there is a screen to show it on.
void ReportFatal(const QString& message)
{
    QTextStream(stderr) << message << "\n";
    const QString platform = QGuiApplication::platformName();
    if (platform != u"offscreen"_s && platform != u"minimal"_s)
        Prompter::Current().Error(message);
}

int Run(const AppOptions& options)
{
    // A broken lunar month table would give customers' lunar birthdays
    // wrong dates without a sign; better not to start at all.
    LunarMonthTable::Published();

    const QString home = options.home.isEmpty() ? HomeFolders::DefaultHome() : options.home;
    HomeFolders::MakeFolder(home);

    // A second copy on this home ends here, silently, touching nothing.
    InstanceGuard guard(home);
    if (guard.Acquire() == InstanceGuard::Outcome::AlreadyRunning)
        return 0;

    auto splash = std::make_unique<TFrmSplash>(home);
    splash->ShowNow();
    OpenedDatabase db = OpenHomeDatabase(home);
    QGuiApplication::setApplicationDisplayName(u"고객관리"_s);

    TFrmMain main(*db.dm);
    MenuForms::AttachAll(main);
    splash.reset();

    {
        TFrmLogIn login(*db.dm);
        if (options.reportLogin) {
            QObject::connect(&login, &TFrmLogIn::shown, &login, [&login, &options] {
                std::fputs("login-shown\n", stdout);
                std::fflush(stdout);
                if (options.exitAtLogin)
                    login.reject();
            });
        }
        login.exec();
    }
    // A cancelled login ends the program before the main window appears.
    if (!LoginState::LoggedIn())
        return 0;
    main.show();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv)
{
    WebEngineStartup::Prepare();
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"velmira"_s);
    QApplication::setOrganizationName(u"velmira"_s);
    // Before any window, so the standard dialogs and buttons come up in Korean.
    QtTranslations::Install(&app);

    const AppOptions options = AppOptions::Parse(QApplication::arguments().mid(1));
    if (options.help) {
        QTextStream(stdout) << AppOptions::Usage();
        return 0;
    }
    if (!options.error.isEmpty()) {
        QTextStream(stderr) << options.error << "\n" << AppOptions::Usage();
        return 2;
    }
    try {
        return Run(options);
    } catch (const AppError& e) {
        ReportFatal(e.message());
        return 1;
    } catch (const std::exception& e) {
        ReportFatal(u"프로그램을 시작할 수 없습니다: %1"_s.arg(QString::fromLocal8Bit(e.what())));
        return 1;
    }
}
