/*
 * Ties a customer row's imgpath to a picture file in the images folder. Storing and removing both
 * load the customer, work on the file first and write imgpath last, so an error thrown by the file
 * work leaves the row as it was. Looking up a photo goes the other way, from the stored name to a
 * path, and both directions pass the same name check. Discarding only moves a file and leaves the
 * row to the caller.
 */
#include "core/customers/CustomerPhoto.h"

#include "core/common/AppError.h"
#include "core/common/HomeFolders.h"
#include "core/customers/CustomerStore.h"
#include "core/db/SqlBuilder.h"
#include "core/db/SqlDialect.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QStandardPaths>

namespace velmira {

using namespace Qt::StringLiterals;

// Separators, "." and ".." could lead out of the folder the name is joined to: "00012.jpg" passes,
// "../00012.jpg" does not. The backslash is refused on every platform, not just where it separates
// folders.
bool CustomerPhoto::IsSafeFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != u"."_s && name != u".."_s &&
           !name.contains(QChar(0));
}

QString CustomerPhoto::PhotoFile(const QString& imagesDir, const QString& imgpath)
{
    const QString name = imgpath.trimmed();
    if (!IsSafeFileName(name))
        return {};
    const QString path = QDir(imagesDir).filePath(name);
    // A folder that happens to have this name does not count as a photo.
    return QFileInfo(path).isFile() ? path : QString();
}

QString CustomerPhoto::Discard(const QString& imagesDir, const QString& file)
{
    // The trash lives in the user's data folder; without that folder Qt
    // would file the photo under the working directory instead.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QString from = file;
    if (!dataHome.isEmpty() && QDir().mkpath(dataHome)) {
        QString inTrash;
        if (QFile::moveToTrash(file, &inTrash)) {
            if (QFileInfo(inTrash).isAbsolute())
                return inTrash;
            from = inTrash;  // somewhere it should not be: bring it to Deleted below
        }
    }
    QDir deleted(QDir(imagesDir).filePath(u"Deleted"_s));
    HomeFolders::MakeFolder(deleted.path());
    const QFileInfo info(file);
    QString target = deleted.filePath(info.fileName());
    // QFile::rename does not overwrite, so a free name must be found first. With "00012.jpg"
    // already in Deleted the file becomes "00012-1.jpg", then "00012-2.jpg" and so on.
    for (int n = 1; QFileInfo::exists(target); ++n)
        target = deleted.filePath(u"%1-%2.%3"_s.arg(info.completeBaseName()).arg(n).arg(info.suffix()));
    if (!QFile::rename(from, target))
        throw AppError(u"사진 파일을 옮길 수 없습니다: %1"_s.arg(QDir::toNativeSeparators(file)));
    return target;
}

bool CustomerPhoto::BelongsToACustomer(Dm& dm, const QString& fileName)
{
    const TableDef& gomast = Schema::Require(u"Gomast"_s);
    return dm
        .Scalar(
            SqlBuilder::Select(gomast, {u"No"_s}, SqlDialect::EqualsNoCase(SqlBuilder::Column(gomast, u"Imgpath"_s)),
                               SqlDialect::LimitOne()),
            {fileName})
        .isValid();
}

void CustomerPhoto::Store(Dm& dm, qint64 customerNo, const QString& imagesDir, const QString& sourceFile)
{
    const std::optional<Customer> customer = CustomerStore::Load(dm, customerNo);
    if (!customer)
        throw AppError(u"고객 정보를 찾을 수 없습니다."_s);
    const QString fileName = customer->gono.trimmed() + u".jpg"_s;
    // A blank number gives just ".jpg", which passes the name check and so needs its own test.
    if (!IsSafeFileName(fileName) || fileName == u".jpg"_s)
        throw AppError(u"고객번호로 사진 파일 이름을 만들 수 없습니다."_s);

    QFile source(sourceFile);
    if (!source.open(QIODevice::ReadOnly))
        throw AppError(
            u"사진 파일을 읽을 수 없습니다: %1 (%2)"_s.arg(QDir::toNativeSeparators(sourceFile), source.errorString()));
    const QByteArray bytes = source.readAll();
    source.close();

    QImageReader probe(sourceFile);
    const QByteArray format = probe.format().toLower();
    QByteArray jpeg;
    if (format == "jpeg" || format == "jpg") {
        // The decoded image is thrown away; decoding only proves that the bytes are a readable
        // JPEG. On failure jpeg stays empty and the test below reports a damaged file.
        if (!QImage::fromData(bytes, "JPEG").isNull())
            jpeg = bytes;  // kept exactly as the shop took it
    } else if (format == "bmp") {
        const QImage image = QImage::fromData(bytes, "BMP");
        if (!image.isNull()) {
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "JPEG", 90);
        }
    } else {
        throw AppError(u"파일을 형식이 BMP 또는 JPG 형식만 지원됩니다."_s);
    }
    if (jpeg.isEmpty())
        throw AppError(
            u"사진 파일을 읽을 수 없습니다: %1 (손상된 그림 파일)"_s.arg(QDir::toNativeSeparators(sourceFile)));

    HomeFolders::MakeFolder(imagesDir);
    const QString target = QDir(imagesDir).filePath(fileName);
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves an earlier photo of this customer intact.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(jpeg) != jpeg.size() || !out.commit())
        throw AppError(
            u"사진을 저장할 수 없습니다: %1 (%2)"_s.arg(QDir::toNativeSeparators(target), out.errorString()));

    Customer changed = *customer;
    changed.imgpath = fileName;
    // Only imgpath is written, so the other fields loaded above cannot overwrite changes made to
    // the row meanwhile.
    CustomerStore::Update(dm, customerNo, changed, {&Customer::imgpath});
}

void CustomerPhoto::Remove(Dm& dm, qint64 customerNo, const QString& imagesDir)
{
    std::optional<Customer> customer = CustomerStore::Load(dm, customerNo);
    if (!customer)
        return;
    const QString file = PhotoFile(imagesDir, customer->imgpath);
    // An empty path means there is no file to delete, and imgpath is still cleared. A failed
    // delete throws before that, so the row goes on naming the file that is still there.
    if (!file.isEmpty() && !QFile::remove(file))
        throw AppError(u"사진 파일을 지울 수 없습니다: %1"_s.arg(QDir::toNativeSeparators(file)));
    customer->imgpath.clear();
    CustomerStore::Update(dm, customerNo, *customer, {&Customer::imgpath});
}

}  // namespace velmira
