/*
 * Drives the login form with real key events and checks the LoginState they leave behind.
 * LoginForm shows and activates a form, Try types a name and password and presses Enter, and the
 * tests then read the dialog result, the button text and LoginState. That state is shared and
 * outlives a form, so the first-start test, which runs outside the ShellTest fixture, logs out
 * again at its end.
 */
#include "support/ui/ShellFixture.h"

#include "ui/shell/TFrmLogIn.h"

#include "support/core/TempHome.h"
#include "support/ui/ModalDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

struct LoginForm {
    TFrmLogIn form;
    explicit LoginForm(Dm& dm) : form(dm)
    {
        form.show();
        QApplication::setActiveWindow(&form);
        // Focus changes and key clicks need an active window, so a form that is not activated is
        // reported here and not later as a puzzling login failure.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // Types a name and a password and presses Enter in the password field.
    void Try(const QString& name, const QString& password)
    {
        form.OperatorBox()->setEditText(name);
        form.PasswordEdit()->setText(password);
        form.PasswordEdit()->setFocus();
        QTest::keyClick(form.PasswordEdit(), Qt::Key_Return);
    }
};

}  // namespace

TEST(LoginFormFirstStart, CreatesTheMasterWhoLogsInWithTheConfiguredPassword)
{
    TempHome home;
    auto db = home.Open();
    ASSERT_TRUE(IniFile::Velmira().SetValue(u"Login"_s, u"InitialPassword"_s, u"7305"_s));
    // Start from a logged-in state, or the check after the form is built could not tell a logout
    // from a counter that was never logged in.
    LoginState::SetLoggedIn(u"someone"_s, u"제한없음"_s);
    LoginForm f(*db.dm);
    EXPECT_FALSE(LoginState::LoggedIn()) << "a login form logs the counter out";

    ASSERT_EQ(f.form.OperatorBox()->count(), 1);
    EXPECT_EQ(f.form.OperatorBox()->currentText(), u"마스터"_s);
    EXPECT_EQ(db.dm->Scalar(u"SELECT COUNT(*) FROM UserList"_s).toInt(), 1);
    EXPECT_EQ(db.dm->Scalar(u"SELECT Level FROM UserList"_s).toString(), u"제한없음"_s);
    EXPECT_EQ(f.form.PasswordEdit()->echoMode(), QLineEdit::Password);

    f.Try(u"마스터"_s, u"7305"_s);
    EXPECT_EQ(f.form.result(), QDialog::Accepted);
    EXPECT_TRUE(LoginState::LoggedIn());
    EXPECT_EQ(LoginState::OperatorLevel(), u"제한없음"_s);
    LoginState::LogOut();
}

TEST_F(ShellTest, LoginFailuresShowOnTheButtonAndKeepTheFormOpen)
{
    LoginForm f(dm());
    EXPECT_EQ(f.form.OperatorBox()->count(), 3);

    f.Try(u"마스터"_s, u"0000"_s);
    EXPECT_EQ(f.form.LoginButton()->text(), u"비밀번호가 틀립니다."_s);
    EXPECT_EQ(f.form.PasswordEdit()->text(), QString()) << "the password field is cleared";
    EXPECT_TRUE(f.form.isVisible());
    EXPECT_FALSE(LoginState::LoggedIn());

    // "kim1" is a valid password of another operator, so this shows that the name is judged first
    // and gets its own message.
    f.Try(u"Park"_s, u"kim1"_s);
    EXPECT_EQ(f.form.LoginButton()->text(), u"등록되지 않은 사용자."_s);
    EXPECT_EQ(f.form.PasswordEdit()->text(), u"kim1"_s) << "only a wrong password clears the field";
    EXPECT_TRUE(f.form.isVisible());
    EXPECT_TRUE(prompter.All().empty()) << "failures never open a message box";
}

TEST_F(ShellTest, LoginSucceedsWithNameInOtherCaseAndWithAnEmptyPassword)
{
    struct Case {
        QString name, password, level;
    };
    // Each case builds a new form, which logs the counter out, so the second case cannot pass on
    // the login of the first.
    for (const Case& c : {Case{u"kIM"_s, u"kim1"_s, u"기능제한"_s}, Case{u"LEE"_s, {}, u"기능제한"_s}}) {
        LoginForm f(dm());
        f.Try(c.name, c.password);
        EXPECT_EQ(f.form.result(), QDialog::Accepted) << c.name.toStdString();
        EXPECT_TRUE(LoginState::LoggedIn());
        EXPECT_EQ(LoginState::OperatorName(), c.name) << "kept as typed";
        EXPECT_EQ(LoginState::OperatorLevel(), c.level);
    }
}

TEST_F(ShellTest, EnterInTheOperatorBoxMovesToThePassword)
{
    LoginForm f(dm());
    f.form.OperatorBox()->setFocus();
    QTest::keyClick(f.form.OperatorBox(), Qt::Key_Return);
    EXPECT_TRUE(f.form.PasswordEdit()->hasFocus());
    EXPECT_NE(f.form.result(), QDialog::Accepted);
}

TEST_F(ShellTest, CancelLeavesTheCounterLoggedOut)
{
    // A login before the form gives the last two checks their meaning: the form ends that login,
    // yet its operator name can still be read after the cancel.
    LogInAs(u"마스터"_s, u"2468"_s);
    LoginForm f(dm());
    ButtonOf(&f.form, u"취소"_s)->click();
    EXPECT_EQ(f.form.result(), QDialog::Rejected);
    EXPECT_FALSE(LoginState::LoggedIn());
    EXPECT_EQ(LoginState::OperatorName(), u"마스터"_s) << "the last login's values stay";
}
