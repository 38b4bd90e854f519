// velmira-admin: the command line for a Velmira home, without any window.

#include "app/admin/AdminCommand.h"

#include "core/common/AppError.h"
#include "core/common/HomeFolders.h"

#include <QCoreApplication>

#include <cstdio>

using namespace velmira;
using namespace Qt::StringLiterals;

std::map<QString, AdminCommandInfo>& AdminCommands::All()
{
    static std::map<QString, AdminCommandInfo> commands;
    return commands;
}

namespace {

void PrintUsage(QTextStream& err)
{
    err << "usage: velmira-admin [--home DIR] COMMAND [ARGS]\n\ncommands:\n";
    for (const auto& [name, info] : AdminCommands::All())
        err << "  " << info.usage << "\n      " << info.summary << "\n";
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"velmira"_s);
    QCoreApplication::setOrganizationName(u"velmira"_s);

    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = QCoreApplication::arguments().mid(1);
    QString home;
    for (qsizetype i = 0; i < args.size();) {
        if (args.at(i) == u"--home"_s) {
            if (i + 1 >= args.size()) {
                err << "--home에 폴더를 지정하십시오.\n";
                return 2;
            }
            home = args.at(i + 1);
            args.remove(i, 2);
        } else if (args.at(i).startsWith(u"--home="_s)) {
            home = args.at(i).mid(7);
            args.remove(i);
        } else {
            ++i;
        }
    }
    if (args.isEmpty() || args.first() == u"help"_s || args.first() == u"--help"_s) {
        PrintUsage(err);
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    const auto it = AdminCommands::All().find(name);
    if (it == AdminCommands::All().end()) {
        err << "알 수 없는 명령입니다: " << name << "\n";
        PrintUsage(err);
        return 2;
    }
    if (home.isEmpty())
        home = HomeFolders::DefaultHome();
    AdminContext ctx{home, args, out, err};
    try {
        const int rc = it->second.handler(ctx);
        out.flush();
        err.flush();
        return rc;
    } catch (const AppError& e) {
        out.flush();
        err << "오류: " << e.message() << "\n";
        return 1;
    } catch (const std::exception& e) {
        out.flush();
        err << "오류: " << QString::fromLocal8Bit(e.what()) << "\n";
        return 1;
    }
}
