#pragma once

#include "ui/shell/MenuCommand.h"

#include <QMainWindow>
#include <QUrl>

#include <functional>
#include <map>

class QAction;
class QLabel;

namespace velmira {

class Dm;
class PictureView;

// The main window: the picture, the menu from which every function opens
// as a modal form, and the status bar with the operator, the seller and the
// version. It closes itself when it becomes active with nobody logged in.
//
// Forms are hooked to their menu items with Attach(); an item without a
// form stays visible and disabled.
class TFrmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TFrmMain(Dm& dm, QWidget* parent = nullptr);

    Dm& Data() { return m_dm; }

    // Hooks a form to its menu command and enables the item. open creates
    // the form with this window as parent, shows it modally and destroys it;
    // an AppError it throws is shown as an error box.
    void Attach(MenuCommand command, std::function<void()> open);
    bool IsAttached(MenuCommand command) const { return m_open.count(command) > 0; }
    QAction* Action(MenuCommand command) const;

    // What runs when the window closes with an operator logged in: the
    // automatic backup check unless replaced (tests).
    void SetCloseCheck(std::function<void()> check) { m_closeCheck = std::move(check); }
    // How help files are opened and the update utility is started (tests replace them).
    void SetUrlOpener(std::function<bool(const QUrl&)> opener) { m_openUrl = std::move(opener); }
    void SetProgramStarter(std::function<bool(const QString& program, const QString& folder)> starter)
    {
        m_startProgram = std::move(starter);
    }

    // Status bar panels 1 to 6.
    QLabel* StatusPanel(int number) const;
    PictureView* Background() const { return m_background; }

    // The help files looked for in the home, in order.
    static QStringList HelpFileNames();
    static QString UpdateUtilityName();

public slots:
    // Runs on every activation, and again after each menu command.
    void FormActivate();

    void menuCustomerClick();
    void menuCheckClick();
    void menuImportClick();
    void menuAccountClick();
    void menuReportsClick();
    void menuLogOffClick();
    void menuQuitClick();
    void menuSetupClick();
    void menuCompanyClick();
    void menuGoodsClick();
    void menuClinicsClick();
    void menuDamdangClick();
    void menuUserListClick();
    void menuZipcodeClick();
    void menuUserClick();
    void menuBackupClick();
    void meuRebuildClick();
    void menuEventClick();
    void menuRestoreClick();
    void menuAboutClick();
    void menuHelpClick();
    void menuUpdateClick();
    void menuDownUtilClick();
    void menuDownZipcodeClick();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    void BuildStatusBar();
    void FormClose();
    void UpdateAnalysisItem();
    // Runs a command, shows an error that escapes it, then activates again.
    void RunCommand(const std::function<void()>& command);
    void RunAttached(MenuCommand command);

    Dm& m_dm;
    PictureView* m_background;
    std::map<MenuCommand, QAction*> m_actions;
    std::map<MenuCommand, std::function<void()>> m_open;
    QLabel* m_panels[6] = {};
    std::function<void()> m_closeCheck;
    std::function<bool(const QUrl&)> m_openUrl;
    std::function<bool(const QString&, const QString&)> m_startProgram;
    bool m_closed = false;
    bool m_closeQueued = false;
    bool m_activating = false;
};

}  // namespace velmira
