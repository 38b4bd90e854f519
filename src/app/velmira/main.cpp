// velmira: the counter program.

#include "common/AppError.h"
#include "common/HomeFolders.h"
#include "db/Database.h"

#include <QApplication>
#include <QMessageBox>
#include <QTextStream>

using namespace velmira;
using namespace Qt::StringLiterals;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"velmira"_s);
    QApplication::setOrganizationName(u"velmira"_s);

    QString home = HomeFolders::DefaultHome();
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i)
        if (args.at(i) == u"--home"_s)
            home = args.at(i + 1);
    try {
        const OpenedDatabase db = OpenHomeDatabase(home);
        QTextStream(stdout) << "데이터 폴더: " << HomeFolders::DataDir() << "\n";
    } catch (const AppError& e) {
        QTextStream(stderr) << e.message() << "\n";
        return 1;
    }
    return 0;
}
