/*
 * Checks how a member's photo gets from a picture file into the database and back. Store reads the
 * file, limits its size and keeps it as PNG; Bytes and Image return the stored data and the
 * decoded picture, and Clear removes it. Files that are refused must leave the earlier photo
 * untouched.
 */
#include "StaffHome.h"

#include "core/common/AppError.h"
#include "core/staff/StaffPhoto.h"
#include "core/staff/StaffRegister.h"

#include <gtest/gtest.h>
#include <QImage>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// A small picture whose every pixel differs from its neighbours, so any
// lossy step or a change of size shows.
QImage Pattern(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, (x * y) % 256));
    return image;
}

class StaffPhotoTest : public ::testing::Test {
protected:
    // Photos are filed under the member's no, not the code, so the member is loaded by the new
    // code first.
    void SetUp() override { no = shop.Member(shop.AddMember(u"김미용"_s)).no; }
    // The format is passed explicitly, so the file's contents do not depend on the ending of its
    // name.
    QString Save(const QImage& image, const char* name, const char* format)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    StaffHome shop;
    QTemporaryDir dir;
    qint64 no = 0;
};

}  // namespace

TEST_F(StaffPhotoTest, LosslessKindsKeepEveryPixel)
{
    const QImage pattern = Pattern(40, 30);
    for (const char* format : {"BMP", "PNG"}) {
        SCOPED_TRACE(format);
        // The loop variable is a plain pointer. Wrapping one side in std::string compares the
        // letters, not the addresses.
        StaffPhoto::Store(shop.dm(), no, Save(pattern, format == std::string("BMP") ? "p.bmp" : "p.png", format));
        const QByteArray bytes = StaffPhoto::Bytes(shop.dm(), no);
        // PNG files start with these bytes, so a BMP must have been converted on the way in.
        EXPECT_TRUE(bytes.startsWith("\x89PNG"));
        // Brought to the pattern's format first, because QImage does not treat pictures in
        // different formats as equal.
        EXPECT_EQ(StaffPhoto::Image(shop.dm(), no).convertToFormat(QImage::Format_RGB32), pattern);
    }
    StaffPhoto::Clear(shop.dm(), no);
    EXPECT_TRUE(StaffPhoto::Bytes(shop.dm(), no).isEmpty());
    EXPECT_TRUE(StaffPhoto::Image(shop.dm(), no).isNull());
}

// The longer side is brought down to 1024 and the other follows in proportion: 4000 x 3000 becomes
// 1024 x 768, since 3000 * 1024 / 4000 = 768.
TEST_F(StaffPhotoTest, LargeCameraPictureIsStoredAt1024)
{
    QImage big(4000, 3000, QImage::Format_RGB32);
    big.fill(qRgb(200, 120, 40));
    StaffPhoto::Store(shop.dm(), no, Save(big, "camera.JPG", "JPEG"));
    const QImage stored = StaffPhoto::Image(shop.dm(), no);
    EXPECT_EQ(stored.size(), QSize(1024, 768));
    EXPECT_TRUE(StaffPhoto::Bytes(shop.dm(), no).startsWith("\x89PNG"));

    // Exactly the limit is not touched; a tall picture is limited by its height.
    StaffPhoto::Store(shop.dm(), no, Save(Pattern(1024, 10), "wide.png", "PNG"));
    EXPECT_EQ(StaffPhoto::Image(shop.dm(), no).size(), QSize(1024, 10));
    StaffPhoto::Store(shop.dm(), no, Save(Pattern(300, 2048), "tall.png", "PNG"));
    // The height halves from 2048 to 1024, and so the width goes from 300 to 150.
    EXPECT_EQ(StaffPhoto::Image(shop.dm(), no).size(), QSize(150, 1024));
}

TEST_F(StaffPhotoTest, RefusedFilesLeaveThePhotoAsItWas)
{
    StaffPhoto::Store(shop.dm(), no, Save(Pattern(8, 8), "keep.png", "PNG"));
    // The reference for each refused file: the stored bytes must equal these afterwards, not
    // merely decode to a similar picture.
    const QByteArray before = StaffPhoto::Bytes(shop.dm(), no);

    WriteFileBytes(dir.filePath(u"note.png"_s), "not a picture at all");
    // Begins like a JPEG but has no picture data. It is therefore reported as unreadable, whereas
    // the text file named note.png is refused for its kind: contents count, not the ending.
    WriteFileBytes(dir.filePath(u"broken.jpg"_s), QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(20, '\0'));
    // A real picture in a format that Qt can write but that is not among the three accepted kinds.
    Save(Pattern(8, 8), "picture.ppm", "PPM");
    const struct {
        QString file;
        QString message;
    } cases[] = {
        {QString(), u"사진 파일을 선택하세요."_s},
        {dir.filePath(u"missing.png"_s), u"사진 파일을 읽을 수 없습니다: missing.png"_s},
        {dir.filePath(u"note.png"_s), u"BMP, JPEG, PNG 그림만"_s},
        {dir.filePath(u"picture.ppm"_s), u"BMP, JPEG, PNG 그림만"_s},
        {dir.filePath(u"broken.jpg"_s), u"사진 파일을 읽을 수 없습니다: broken.jpg"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        try {
            StaffPhoto::Store(shop.dm(), no, c.file);
            ADD_FAILURE() << "accepted";
        } catch (const AppError& e) {
            EXPECT_TRUE(e.message().startsWith(c.message)) << e.message().toStdString();
        }
        EXPECT_EQ(StaffPhoto::Bytes(shop.dm(), no), before);
    }
}
