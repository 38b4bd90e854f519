/*
 * Holds the operator of the running program in one shared State, which the methods read and change
 * through Current().
 */
#include "core/shell/LoginState.h"

namespace velmira {

namespace {

struct State {
    bool loggedIn = false;
    QString name;
    QString level;
};

// The static is created on first use, so callers do not depend on the start-up order of globals.
State& Current()
{
    static State state;
    return state;
}

}  // namespace

bool LoginState::LoggedIn()
{
    return Current().loggedIn;
}
QString LoginState::OperatorName()
{
    return Current().name;
}
QString LoginState::OperatorLevel()
{
    return Current().level;
}

void LoginState::BeginLogin()
{
    Current().loggedIn = false;
}

void LoginState::SetLoggedIn(const QString& name, const QString& level)
{
    // Replaces all three together, so no level of an earlier operator remains.
    Current() = {true, name, level};
}

void LoginState::SetOperatorName(const QString& name)
{
    Current().name = name;
}

void LoginState::LogOut()
{
    Current().loggedIn = false;
}

}  // namespace velmira
