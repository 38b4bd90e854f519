#pragma once

#include "core/db/Dm.h"

#include <QString>

namespace velmira {

// Customer photos: JPEG files named customer number + ".jpg" in the images
// folder. File names only ever come from the number; a stored name that
// would lead out of the folder is ignored.
class CustomerPhoto {
public:
    // The photo file of a stored imgpath, or empty when there is none, the
    // name is unsafe or the file does not exist.
    static QString PhotoFile(const QString& imagesDir, const QString& imgpath);
    static bool IsSafeFileName(const QString& name);

    // Stores a picture for the customer: a JPEG is copied as it is, a BMP
    // is converted to JPEG; anything else is refused. Throws AppError with
    // the message for the operator; nothing is stored then.
    static void Store(Dm& dm, qint64 customerNo, const QString& imagesDir, const QString& sourceFile);

    // Puts a photo file that no longer belongs to its customer out of the
    // way: into the desktop's trash, as deleted files go, or, where there
    // is no trash (a server, a removable disk), into the folder "Deleted"
    // inside the images folder under a name not yet taken there. Returns
    // where the file went; throws AppError when it cannot be moved.
    static QString Discard(const QString& imagesDir, const QString& file);

    // True when a customer's imgpath names this file (ignoring letter case).
    static bool BelongsToACustomer(Dm& dm, const QString& fileName);

    // Deletes the photo file and clears imgpath.
    static void Remove(Dm& dm, qint64 customerNo, const QString& imagesDir);
};

}  // namespace velmira
