#pragma once

#include <QString>
#include <QStringList>

namespace velmira {

// The command line of velmira: [--home DIR] and the start-up probes used by
// tests and the benchmark.
struct AppOptions {
    QString home;              // empty: the per-user data folder
    bool reportLogin = false;  // --report-login: print "login-shown" when the login form is up
    bool exitAtLogin = false;  // --exit-at-login: the same, then cancel the login (ends the program)
    bool help = false;
    QString error;  // a wrong command line

    static AppOptions Parse(const QStringList& arguments);  // without the program name
    static QString Usage();
};

}  // namespace velmira
