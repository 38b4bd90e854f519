/*
 * Checks operator accounts: creating the master, logging in, storing passwords, and who may add,
 * change or delete an entry. What is allowed depends on the operator held in LoginState, which is
 * shared by the whole process, so tests log in before they act and log out at the end. EditRights,
 * AddRefusal and DeleteRefusal answer in advance whether something is allowed, while Save and
 * Remove enforce the rules themselves by throwing AppError.
 */
#include "core/common/AppError.h"
#include "core/common/IniFile.h"
#include "core/shell/LoginSettings.h"
#include "core/shell/LoginState.h"
#include "core/shell/OperatorAccounts.h"
#include "core/shell/PasswordHash.h"

#include "support/core/TempHome.h"

#include <gtest/gtest.h>
#include <QFile>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// A fresh home whose master operator was made with the configured password,
// plus a restricted "Kim" (password "kim123") and an operator "Lee" without one.
class Operators : public ::testing::Test {
protected:
    // The order matters. The configured password must be in the settings file before EnsureMaster
    // is given it, and an unrestricted operator must be logged in before Save, because a
    // restricted one may not add entries. The last step leaves nobody logged in when a test
    // begins.
    void SetUp() override
    {
        db = home.Open();
        ASSERT_TRUE(IniFile::Velmira().SetValue(u"Login"_s, u"InitialPassword"_s, u"4821"_s));
        ASSERT_TRUE(OperatorAccounts::EnsureMaster(dm(), LoginSettings::InitialPassword()));
        LoginState::SetLoggedIn(u"마스터"_s, u"제한없음"_s);
        // A first field of 0 asks Save for a new entry, and the returned number identifies it
        // later. The last two fields are the password and its repetition.
        kim = OperatorAccounts::Save(dm(), {0, u"Kim"_s, u"기능제한"_s, u"kim123"_s, u"kim123"_s});
        lee = OperatorAccounts::Save(dm(), {0, u"Lee"_s, u"기능제한"_s, {}, {}});
        LoginState::LogOut();
    }
    // LoginState outlives the fixture, and this also runs after a failed assertion, so no login
    // leaks into the next test.
    void TearDown() override { LoginState::LogOut(); }

    Dm& dm() { return *db.dm; }
    // Reads the column directly, so the tests see the text that is really stored.
    QString StoredPassword(qint64 num)
    {
        return dm().Scalar(u"SELECT Passwd FROM UserList WHERE Num = ?"_s, {num}).toString();
    }
    // A failed ASSERT leaves only this helper; the failure is recorded but the calling test
    // carries on.
    void LogInAs(const QString& name, const QString& password)
    {
        ASSERT_EQ(OperatorAccounts::LogIn(dm(), name, password), LoginOutcome::LoggedIn) << name.toStdString();
    }

    test::TempHome home;
    OpenedDatabase db;
    qint64 kim = 0;
    qint64 lee = 0;
};

}  // namespace

TEST(OperatorsFirstStart, CreatesOnlyTheMasterWithTheDefaultPassword)
{
    test::TempHome home;
    auto db = home.Open();
    EXPECT_TRUE(OperatorAccounts::EnsureMaster(*db.dm, LoginSettings::InitialPassword()));
    // The master already exists, so this returns false and "other" is not applied; the login with
    // 0000 below still works.
    EXPECT_FALSE(OperatorAccounts::EnsureMaster(*db.dm, u"other"_s));
    const auto list = OperatorAccounts::List(*db.dm);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, u"마스터"_s);
    EXPECT_EQ(list[0].level, u"제한없음"_s);
    EXPECT_EQ(OperatorAccounts::LogIn(*db.dm, u"마스터"_s, u"0000"_s), LoginOutcome::LoggedIn);
    // This test has no fixture and so no TearDown; it must clear the shared login itself.
    LoginState::LogOut();
}

TEST(OperatorsFirstStart, TheInitialPasswordIsReadWholeAndMustFitTheLoginField)
{
    test::TempHome home;
    auto db = home.Open();
    struct Case {
        QString written;  // as it stands in Velmira.ini
        QString read;
    };
    // A comma must not cut the value short, leading zeros must stay, and a missing key falls back
    // to 0000.
    const Case cases[] = {
        {u"InitialPassword=12,34"_s, u"12,34"_s}, {u"InitialPassword=0042"_s, u"0042"_s}, {QString(), u"0000"_s}};
    for (const Case& c : cases) {
        QFile ini(IniFile::Velmira().Path());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(u"[Login]\n%1\n"_s.arg(c.written).toUtf8());
        // Closing flushes the text to disk before InitialPassword reads it. The file is rewritten
        // for each case, so a value remembered from an earlier read would fail.
        ini.close();
        EXPECT_EQ(LoginSettings::InitialPassword(), c.read) << c.written.toStdString();
    }
    // Eleven characters are one more than the limit of ten. The refusal comes before anything is
    // written, so the list stays empty.
    EXPECT_THROW(OperatorAccounts::EnsureMaster(*db.dm, u"12345678901"_s), AppError);
    EXPECT_TRUE(OperatorAccounts::List(*db.dm).empty());
}

TEST_F(Operators, LoginOutcomesAndState)
{
    struct Case {
        QString name, password;
        LoginOutcome outcome;
        QString level;
    };
    // Names match without regard to letter case but passwords do not. An empty password is
    // accepted only for Lee, whose stored password is empty.
    const Case cases[] = {
        {u"마스터"_s, u"4821"_s, LoginOutcome::LoggedIn, u"제한없음"_s},
        {u"마스터"_s, u"0000"_s, LoginOutcome::WrongPassword, {}},  // the default is not the configured one
        {u"마스터"_s, {}, LoginOutcome::WrongPassword, {}},
        {u"KIM"_s, u"kim123"_s, LoginOutcome::LoggedIn, u"기능제한"_s},
        {u"kim"_s, u"KIM123"_s, LoginOutcome::WrongPassword, {}},  // passwords keep their case
        {u"Lee"_s, {}, LoginOutcome::LoggedIn, u"기능제한"_s},
        {u"Lee"_s, u"x"_s, LoginOutcome::WrongPassword, {}},
        {u"Ki"_s, u"kim123"_s, LoginOutcome::UnknownOperator, {}},  // the whole name must match
        {u"박"_s, {}, LoginOutcome::UnknownOperator, {}},
    };
    for (const Case& c : cases) {
        // The first case ends logged in while the second expects nobody to be, so each case starts
        // a new login.
        LoginState::BeginLogin();
        EXPECT_EQ(OperatorAccounts::LogIn(dm(), c.name, c.password), c.outcome) << c.name.toStdString();
        EXPECT_EQ(LoginState::LoggedIn(), c.outcome == LoginOutcome::LoggedIn);
        if (c.outcome == LoginOutcome::LoggedIn) {
            EXPECT_EQ(LoginState::OperatorName(), c.name) << "the name is kept as typed";
            EXPECT_EQ(LoginState::OperatorLevel(), c.level);
        }
    }
    EXPECT_EQ(OperatorAccounts::FailureCaption(LoginOutcome::UnknownOperator), u"등록되지 않은 사용자."_s);
    EXPECT_EQ(OperatorAccounts::FailureCaption(LoginOutcome::WrongPassword), u"비밀번호가 틀립니다."_s);
}

TEST_F(Operators, StoredPasswordsAreSaltedHashesNeverThePasswordItself)
{
    // The master is the first entry made in a new database and has number 1.
    const QString master = StoredPassword(1);
    const QString kims = StoredPassword(kim);
    for (const auto& [stored, password] : {std::pair{master, u"4821"_s}, std::pair{kims, u"kim123"_s}}) {
        EXPECT_TRUE(stored.startsWith(u"$argon2id$"_s)) << stored.toStdString();
        EXPECT_FALSE(stored.contains(password));
        // Also rules out the password's bytes written as hex: "4821" would appear as 34383231.
        // Both letter cases are tried because "kim123" has a hex letter in 6b696d313233.
        EXPECT_FALSE(stored.contains(QString::fromLatin1(password.toLatin1().toHex())));
        EXPECT_FALSE(stored.contains(QString::fromLatin1(password.toLatin1().toHex().toUpper())));
    }
    EXPECT_EQ(StoredPassword(lee), QString()) << "an empty password stays empty";
    // The same password twice gives two different texts.
    EXPECT_NE(PasswordHash::Hash(u"kim123"_s), kims);
    // An argon2id text carries its own salt, so Verify can repeat the calculation even though a
    // new Hash of the same password differs.
    EXPECT_TRUE(PasswordHash::Verify(u"kim123"_s, kims));
    EXPECT_FALSE(PasswordHash::Verify(u"kim123"_s, u"kim123"_s)) << "a plain text is never accepted as a hash";
}

TEST_F(Operators, RestrictedOperatorChangesOnlyTheirOwnPassword)
{
    LogInAs(u"kim"_s, u"kim123"_s);  // typed in other letter case
    const OperatorEntry kimEntry{kim, u"Kim"_s, u"기능제한"_s};
    const OperatorEntry leeEntry{lee, u"Lee"_s, u"기능제한"_s};

    // EditRights gets no database; it decides from the entry passed in and the operator who is
    // logged in.
    const OperatorEditRights own = OperatorAccounts::EditRights(kimEntry);
    EXPECT_FALSE(own.refusal);
    EXPECT_TRUE(own.levelLocked);
    const OperatorEditRights other = OperatorAccounts::EditRights(leeEntry);
    ASSERT_TRUE(other.refusal);
    EXPECT_EQ(other.refusal->text, u"사용할 권한이 없습니다.\r\r본인의 정보만 수정이 가능합니다."_s);
    ASSERT_TRUE(OperatorAccounts::AddRefusal());
    EXPECT_EQ(OperatorAccounts::AddRefusal()->text,
              u"사용할 권한이 없습니다.\r\r기능제한이 없는 관리자만 허용되는 기능입니다."_s);

    // Own entry: the password changes, the level cannot be raised.
    OperatorAccounts::Save(dm(), {kim, u"Kim"_s, u"제한없음"_s, u"new1"_s, u"new1"_s});
    // Save accepted the raised level without throwing but kept the old one: a locked level is
    // ignored, not refused.
    EXPECT_EQ(OperatorAccounts::Find(dm(), u"kim"_s)->level, u"기능제한"_s);
    EXPECT_TRUE(PasswordHash::Verify(u"new1"_s, StoredPassword(kim)));

    // Someone else's entry, or a new one, is refused and nothing is written.
    const QString leeBefore = StoredPassword(lee);
    EXPECT_THROW(OperatorAccounts::Save(dm(), {lee, u"Lee"_s, u"기능제한"_s, u"x"_s, u"x"_s}), AppError);
    EXPECT_THROW(OperatorAccounts::Save(dm(), {0, u"Park"_s, u"제한없음"_s, {}, {}}), AppError);
    // Lee's password was empty, so a stored hash of "x" would show up here. The count of three
    // below is the master, Kim and Lee, without Park.
    EXPECT_EQ(StoredPassword(lee), leeBefore);
    EXPECT_EQ(OperatorAccounts::List(dm()).size(), 3u);
}

TEST_F(Operators, MasterIsNeverDeletedAndKeepsItsNameAndLevel)
{
    const OperatorEntry master{1, u"마스터"_s, u"제한없음"_s};
    // The refusal is the same for the master and for a restricted operator, so it does not depend
    // on who asks.
    for (const auto& [name, password] : {std::pair{u"마스터"_s, u"4821"_s}, std::pair{u"Kim"_s, u"kim123"_s}}) {
        LogInAs(name, password);
        const auto refusal = OperatorAccounts::DeleteRefusal(master);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, u"마스터 관리자는  삭제 할 수 없습니다."_s);
        EXPECT_TRUE(refusal->error);
        EXPECT_THROW(OperatorAccounts::Remove(dm(), 1), AppError);
    }
    // The loop ends with Kim logged in, who may change only his own entry.
    LogInAs(u"마스터"_s, u"4821"_s);
    const OperatorEditRights rights = OperatorAccounts::EditRights(master);
    EXPECT_TRUE(rights.nameLocked);
    EXPECT_TRUE(rights.levelLocked);
    // The new name and level are dropped without an error, since both are locked for the master.
    OperatorAccounts::Save(dm(), {1, u"Boss"_s, u"기능제한"_s, {}, {}});
    EXPECT_EQ(OperatorAccounts::List(dm()).front().name, u"마스터"_s);
    EXPECT_EQ(OperatorAccounts::List(dm()).front().level, u"제한없음"_s);
    EXPECT_TRUE(PasswordHash::Verify(u"4821"_s, StoredPassword(1))) << "empty entries keep the password";

    // Others can be deleted by an unrestricted operator only.
    LogInAs(u"Kim"_s, u"kim123"_s);
    EXPECT_THROW(OperatorAccounts::Remove(dm(), lee), AppError);
    LogInAs(u"마스터"_s, u"4821"_s);
    OperatorAccounts::Remove(dm(), lee);
    EXPECT_FALSE(OperatorAccounts::Find(dm(), u"Lee"_s));
}

TEST_F(Operators, RefusedEntriesWriteNothing)
{
    // An unrestricted operator is logged in, so each refusal below comes from the input and not
    // from missing rights.
    LogInAs(u"마스터"_s, u"4821"_s);
    struct Case {
        OperatorInput input;
        QString message;
    };
    // Each entry breaks one rule. The eleven-character password is repeated correctly so that only
    // its length is wrong, a name of blanks counts as empty, and renaming Lee to "KIM" collides
    // with Kim just as a new "kIM" does. The duplicate message shows the name as stored.
    const Case cases[] = {
        {{0, u"Park"_s, u"기능제한"_s, {}, u"1234"_s}, u"비밀번호가  일치 하지 않습니다."_s},
        {{0, u"Park"_s, u"기능제한"_s, u"1234"_s, u"1235"_s}, u"비밀번호가  일치 하지 않습니다."_s},
        {{0, u"Park"_s, u"기능제한"_s, u"12345678901"_s, u"12345678901"_s}, u"비밀번호는 10자 이내로 입력하십시오."_s},
        {{0, u"kIM"_s, u"기능제한"_s, {}, {}}, u"같은 이름의 관리자가 이미 있습니다: Kim"_s},
        {{lee, u"KIM"_s, u"기능제한"_s, {}, {}}, u"같은 이름의 관리자가 이미 있습니다: Kim"_s},
        {{0, u"  "_s, u"기능제한"_s, {}, {}}, u"성명을 입력하십시오."_s},
        {{0, u"Park"_s, u"관리자"_s, {}, {}}, u"사용권한을 목록에서 고르십시오."_s},
    };
    for (const Case& c : cases) {
        // Uses try and catch because the message is compared too; reaching ADD_FAILURE means that
        // Save accepted the input.
        try {
            OperatorAccounts::Save(dm(), c.input);
            ADD_FAILURE() << "accepted " << c.input.name.toStdString();
        } catch (const AppError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
    EXPECT_EQ(OperatorAccounts::List(dm()).size(), 3u);
    // The refused rename to "KIM" must leave Lee's entry as it was.
    EXPECT_EQ(OperatorAccounts::Find(dm(), u"Lee"_s)->name, u"Lee"_s);
}
