/*
 * Prepares a home with three operator accounts for tests of login and access rights. SetUp opens
 * the database, creates the accounts while the master is logged in, then logs out, so a test
 * begins by calling LogInAs. The login is static state shared by the whole process, which is why
 * TearDown clears it again.
 */
#pragma once

#include "core/common/IniFile.h"
#include "core/shell/LoginState.h"
#include "core/shell/OperatorAccounts.h"
#include "ui/common/ScriptedPrompter.h"

#include "support/core/TempHome.h"

#include <gtest/gtest.h>

namespace velmira::test {

// A fresh home with the master (password "2468" from Velmira.ini), a
// restricted "Kim" (password "kim1") and a restricted "Lee" without a
// password; nobody logged in; answers scripted.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace Qt::StringLiterals;
        db = home.Open();
        ASSERT_TRUE(IniFile::Velmira().SetValue(u"Login"_s, u"InitialPassword"_s, u"2468"_s));
        OperatorAccounts::EnsureMaster(dm(), u"2468"_s);
        LoginState::SetLoggedIn(u"마스터"_s, u"제한없음"_s);
        kim = OperatorAccounts::Save(dm(), {0, u"Kim"_s, u"기능제한"_s, u"kim1"_s, u"kim1"_s});
        lee = OperatorAccounts::Save(dm(), {0, u"Lee"_s, u"기능제한"_s, {}, {}});
        LoginState::LogOut();
    }
    void TearDown() override { LoginState::LogOut(); }

    Dm& dm() { return *db.dm; }
    void LogInAs(const QString& name, const QString& password)
    {
        // Compares the outcome, so a refused login fails here; the assertion ends only this
        // helper, not the test.
        ASSERT_EQ(OperatorAccounts::LogIn(dm(), name, password), LoginOutcome::LoggedIn);
    }
    QString StoredPassword(qint64 num)
    {
        using namespace Qt::StringLiterals;
        return dm().Scalar(u"SELECT Passwd FROM UserList WHERE Num = ?"_s, {num}).toString();
    }

    // Members are destroyed in reverse order, so db goes before the folder that holds its file.
    TempHome home;
    OpenedDatabase db;
    ScriptedPrompter prompter;
    qint64 kim = 0;
    qint64 lee = 0;
};

}  // namespace velmira::test
