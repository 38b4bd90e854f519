/*
 * Derives the database path and the place of the photos from the two folder paths.
 */
#include "core/maintenance/DataFolders.h"

#include "core/common/HomeFolders.h"

#include <QDir>

namespace velmira {

using namespace Qt::StringLiterals;

QString DataFolders::DatabasePath() const
{
    // Plain joining, so dataDir must end with "/".
    return dataDir + u"velmira.db"_s;
}

bool DataFolders::ImagesApart() const
{
    // Cleaning drops a trailing slash, so "shop/data/" and "shop/data" count as one folder.
    return !imagesDir.isEmpty() && QDir::cleanPath(imagesDir) != QDir::cleanPath(dataDir);
}

DataFolders DataFolders::OfHome()
{
    return {HomeFolders::DataDir(), HomeFolders::ImagesDir()};
}

}  // namespace velmira
