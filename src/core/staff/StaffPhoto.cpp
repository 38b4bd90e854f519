/*
 * Converts picture files to PNG bytes and reads, writes and clears them in the Photo column of
 * Damdang. Storing runs the file through Prepare first and opens a transaction only for the
 * finished bytes; clearing uses the same write with a null value.
 */
#include "core/staff/StaffPhoto.h"

#include "core/common/AppError.h"
#include "core/db/Dm.h"
#include "core/db/Schema.h"
#include "core/db/SqlBuilder.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QSqlQuery>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

const QString kTable = u"Damdang"_s;

const TableDef& Table()
{
    return Schema::Require(kTable);
}

void WritePhoto(Dm& dm, qint64 no, const QVariant& bytes)
{
    Dm::Transaction t(dm);
    QSqlQuery q = dm.Run(SqlBuilder::Update(Table(), {u"Photo"_s}, SqlBuilder::Equals(Table(), u"No"_s)), {bytes, no});
    // An update that touches no row means the member is gone; throwing here skips the Commit.
    if (q.numRowsAffected() == 0)
        throw AppError(u"담당자를 찾을 수 없습니다. 목록을 다시 확인하십시오."_s);
    dm.NotifyTableChanged(kTable);
    t.Commit();
}

}  // namespace

QByteArray StaffPhoto::Bytes(Dm& dm, qint64 no)
{
    QSqlQuery q = dm.Run(SqlBuilder::Select(Table(), {u"Photo"_s}, SqlBuilder::Equals(Table(), u"No"_s)), {no});
    QByteArray bytes;
    // A missing member and an empty Photo both give an empty array, so callers cannot tell them
    // apart.
    if (q.next())
        bytes = q.value(0).toByteArray();
    q.finish();
    return bytes;
}

QImage StaffPhoto::Image(Dm& dm, qint64 no)
{
    const QByteArray bytes = Bytes(dm, no);
    if (bytes.isEmpty())
        return {};
    return QImage::fromData(bytes);
}

QByteArray StaffPhoto::Prepare(const QString& file)
{
    if (file.trimmed().isEmpty())
        throw AppError(u"사진 파일을 선택하세요."_s);
    const QString name = QFileInfo(file).fileName();
    // The kind is read from the file's content, not its name: a renamed
    // document must not pass as a picture.
    QImageReader reader(file);
    // This has to be set before format() is asked, or the file name would take part in the answer.
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format().toLower();
    // Checked before the format, so a missing file is reported as unreadable and not as the wrong
    // kind of picture.
    if (!QFileInfo(file).isFile() || !QFileInfo(file).isReadable())
        throw AppError(u"사진 파일을 읽을 수 없습니다: %1"_s.arg(name));
    if (format != "bmp" && format != "jpeg" && format != "jpg" && format != "png")
        throw AppError(u"BMP, JPEG, PNG 그림만 사진으로 등록할 수 있습니다: %1"_s.arg(name));
    // Camera pictures carry their orientation separately; show them upright.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        throw AppError(u"사진 파일을 읽을 수 없습니다: %1"_s.arg(name));
    // The longer side becomes 1024 and the ratio is kept: 4000 x 3000 becomes 1024 x 768. Smaller
    // pictures are not enlarged.
    if (std::max(image.width(), image.height()) > MaxSide)
        image = image.scaled(MaxSide, MaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw AppError(u"사진을 저장할 수 없습니다: %1"_s.arg(name));
    return png;
}

void StaffPhoto::Store(Dm& dm, qint64 no, const QString& file)
{
    WritePhoto(dm, no, Prepare(file));
}

void StaffPhoto::Clear(Dm& dm, qint64 no)
{
    // A null that still carries the byte array type, so Photo is bound as NULL and not as empty
    // bytes.
    WritePhoto(dm, no, QVariant(QMetaType::fromType<QByteArray>()));
}

}  // namespace velmira
