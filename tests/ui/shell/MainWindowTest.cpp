/*
 * Checks the main window through its menu commands, status panels and ways of closing.
 * MainWindowTest builds a window on the fixture's database for each test and swaps the close check
 * for a counter, so a test can tell a close that runs the check from one that skips it. Lambdas
 * attached to menu commands take the place of the real forms and count their calls. Answers to
 * dialogs and prompts are set up before the click that opens them, because the click waits for
 * them.
 */
#include "support/ui/ShellFixture.h"

#include "core/common/AppError.h"
#include "core/common/AppVersion.h"

#include "ui/common/PictureView.h"
#include "ui/shell/TFrmLogIn.h"
#include "ui/shell/TFrmMain.h"

#include "support/ui/ModalDriver.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

class MainWindowTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        main = std::make_unique<TFrmMain>(dm());
        // Counts the calls only, so a test can close the window without starting a backup and
        // still see whether the check was asked for.
        main->SetCloseCheck([this] { ++closeChecks; });
    }
    void TearDown() override
    {
        // The window was built on the fixture's dm(), so it has to go before the base class tears
        // the fixture down.
        main.reset();
        ShellTest::TearDown();
    }
    void Show()
    {
        main->show();
        QApplication::setActiveWindow(main.get());
        // Called directly so that the panels, caption and rights are up to date at once, whether
        // or not the window system delivers its own activation.
        main->FormActivate();
    }
    // Logs off, then logs in with the login form the command opens.
    void LogOffAndIn(const QString& name, const QString& password)
    {
        // Registered before menuLogOffClick, which opens the login form modally; afterwards it
        // would be too late to answer it.
        WhenModal([=](QDialog* d) {
            auto* login = qobject_cast<TFrmLogIn*>(d);
            ASSERT_TRUE(login);
            login->OperatorBox()->setEditText(name);
            login->PasswordEdit()->setText(password);
            login->LoginButton()->click();
        });
        main->menuLogOffClick();
    }
    // Reports is the command these tests use to tell the levels apart: enabled for "제한없음",
    // disabled for "기능제한".
    bool AnalysisEnabled() { return main->Action(MenuCommand::Reports)->isEnabled(); }

    std::unique_ptr<TFrmMain> main;
    int closeChecks = 0;
};

}  // namespace

TEST_F(MainWindowTest, MenuTreeCaptionsAndWhatIsOpenNow)
{
    QStringList tree;
    for (QAction* menu : main->menuBar()->actions()) {
        QStringList items;
        // A disabled item gets "(x)" behind its caption, so one comparison covers the order, the
        // captions and the enabled state of the whole menu.
        for (QAction* item : menu->menu()->actions())
            items << item->text() + (item->isEnabled() ? QString() : u"(x)"_s);
        tree << menu->text() + u": "_s + items.join(u" | "_s);
    }
    EXPECT_EQ(
        tree,
        (QStringList{
            u"관    리: 회원관리(x) | 근태관리(x) | 상품관리(x) | 출납관리(x) | 분     석(x) | 로그오프 | 종     료"_s,
            u"기초항목: 기초 설정 | 거래처 등록(x) | 상품 등록(x) | 크리닉 종류 등록 | 담당자 등록(x) | "
            "관리자 등록 | 우편번호 등록(x) | 사용자 정보"_s,
            u"자료관리: 자료 백업(x) | 자료 정리(x) | 금년 생일/기념 정리(x) | 자료 복구(x)"_s,
            u"도움말: About | 도움말 | 프로그램 업데이트 | 유틸리티 다운로드(x) | 우편번호 다운로드(x)"_s,
        }));

    int opened = 0;
    // Attaching a handler enables the item at once; the window needs no new activation for it.
    main->Attach(MenuCommand::Damdang, [&] { ++opened; });
    EXPECT_TRUE(main->Action(MenuCommand::Damdang)->isEnabled());
    LogInAs(u"마스터"_s, u"2468"_s);
    main->Action(MenuCommand::Damdang)->trigger();
    EXPECT_EQ(opened, 1);

    // An error escaping a form is shown and the window carries on.
    main->Attach(MenuCommand::Backup, [] { throw AppError(u"백업 폴더가 없습니다."_s); });
    // trigger() runs the handler inside Qt's signal delivery, which does not support exceptions
    // passing through it, so the window has to catch the error before it gets back to Qt.
    main->Action(MenuCommand::Backup)->trigger();
    EXPECT_EQ(prompter.Messages(Prompter::Icon::Error), QStringList{u"백업 폴더가 없습니다."_s});
}

TEST_F(MainWindowTest, AnalysisFollowsTheLevelAcrossLogOffAndLogIn)
{
    int analyses = 0;
    main->Attach(MenuCommand::Reports, [&] { ++analyses; });
    LogInAs(u"마스터"_s, u"2468"_s);
    Show();
    EXPECT_TRUE(AnalysisEnabled());

    LogOffAndIn(u"kim"_s, u"kim1"_s);
    EXPECT_FALSE(AnalysisEnabled());
    EXPECT_EQ(main->StatusPanel(2)->text(), u"kim"_s);
    EXPECT_EQ(main->StatusPanel(3)->text(), u"기능제한"_s);
    // The direct call goes around the disabled menu item, so a count of 0 proves that the command
    // itself refuses a restricted operator.
    main->menuReportsClick();
    EXPECT_EQ(analyses, 0);

    LogOffAndIn(u"마스터"_s, u"2468"_s);
    EXPECT_TRUE(AnalysisEnabled());
    main->menuReportsClick();
    EXPECT_EQ(analyses, 1);

    // An operator saved without a level is not restricted here.
    dm().Run(u"UPDATE UserList SET Level = '' WHERE Num = ?"_s, {lee});
    // The row is changed before this login, so that the login picks up the empty level. The {} is
    // Lee's empty password.
    LogOffAndIn(u"Lee"_s, {});
    EXPECT_TRUE(AnalysisEnabled());
    EXPECT_TRUE(main->isVisible());
    // Each of the three log-offs was followed by a login, so none of them counts as closing the
    // window.
    EXPECT_EQ(closeChecks, 0);
}

TEST_F(MainWindowTest, CancelledLogOffClosesTheWindowWithoutTheBackupCheck)
{
    LogInAs(u"마스터"_s, u"2468"_s);
    Show();
    WhenModal([](QDialog* d) { ButtonOf(d, u"취소"_s)->click(); });
    main->menuLogOffClick();
    // The window may still be visible when menuLogOffClick returns, so the test lets the event
    // loop run until it has closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main->isVisible(); }));
    EXPECT_EQ(closeChecks, 0);
}

TEST_F(MainWindowTest, ClosingAfterALoginRunsTheBackupCheckOnce)
{
    LogInAs(u"마스터"_s, u"2468"_s);
    Show();
    main->menuQuitClick();
    // The quit command and this further close() together may run the check one time only, so the
    // count ends at 1 and not 2.
    main->close();
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(closeChecks, 1);
}

TEST_F(MainWindowTest, StatusBarCaptionAndPicture)
{
    QFile seller(home.File(u"SaleInfo.ini"_s));
    ASSERT_TRUE(seller.open(QIODevice::WriteOnly));
    seller.write("[SalesInfo]\nName=Seller Kim\nTel=02-123-4567\n");
    seller.close();
    ASSERT_TRUE(QDir(home.Path()).mkpath(u"pic"_s));
    // The unusual size of 64 x 48 identifies the picture later: a background of that size can only
    // have come from this file.
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(home.File(u"pic/main.jpg"_s)));
    dm().Run(u"INSERT INTO \"User\" (Sangho) VALUES (?)"_s, {u"벨미라 살롱"_s});

    LogInAs(u"KIM"_s, u"kim1"_s);
    Show();
    QStringList panels;
    for (int i = 1; i <= 6; ++i)
        panels << main->StatusPanel(i)->text();
    // Panel 2 shows the name as it was typed, "KIM", and panel 5 joins the two ini values: "Seller
    // Kim" and "02-123-4567" become "Seller Kim Tel:02-123-4567".
    EXPECT_EQ(panels, (QStringList{u"관리자"_s, u"KIM"_s, u"기능제한"_s, u"판매자"_s, u"Seller Kim Tel:02-123-4567"_s,
                                   u"프로그램 버전 : "_s + FileVersionText()}));
    EXPECT_EQ(main->windowTitle(), u"벨미라 살롱"_s);
    EXPECT_EQ(main->Background()->Picture().size(), QSize(64, 48));
    EXPECT_TRUE(main->isMaximized());
}

TEST_F(MainWindowTest, StatusBarShowsNoSellerWithoutSaleInfo)
{
    ASSERT_FALSE(QFile::exists(home.File(u"SaleInfo.ini"_s)));
    LogInAs(u"KIM"_s, u"kim1"_s);
    Show();
    EXPECT_EQ(main->StatusPanel(5)->text(), QString());

    QFile seller(home.File(u"SaleInfo.ini"_s));
    ASSERT_TRUE(seller.open(QIODevice::WriteOnly));
    seller.write("[SalesInfo]\nTel=02-123-4567\n");
    seller.close();
    // Activation reads the ini file again, so the same window picks up the new seller. Without a
    // Name the text begins at "Tel:", with no blank left in front.
    main->FormActivate();
    EXPECT_EQ(main->StatusPanel(5)->text(), u"Tel:02-123-4567"_s);
}

TEST_F(MainWindowTest, AttendanceAndStockAreRefusedWithoutStaffOrProducts)
{
    int attendance = 0, stock = 0;
    main->Attach(MenuCommand::Check, [&] { ++attendance; });
    main->Attach(MenuCommand::Import, [&] { ++stock; });
    LogInAs(u"마스터"_s, u"2468"_s);
    // Both handlers are attached and the master is logged in, so only the empty tables can hold
    // the commands back.
    main->menuCheckClick();
    main->menuImportClick();
    EXPECT_EQ(prompter.Texts(), (QStringList{u"등록된 직원이 없습니다.\n\n직원(담당자)을 등록 후 사용하세요"_s,
                                             u"등록된 상품이 없습니다.\n\n상품과 거래처를 등록 후 입고처리하세요"_s}));
    EXPECT_EQ(attendance + stock, 0);

    // One row in each table is enough. The tables are looked at on each click, so the same window
    // now lets both commands through.
    dm().Run(u"INSERT INTO Damdang (code, Name) VALUES (1, ?)"_s, {u"김미용"_s});
    dm().Run(u"INSERT INTO Sangpum (Code, Name) VALUES (1, ?)"_s, {u"샴푸"_s});
    main->menuCheckClick();
    main->menuImportClick();
    EXPECT_EQ(attendance, 1);
    EXPECT_EQ(stock, 1);
    // These are still the two earlier messages; the accepted clicks added none.
    EXPECT_EQ(prompter.All().size(), 2u);
}

TEST_F(MainWindowTest, HelpOpensTheHomeHelpFileOrOffersTheDownload)
{
    LogInAs(u"마스터"_s, u"2468"_s);
    QList<QUrl> opened;
    // Records the address and reports success, so no help viewer is started by the test.
    main->SetUrlOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    int downloads = 0;
    main->Attach(MenuCommand::HelpDownload, [&] { ++downloads; });

    // Each answer is queued before the click that asks: No leaves the count at 0, Yes runs the
    // attached download once.
    prompter.AnswerNo();
    main->menuHelpClick();
    EXPECT_EQ(prompter.LastText(), u"도움말 파일이 없습니다. \n다운로드 할까요?"_s);
    EXPECT_EQ(downloads, 0);
    prompter.AnswerYes();
    main->menuHelpClick();
    EXPECT_EQ(downloads, 1);

    // An empty file will do, since its presence alone decides between opening the help and
    // offering the download.
    QFile help(home.File(u"velmira.chm"_s));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    main->menuHelpClick();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QDir(home.Path()).filePath(u"velmira.chm"_s)));
    EXPECT_EQ(prompter.Pending(), 0);
}

TEST_F(MainWindowTest, UpdateStartsTheUtilityAndClosesOrOffersTheDownload)
{
    LogInAs(u"마스터"_s, u"2468"_s);
    Show();
    QStringList started;
    // Each start adds two entries, the program and its folder, so a size of 2 below means exactly
    // one start.
    main->SetProgramStarter([&](const QString& program, const QString& folder) {
        started << program << folder;
        return true;
    });

    prompter.AnswerNo();
    main->menuUpdateClick();
    ASSERT_EQ(prompter.All().size(), 1u);
    EXPECT_EQ(prompter.All()[0].text, u"업데이트 유틸리티가 없습니다.\n\n유틸리티를 다운로드 할까요?"_s);
    EXPECT_EQ(prompter.All()[0].icon, Prompter::Icon::Information);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(LoginState::LoggedIn());

    const QString utility = QDir(home.Path()).filePath(TFrmMain::UpdateUtilityName());
    QFile file(utility);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // With the utility in place the same command asks nothing: it starts the program, logs the
    // counter out and closes the window. An operator was logged in until then, yet the close check
    // is skipped.
    main->menuUpdateClick();
    ASSERT_EQ(started.size(), 2);
    EXPECT_EQ(started[0], utility);
    EXPECT_FALSE(LoginState::LoggedIn());
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(closeChecks, 0) << "an update closes without the backup";
}
