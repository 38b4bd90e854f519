#pragma once

#include <QString>

namespace velmira {

// Who is at the counter, for the whole program. A login form clears
// LoggedIn when it is created; a successful login sets all three.
// OperatorName and OperatorLevel keep the last successful login's values.
class LoginState {
public:
    static bool LoggedIn();
    static QString OperatorName();   // as typed at the login
    static QString OperatorLevel();  // the operator's UserList.Level

    static void BeginLogin();  // LoggedIn := false
    static void SetLoggedIn(const QString& name, const QString& level);
    static void SetOperatorName(const QString& name);
    static void LogOut();  // LoggedIn := false, name and level kept
};

}  // namespace velmira
