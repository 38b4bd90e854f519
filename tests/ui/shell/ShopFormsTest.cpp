/*
 * Exercises the setup, shop identity, about and splash forms against a real database and home
 * folder. ShopForms logs in as the master and builds a main window; the setup and identity forms
 * are opened from its menu and answered by a WhenModal handler while they are up. Results are then
 * read back from the database or the window, so the tests see what was posted and not what a form
 * still shows. The splash test needs neither login nor database and stands outside the fixture.
 */
#include "support/ui/ShellFixture.h"

#include "core/common/HomeFolders.h"
#include "core/shell/SetupSettings.h"
#include "core/shell/SystemFacts.h"
#include "ui/common/NumberEdit.h"
#include "ui/common/PictureView.h"
#include "ui/shell/TFrmAbout.h"
#include "ui/shell/TFrmMain.h"
#include "ui/shell/TFrmSetup.h"
#include "ui/shell/TFrmSplash.h"
#include "ui/shell/TFrmUser.h"

#include "support/ui/ModalDriver.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

class ShopForms : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        LogInAs(u"마스터"_s, u"2468"_s);
        main = std::make_unique<TFrmMain>(dm());
        main->SetCloseCheck([] {});
    }
    void TearDown() override
    {
        // The window was built on the fixture's dm(), so it goes before the base class tears down.
        main.reset();
        ShellTest::TearDown();
    }
    // Opens "기초 설정" from the menu and lets fill answer the form.
    void RunSetup(const std::function<void(TFrmSetup*)>& fill)
    {
        // The handler runs while menuSetupClick is still inside the modal form, so capturing
        // locals by reference is valid. The flag matters because the checks within fill would
        // otherwise be skipped unnoticed if no form appeared.
        bool opened = false;
        WhenModal([&](QDialog* d) {
            opened = true;
            auto* setup = qobject_cast<TFrmSetup*>(d);
            ASSERT_TRUE(setup);
            fill(setup);
        });
        main->menuSetupClick();
        EXPECT_TRUE(opened);
    }
    template <typename T>
    static T* Field(QWidget* form, const char* name)
    {
        // Finds the widget by its object name and type. A miss is reported with the name but still
        // returns null, so callers must pass names that the form defines.
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }

    std::unique_ptr<TFrmMain> main;
};

}  // namespace

TEST_F(ShopForms, SetupIsPostedOnApplyAndDiscardedOnClose)
{
    RunSetup([](TFrmSetup* f) {
        EXPECT_EQ(f->windowTitle(), u"기초설정"_s);
        EXPECT_EQ(Field<QComboBox>(f, "Reader")->currentText(), u"KBTYPE"_s);
        Field<QComboBox>(f, "Reader")->setCurrentText(u"ZP2000"_s);
        auto* port = Field<QComboBox>(f, "Port");
        // Chosen by its data, "COM2", because the visible text also carries the device, as in
        // "COM2 (/dev/ttyS1)".
        port->setCurrentIndex(port->findData(u"COM2"_s));
        Field<NumberEdit>(f, "ClinicCash")->setText(u"7.5"_s);
        Field<NumberEdit>(f, "BackupChk")->setText(u"0"_s);
        Field<QLineEdit>(f, "Title")->setText(u"벨미라 회원카드"_s);
        ButtonOf(f, u"적용"_s)->click();
    });
    // Loaded afresh from the database, which shows that apply stored the values.
    auto saved = SetupSettings::Load(dm());
    EXPECT_EQ(saved->reader, u"ZP2000"_s);
    EXPECT_EQ(saved->port, u"COM2"_s);
    EXPECT_EQ(saved->clinicCash, 7.5);
    EXPECT_EQ(saved->backupChk, 0);
    EXPECT_EQ(saved->title, u"벨미라 회원카드"_s);

    RunSetup([](TFrmSetup* f) {
        // Changed but never applied, so the reader must still be "ZP2000" from the first run.
        Field<QComboBox>(f, "Reader")->setCurrentText(u"NONE"_s);
        f->reject();  // the close box
    });
    EXPECT_EQ(SetupSettings::Load(dm())->reader, u"ZP2000"_s);
}

TEST_F(ShopForms, SetupShowsEachPortWithItsDeviceAndStoresTheName)
{
    // Only COM3 gets a device of its own. The other ports keep the default, numbered one lower
    // than the port: COM4 shows /dev/ttyS3.
    ASSERT_TRUE(IniFile::Velmira().SetValue(u"Ports"_s, u"COM3"_s, u"/dev/ttyUSB0"_s));
    SetupSettings current = *SetupSettings::Load(dm());
    // Changed in this copy only; nothing is written to the database, as the form is built straight
    // from the settings it is given.
    current.port = u"COM3"_s;
    TFrmSetup form(current);
    auto* port = Field<QComboBox>(&form, "Port");
    QStringList shown;
    for (int i = 0; i < port->count(); ++i)
        shown << port->itemText(i);
    EXPECT_EQ(shown, (QStringList{u"COM1 (/dev/ttyS0)"_s, u"COM2 (/dev/ttyS1)"_s, u"COM3 (/dev/ttyUSB0)"_s,
                                  u"COM4 (/dev/ttyS3)"_s, u"COM5 (/dev/ttyS4)"_s, u"COM6 (/dev/ttyS5)"_s, u"NONE"_s}));
    EXPECT_EQ(port->currentText(), u"COM3 (/dev/ttyUSB0)"_s);
    // The name comes back without its device: "COM3 (/dev/ttyUSB0)" on screen is "COM3" in the
    // settings.
    EXPECT_EQ(form.Settings().port, u"COM3"_s);
    port->setCurrentIndex(0);
    EXPECT_EQ(form.Settings().port, u"COM1"_s);
}

TEST_F(ShopForms, SetupRefusesTextInANumberFieldAndPostsNothing)
{
    const auto before = SetupSettings::Load(dm());
    bool stayed = false;
    RunSetup([&](TFrmSetup* f) {
        // The "10%" is refused and the single warning names its field, although BirthChk was
        // changed too. The new title is valid but must not be stored either: one refused field
        // holds back the whole form.
        Field<NumberEdit>(f, "SaleCash")->setText(u"10%"_s);
        Field<NumberEdit>(f, "BirthChk")->setText(u"3.5"_s);
        Field<QLineEdit>(f, "Title")->setText(u"changed"_s);
        ButtonOf(f, u"적용"_s)->click();
        // Read inside the handler, straight after the click, to show that the refused apply left
        // the form open. The reject() that follows ends the modal run so that menuSetupClick can
        // return.
        stayed = f->isVisible();
        f->reject();
    });
    EXPECT_TRUE(stayed);
    ASSERT_EQ(prompter.Messages(Prompter::Icon::Warning).size(), 1);
    EXPECT_TRUE(prompter.LastText().startsWith(u"\"판매 적립율 현금\" 항목에는 숫자만 입력할 수 있습니다."_s))
        << prompter.LastText().toStdString();
    EXPECT_EQ(SetupSettings::Load(dm())->title, before->title);
    EXPECT_EQ(SetupSettings::Load(dm())->saleCash, before->saleCash);
}

TEST_F(ShopForms, SetupOnADeletedRowAppendsANewOne)
{
    dm().Run(u"DELETE FROM Setup"_s);
    RunSetup([](TFrmSetup* f) {
        // With no row to read, the reader has no selection and the number field holds a 0. The
        // fallback of -1 keeps that 0 apart from a field without a number.
        EXPECT_EQ(Field<QComboBox>(f, "Reader")->currentIndex(), -1);
        EXPECT_EQ(Field<NumberEdit>(f, "ReadEnd")->ValueOr(-1), 0);
        Field<NumberEdit>(f, "ReadEnd")->setText(u"6"_s);
        ButtonOf(f, u"적용"_s)->click();
    });
    EXPECT_EQ(dm().Scalar(u"SELECT COUNT(*) FROM Setup"_s).toInt(), 1);
    EXPECT_EQ(SetupSettings::Load(dm())->readEnd, 6);
}

TEST_F(ShopForms, ShopIdentityChangesTheCaptionOnlyWhenApplied)
{
    // Applying has to come first: the second round then shows that the discarded name leaves the
    // caption at the one applied before.
    for (bool apply : {true, false}) {
        WhenModal([apply](QDialog* d) {
            auto* user = qobject_cast<TFrmUser*>(d);
            ASSERT_TRUE(user);
            EXPECT_EQ(user->Edit(u"Sangho"_s)->maxLength(), 40);
            user->Edit(u"Sangho"_s)->setText(apply ? u"벨미라 헤어"_s : u"취소된 이름"_s);
            user->Edit(u"Juso2"_s)->setText(u"2층"_s);
            if (apply)
                ButtonOf(user, u"적용"_s)->click();
            else
                user->reject();
        });
        main->menuUserClick();
        EXPECT_EQ(main->windowTitle(), u"벨미라 헤어"_s);
    }
    // Two rounds with one apply leave a single row, so applying does not pile up identities.
    EXPECT_EQ(dm().Scalar(u"SELECT COUNT(*) FROM \"User\""_s).toInt(), 1);
}

TEST_F(ShopForms, AboutShowsThisComputerAndTheSeller)
{
    TFrmAbout about;
    about.show();
    EXPECT_EQ(about.windowTitle(), u"프로그램 정보"_s);
    // Read separately from the form, so the expected values fit whatever computer runs the test.
    const SystemFacts facts = SystemFacts::Read();
    EXPECT_EQ(about.ValueOf(u"메모리:"_s)->text(), SystemFacts::MemoryText(facts.memoryMb));
    EXPECT_TRUE(about.ValueOf(u"메모리:"_s)->text().endsWith(u" MB"_s));
    EXPECT_EQ(about.ValueOf(u"운영체제:"_s)->text(), facts.os);
    EXPECT_EQ(about.ValueOf(u"회  사:"_s)->text(), facts.organisation);

    // Without SaleInfo.ini nothing is made up for the seller.
    const QStringList sellerCaptions{u"HomePage :"_s, u"Email   :"_s, u"판 매 처 :"_s, u"전화 번호:"_s};
    ASSERT_FALSE(QFile::exists(HomeFolders::SaleInfoIniPath()));
    for (const QString& caption : sellerCaptions)
        EXPECT_EQ(about.ValueOf(caption)->text(), QString()) << caption.toStdString();

    QFile seller(HomeFolders::SaleInfoIniPath());
    ASSERT_TRUE(seller.open(QIODevice::WriteOnly));
    seller.write(
        u"[SalesInfo]\nHome=https://salon.kr\nEmail=help@salon.kr\nName=벨미라 판매\nTel=02-1234-5678\n"_s.toUtf8());
    seller.close();
    // A new form, built after the file was written, has to show the seller that the first one
    // could not.
    TFrmAbout withSeller;
    withSeller.show();
    // The home page and mail labels hold more than the bare value, hence contains() here and an
    // exact comparison for the name and telephone below.
    EXPECT_TRUE(withSeller.ValueOf(u"HomePage :"_s)->text().contains(u"https://salon.kr"_s));
    EXPECT_TRUE(withSeller.ValueOf(u"Email   :"_s)->text().contains(u"mailto:help@salon.kr"_s));
    EXPECT_EQ(withSeller.ValueOf(u"판 매 처 :"_s)->text(), u"벨미라 판매"_s);
    EXPECT_EQ(withSeller.ValueOf(u"전화 번호:"_s)->text(), u"02-1234-5678"_s);
}

TEST(Splash, ShowsTheHomePictureWhenPresent)
{
    QTemporaryDir home;
    {
        // The home folder is still empty, so the splash has to fall back to a picture of its own,
        // which must not be null.
        TFrmSplash builtIn(home.path());
        EXPECT_FALSE(builtIn.ShowsHomePicture());
        EXPECT_EQ(builtIn.size(), QSize(375, 250));
        EXPECT_FALSE(builtIn.findChild<PictureView*>()->Picture().isNull());
    }
    ASSERT_TRUE(QDir(home.path()).mkpath(u"pic"_s));
    // The size of 30 x 20 shows that the picture comes from the home folder and is not the
    // built-in one.
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    ASSERT_TRUE(picture.save(QDir(home.path()).filePath(u"pic/splash.jpg"_s)));
    TFrmSplash own(home.path());
    EXPECT_TRUE(own.ShowsHomePicture());
    EXPECT_EQ(own.findChild<PictureView*>()->Picture().size(), QSize(30, 20));
}
