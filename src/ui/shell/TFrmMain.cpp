/*
 * Builds the main window and routes each menu item to a built-in dialog or to a function
 * registered through Attach(). Commands pass through RunCommand(), directly or by way of
 * RunAttached(), which reports errors and then calls FormActivate(); quit, help and update do
 * their own work first. FormActivate() refreshes the window from the login state, or queues a
 * close when nobody is logged in. Closing runs the backup check at most once, and only for a
 * logged-in operator. The flags m_closed, m_activating and m_closeQueued keep these steps from
 * running into each other.
 */
#include "ui/shell/TFrmMain.h"

#include "core/common/AppError.h"
#include "core/common/AppVersion.h"
#include "core/common/HomeFolders.h"
#include "core/common/SellerInfo.h"
#include "core/shell/LoginState.h"
#include "core/shell/MainMenuRules.h"
#include "core/shell/SetupSettings.h"
#include "core/shell/ShopIdentity.h"
#include "ui/common/PictureView.h"
#include "ui/common/Prompter.h"
#include "ui/shell/AutoBackupCheck.h"
#include "ui/shell/BuiltInPictures.h"
#include "ui/shell/TFrmAbout.h"
#include "ui/shell/TFrmLogIn.h"
#include "ui/shell/TFrmSetup.h"
#include "ui/shell/TFrmUser.h"
#include "ui/shell/TFrmUserList.h"
#include "ui/visits/TFrmClinicStyle.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

struct MenuItemDef {
    MenuCommand command;
    QString caption;
    // The slot that BuildMenu() connects to the item's triggered signal.
    void (TFrmMain::*handler)();
    bool built_in;  // works now; the others wait for their forms
};

struct MenuDef {
    QString caption;
    std::vector<MenuItemDef> items;
};

// The order here is the order on screen. Items marked false start disabled and are enabled by
// Attach(). HelpDownload has no entry, so Action() returns null for it.
std::vector<MenuDef> MenuTree()
{
    using M = MenuCommand;
    using F = TFrmMain;
    return {
        {u"관    리"_s,
         {{M::Customer, u"회원관리"_s, &F::menuCustomerClick, false},
          {M::Check, u"근태관리"_s, &F::menuCheckClick, false},
          {M::Import, u"상품관리"_s, &F::menuImportClick, false},
          {M::Account, u"출납관리"_s, &F::menuAccountClick, false},
          {M::Reports, u"분     석"_s, &F::menuReportsClick, false},
          {M::LogOff, u"로그오프"_s, &F::menuLogOffClick, true},
          {M::Quit, u"종     료"_s, &F::menuQuitClick, true}}},
        {u"기초항목"_s,
         {{M::Setup, u"기초 설정"_s, &F::menuSetupClick, true},
          {M::Company, u"거래처 등록"_s, &F::menuCompanyClick, false},
          {M::Goods, u"상품 등록"_s, &F::menuGoodsClick, false},
          {M::Clinics, u"크리닉 종류 등록"_s, &F::menuClinicsClick, true},
          {M::Damdang, u"담당자 등록"_s, &F::menuDamdangClick, false},
          {M::UserList, u"관리자 등록"_s, &F::menuUserListClick, true},
          {M::Zipcode, u"우편번호 등록"_s, &F::menuZipcodeClick, false},
          {M::User, u"사용자 정보"_s, &F::menuUserClick, true}}},
        {u"자료관리"_s,
         {{M::Backup, u"자료 백업"_s, &F::menuBackupClick, false},
          {M::Rebuild, u"자료 정리"_s, &F::meuRebuildClick, false},
          {M::Event, u"금년 생일/기념 정리"_s, &F::menuEventClick, false},
          {M::Restore, u"자료 복구"_s, &F::menuRestoreClick, false}}},
        {u"도움말"_s,
         {{M::About, u"About"_s, &F::menuAboutClick, true},
          {M::Help, u"도움말"_s, &F::menuHelpClick, true},
          {M::Update, u"프로그램 업데이트"_s, &F::menuUpdateClick, true},
          {M::DownUtil, u"유틸리티 다운로드"_s, &F::menuDownUtilClick, false},
          {M::DownZipcode, u"우편번호 다운로드"_s, &F::menuDownZipcodeClick, false}}},
    };
}

}  // namespace

TFrmMain::TFrmMain(Dm& dm, QWidget* parent) : QMainWindow(parent), m_dm(dm), m_background(new PictureView(this))
{
    setObjectName(u"FrmMain"_s);
    setWindowTitle(u"고객관리"_s);
    resize(800, 600);
    m_background->SetPicture(BuiltInPictures::Main(QSize(800, 600)));
    setCentralWidget(m_background);
    BuildMenu();
    BuildStatusBar();

    // The steps that reach outside the window are kept as replaceable functions. An empty
    // m_closeCheck is allowed and skips the check, while m_openUrl and m_startProgram are called
    // without a test and must be set.
    m_closeCheck = [this] { RunAutoBackupCheck(m_dm, this); };
    m_openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    m_startProgram = [](const QString& program, const QString& folder) {
        // Started detached, so that the utility goes on running after this program has ended.
        return QProcess::startDetached(program, {}, folder);
    };
}

void TFrmMain::BuildMenu()
{
    for (const MenuDef& menu : MenuTree()) {
        QMenu* m = menuBar()->addMenu(menu.caption);
        for (const MenuItemDef& item : menu.items) {
            QAction* action = m->addAction(item.caption);
            action->setEnabled(item.built_in);
            connect(action, &QAction::triggered, this, item.handler);
            m_actions[item.command] = action;
        }
    }
}

// The first five panels have fixed widths, 600 pixels together, and the last one stretches. Panels
// 0 and 3 carry fixed headings, while FormActivate() fills the others.
void TFrmMain::BuildStatusBar()
{
    const int widths[6] = {100, 100, 100, 50, 250, 50};
    for (int i = 0; i < 6; ++i) {
        auto* panel = new QLabel(this);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        if (i < 5)
            panel->setFixedWidth(widths[i]);
        else
            panel->setMinimumWidth(widths[i]);
        statusBar()->addWidget(panel, i == 5 ? 1 : 0);  // the last panel takes the rest
        m_panels[i] = panel;
    }
    m_panels[0]->setText(u"관리자"_s);
    m_panels[0]->setAlignment(Qt::AlignCenter);
    m_panels[3]->setText(u"판매자"_s);
    m_panels[3]->setAlignment(Qt::AlignCenter);
}

QAction* TFrmMain::Action(MenuCommand command) const
{
    auto it = m_actions.find(command);
    return it == m_actions.end() ? nullptr : it->second;
}

// Numbers count from 1: StatusPanel(1) is m_panels[0], and 0 or 7 gives null.
QLabel* TFrmMain::StatusPanel(int number) const
{
    return number >= 1 && number <= 6 ? m_panels[number - 1] : nullptr;
}

// A second call for the same command replaces the first function. The analysis item is updated
// last because enabling the action would otherwise open it to operators whose level does not allow
// it.
void TFrmMain::Attach(MenuCommand command, std::function<void()> open)
{
    m_open[command] = std::move(open);
    if (QAction* action = Action(command))
        action->setEnabled(true);
    UpdateAnalysisItem();
}

// The order is the preference: menuHelpClick() opens the first of these that exists.
QStringList TFrmMain::HelpFileNames()
{
    return {u"velmira.chm"_s, u"velmira.pdf"_s, u"velmira.html"_s, u"velmira.htm"_s, u"help/index.html"_s};
}

QString TFrmMain::UpdateUtilityName()
{
#ifdef Q_OS_WIN
    return u"velmirautil.exe"_s;
#else
    return u"velmirautil"_s;
#endif
}

// ---------------------------------------------------------------- activation and close

void TFrmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Qt sends this event both when the window gains activation and when it loses it; only the
    // gain matters here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TFrmMain::FormActivate()
{
    // Maximising the window below can bring further activation events, and m_activating stops them
    // from starting a nested refresh. After a close has begun, nothing is refreshed any more.
    if (m_closed || m_activating)
        return;
    if (!LoginState::LoggedIn()) {
        // Closing from inside an activation is left to the event loop.
        if (!m_closeQueued) {
            m_closeQueued = true;
            QMetaObject::invokeMethod(this, &TFrmMain::close, Qt::QueuedConnection);
        }
        return;
    }
    m_activating = true;
    m_background->LoadFile(QDir(HomeFolders::ProgramDir()).filePath(u"pic/main.jpg"_s));
    if (!isMaximized())
        showMaximized();
    try {
        // Without a stored caption the window keeps the title it has.
        if (const std::optional<QString> caption = ShopIdentity::Caption(m_dm))
            setWindowTitle(*caption);
    } catch (const AppError&) {
        // The caption is a nicety; a read error shows up where it matters.
    }
    const SellerInfo seller = SellerInfo::Read();
    m_panels[1]->setText(LoginState::OperatorName());
    m_panels[2]->setText(LoginState::OperatorLevel());
    // Joining only the parts that are present avoids a stray space when the name or the telephone
    // number is empty.
    QStringList sellerParts;
    if (!seller.name.isEmpty())
        sellerParts << seller.name;
    if (!seller.tel.isEmpty())
        sellerParts << u"Tel:"_s + seller.tel;
    m_panels[4]->setText(sellerParts.join(u' '));
    m_panels[5]->setText(u"프로그램 버전 : "_s + FileVersionText());
    UpdateAnalysisItem();
    m_activating = false;
}

// The item needs both a registered form and a permitted level, so this has to run again whenever
// either may have changed.
void TFrmMain::UpdateAnalysisItem()
{
    if (QAction* analysis = Action(MenuCommand::Reports))
        analysis->setEnabled(IsAttached(MenuCommand::Reports) &&
                             MainMenuRules::AnalysisAllowed(LoginState::OperatorLevel()));
}

// The check runs while the window is still on screen and can serve as the parent of its dialogs.
// Its result cannot stop the close.
void TFrmMain::closeEvent(QCloseEvent* event)
{
    FormClose();
    QMainWindow::closeEvent(event);
}

void TFrmMain::FormClose()
{
    if (m_closed)
        return;
    // Set before the check runs: when the backup dialog closes, this window may become active
    // again, and FormActivate() must then do nothing. It also keeps a second close from repeating
    // the check.
    m_closed = true;
    if (!LoginState::LoggedIn() || !m_closeCheck)
        return;
    try {
        m_closeCheck();
    } catch (const AppError& e) {
        // The error is shown, but the window closes all the same.
        Prompter::Current().Error(e.message(), this);
    }
}

// ---------------------------------------------------------------- commands

void TFrmMain::RunCommand(const std::function<void()>& command)
{
    // Exceptions are stopped here because commands are run from Qt slots, and an exception must
    // not travel through the event loop.
    try {
        command();
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    } catch (const std::exception& e) {
        Prompter::Current().Error(QString::fromLocal8Bit(e.what()), this);
    }
    // Picks up what the command may have changed, such as the shop caption or the operator, and
    // queues the close if it left nobody logged in.
    FormActivate();
}

void TFrmMain::RunAttached(MenuCommand command)
{
    auto it = m_open.find(command);
    // A command with nothing attached does nothing and shows no message.
    if (it == m_open.end())
        return;
    // Works on a copy, so that an Attach() for the same command during the call cannot destroy the
    // function while it runs.
    const auto open = it->second;
    RunCommand(open);
}

void TFrmMain::menuCustomerClick()
{
    RunAttached(MenuCommand::Customer);
}

void TFrmMain::menuCheckClick()
{
    // The refusal is looked up inside RunCommand(), so a database error there is reported like one
    // from the form. The form is called directly and not through RunAttached(), which would wrap
    // it in a second RunCommand().
    RunCommand([this] {
        if (const auto refusal = MainMenuRules::AttendanceRefusal(m_dm)) {
            Prompter::Current().Warning(*refusal, this);
            return;
        }
        if (auto it = m_open.find(MenuCommand::Check); it != m_open.end())
            it->second();
    });
}

void TFrmMain::menuImportClick()
{
    // Follows the same pattern as menuCheckClick(): refusal first, then the attached form, both
    // under one error handler.
    RunCommand([this] {
        if (const auto refusal = MainMenuRules::StockRefusal(m_dm)) {
            Prompter::Current().Warning(*refusal, this);
            return;
        }
        if (auto it = m_open.find(MenuCommand::Import); it != m_open.end())
            it->second();
    });
}

void TFrmMain::menuAccountClick()
{
    RunAttached(MenuCommand::Account);
}

void TFrmMain::menuReportsClick()
{
    // Checked again here because the slot can also be called directly, past the disabled menu
    // item.
    if (!MainMenuRules::AnalysisAllowed(LoginState::OperatorLevel()))
        return;
    RunAttached(MenuCommand::Reports);
}

void TFrmMain::menuLogOffClick()
{
    // The result of exec() is not needed. Creating the dialog has already ended the old login, so
    // after a cancel the FormActivate() in RunCommand() finds nobody logged in and queues the
    // close. The analysis item is updated here because FormActivate() returns early in that case.
    RunCommand([this] {
        TFrmLogIn login(m_dm, this);
        login.exec();
        UpdateAnalysisItem();
    });
}

void TFrmMain::menuQuitClick()
{
    // Goes through closeEvent(), so the backup check applies here as well.
    close();
}

void TFrmMain::menuSetupClick()
{
    RunCommand([this] {
        // When no settings are stored yet, the dialog starts from default values. Nothing is
        // written unless it is accepted.
        const SetupSettings current = SetupSettings::Load(m_dm).value_or(SetupSettings{});
        TFrmSetup setup(current, this);
        if (setup.exec() == QDialog::Accepted)
            setup.Settings().Save(m_dm);
    });
}

void TFrmMain::menuCompanyClick()
{
    RunAttached(MenuCommand::Company);
}
void TFrmMain::menuGoodsClick()
{
    RunAttached(MenuCommand::Goods);
}

void TFrmMain::menuClinicsClick()
{
    RunCommand([this] {
        TFrmClinicStyle clinics(m_dm, this);
        clinics.exec();
    });
}

void TFrmMain::menuDamdangClick()
{
    RunAttached(MenuCommand::Damdang);
}

void TFrmMain::menuUserListClick()
{
    RunCommand([this] {
        TFrmUserList users(m_dm, this);
        users.exec();
    });
}

void TFrmMain::menuZipcodeClick()
{
    RunAttached(MenuCommand::Zipcode);
}

void TFrmMain::menuUserClick()
{
    RunCommand([this] {
        TFrmUser user(m_dm, this);
        user.exec();
    });
}

void TFrmMain::menuBackupClick()
{
    RunAttached(MenuCommand::Backup);
}
void TFrmMain::meuRebuildClick()
{
    RunAttached(MenuCommand::Rebuild);
}
void TFrmMain::menuEventClick()
{
    RunAttached(MenuCommand::Event);
}
void TFrmMain::menuRestoreClick()
{
    RunAttached(MenuCommand::Restore);
}

void TFrmMain::menuAboutClick()
{
    RunCommand([this] {
        TFrmAbout about(this);
        about.exec();
    });
}

// Only the first existing file is tried. If it cannot be opened, the error is shown and neither
// the later names nor the download is offered.
void TFrmMain::menuHelpClick()
{
    const QDir home(HomeFolders::ProgramDir());
    for (const QString& name : HelpFileNames()) {
        const QString path = home.filePath(name);
        if (QFileInfo(path).isFile()) {
            if (!m_openUrl(QUrl::fromLocalFile(path)))
                Prompter::Current().Error(u"도움말 파일을 열 수 없습니다: %1"_s.arg(QDir::toNativeSeparators(path)),
                                          this);
            return;
        }
    }
    if (Prompter::Current().Ask(u"도움말 파일이 없습니다. \r다운로드 할까요?"_s, this))
        RunAttached(MenuCommand::HelpDownload);
}

void TFrmMain::menuUpdateClick()
{
    const QString program = QDir(HomeFolders::ProgramDir()).filePath(UpdateUtilityName());
    if (QFileInfo(program).isFile()) {
        // If the utility does not start, the operator stays logged in and the window stays open.
        if (!m_startProgram(program, HomeFolders::ProgramDir())) {
            Prompter::Current().Error(
                u"업데이트 유틸리티를 실행할 수 없습니다: %1"_s.arg(QDir::toNativeSeparators(program)), this);
            return;
        }
        // Closing without a backup leaves the utility free to replace our files.
        LoginState::LogOut();
        // The logout has to come before this call, since FormClose() skips the backup check only
        // when nobody is logged in.
        close();
        return;
    }
    if (Prompter::Current().Ask(u"업데이트 유틸리티가 없습니다.\r\r유틸리티를 다운로드 할까요?"_s,
                                Prompter::Icon::Information, this))
        menuDownUtilClick();
}

void TFrmMain::menuDownUtilClick()
{
    RunAttached(MenuCommand::DownUtil);
}
void TFrmMain::menuDownZipcodeClick()
{
    RunAttached(MenuCommand::DownZipcode);
}

}  // namespace velmira
