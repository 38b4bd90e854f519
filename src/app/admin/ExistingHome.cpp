/*
 * Guards the opening of a home: the folder and then its database file must exist before control
 * passes to OpenHomeDatabase.
 */
#include "app/admin/ExistingHome.h"

#include "core/common/AppError.h"
#include "core/common/HomeFolders.h"

#include <QDir>
#include <QFileInfo>

namespace velmira {

using namespace Qt::StringLiterals;

OpenedDatabase OpenExistingHome(const QString& home)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(home).absoluteFilePath());
    if (!QFileInfo(home).isDir())
        throw AppError(u"홈 폴더가 없습니다: %1"_s.arg(folder));
    const QString database = HomeFolders::DatabasePathFor(home);
    // isFile() also refuses a folder that happens to bear the database's name.
    if (!QFileInfo(database).isFile())
        throw AppError(
            u"Velmira 홈 폴더가 아닙니다: %1 (데이터베이스 %2이(가) 없습니다). 새 홈은 init으로 만드십시오."_s.arg(
                folder, QDir::toNativeSeparators(database)));
    return OpenHomeDatabase(home);
}

}  // namespace velmira
