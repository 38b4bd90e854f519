#pragma once

#include <QString>

namespace velmira {

// The folders a backup reads and a restore writes: the data folder (with
// the database file) and the folder of customer photos. Both end with "/".
// They may be the same folder; then photos are plain files of the data.
struct DataFolders {
    QString dataDir;
    QString imagesDir;

    QString DatabasePath() const;
    bool ImagesApart() const;  // photos live in a folder of their own

    // The folders of the current home.
    static DataFolders OfHome();
};

}  // namespace velmira
