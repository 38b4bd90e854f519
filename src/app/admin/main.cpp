// velmira-admin: the command line for a Velmira home, without any window.

#include "app/admin/AdminCommand.h"

#include "core/common/AppError.h"
#include "core/common/HomeFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>

using namespace velmira;
using namespace Qt::StringLiterals;

std::map<QString, AdminCommandInfo>& AdminCommands::All()
{
    // Built on first use, because registrars are namespace-scope constants in other files and the
    // order in which files initialise theirs is not defined. A plain global map might not exist
    // yet when the first one registers.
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

// The command named on the line, before Qt has read it: commands that paint
// text need a QGuiApplication, which must exist before anything else.
bool WantsGui(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        // The folder after --home is skipped too, or a folder named like a command would decide:
        // in "--home load-zipcodes help" the command is help.
        if (std::strcmp(argv[i], "--home") == 0) {
            ++i;
            continue;
        }
        if (std::strncmp(argv[i], "--home=", 7) == 0)
            continue;
        const auto it = AdminCommands::All().find(QString::fromLocal8Bit(argv[i]));
        // The first word that is not a home option settles the answer. An unknown name gives false
        // here and is reported by main after the application exists.
        return it != AdminCommands::All().end() && it->second.gui;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    std::unique_ptr<QCoreApplication> application;
    if (WantsGui(argc, argv)) {
        // Never a window: the offscreen platform gives fonts and painting
        // without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Without a desktop session there is no runtime folder; Qt would
        // make the same one itself, with a warning on stderr.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            // The user id keeps accounts that share the temp folder apart. The variable is set
            // only when the folder exists and its permissions could be narrowed to the owner.
            const QByteArray runtime = QDir::tempPath().toLocal8Bit() + "/runtime-" + QByteArray::number(getuid());
            if (QDir().mkpath(QString::fromLocal8Bit(runtime)) &&
                QFile::setPermissions(QString::fromLocal8Bit(runtime),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
                qputenv("XDG_RUNTIME_DIR", runtime);
        }
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(u"velmira"_s);
    QCoreApplication::setOrganizationName(u"velmira"_s);

    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = QCoreApplication::arguments().mid(1);
    QString home;
    // The header has no increment, because a removal moves the next argument to position i. With
    // "--home /a report" two entries go and i stays 0, now on "report". If --home is repeated, the
    // last one wins.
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
    // A bare call is a wrong command line and returns 2, while asking for help returns 0; both
    // print the usage on stderr.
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
    // This also covers "--home=" with nothing after the sign.
    if (home.isEmpty())
        home = HomeFolders::DefaultHome();
    AdminContext ctx{home, args, out, err};
    try {
        const int rc = it->second.handler(ctx);
        out.flush();
        err.flush();
        return rc;
    } catch (const AppError& e) {
        // Flushed before the error is written, so that what the command printed up to the failure
        // comes first.
        out.flush();
        err << "오류: " << e.message() << "\n";
        return 1;
    } catch (const std::exception& e) {
        out.flush();
        err << "오류: " << QString::fromLocal8Bit(e.what()) << "\n";
        return 1;
    }
}
