#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace velmira {

class Dm;

// A staff member's photo, kept in Damdang.Photo as PNG bytes (lossless,
// and no file outside the database is needed).
class StaffPhoto {
public:
    // Longer side of a stored picture; larger pictures are scaled down.
    static constexpr int MaxSide = 1024;

    // The stored PNG bytes of member no; empty when there is none.
    static QByteArray Bytes(Dm& dm, qint64 no);
    // The stored picture; a null image when there is none or it cannot be read.
    static QImage Image(Dm& dm, qint64 no);

    // Reads a BMP, JPEG or PNG file and returns it as PNG bytes, scaled to
    // at most MaxSide on the longer side. Throws AppError with the message
    // for the operator when the file cannot be read or is of another kind.
    static QByteArray Prepare(const QString& file);
    // Prepare(file), then stores it for member no. On any error Photo is
    // left as it was.
    static void Store(Dm& dm, qint64 no, const QString& file);
    // Empties Photo.
    static void Clear(Dm& dm, qint64 no);
};

}  // namespace velmira
