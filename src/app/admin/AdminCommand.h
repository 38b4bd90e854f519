#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <map>

namespace velmira {

// What one command of velmira-admin gets: the home folder (from --home or
// the default) and its own arguments. It returns the process exit code.
struct AdminContext {
    QString home;
    QStringList args;
    QTextStream& out;
    QTextStream& err;
};

using AdminHandler = std::function<int(AdminContext&)>;

struct AdminCommandInfo {
    QString usage;    // e.g. "init"
    QString summary;  // one line of help
    AdminHandler handler;
    bool gui = false;  // runs in an offscreen QGuiApplication (reports paint text)
};

// Commands add themselves from their own source file:
//   static const AdminCommandRegistrar reg(u"check"_s, u"check"_s, u"..."_s, &RunCheck);
class AdminCommands {
public:
    static std::map<QString, AdminCommandInfo>& All();
};

struct AdminCommandRegistrar {
    AdminCommandRegistrar(const QString& name, const QString& usage, const QString& summary, AdminHandler handler,
                          bool gui = false)
    {
        AdminCommands::All()[name] = AdminCommandInfo{usage, summary, std::move(handler), gui};
    }
};

}  // namespace velmira
