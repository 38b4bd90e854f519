/*
 * Checks how a staff photo travels from a chosen file into the Photo column of Damdang and onto
 * the card. A test writes an image into the program folder, queues its path as the file dialog's
 * answer, clicks the button and reads the column back. Stored bytes are decoded as PNG whatever
 * the source format was, so the tests compare pixels or sizes rather than file contents.
 */
#include "core/common/HomeFolders.h"
#include "ui/common/PictureView.h"
#include "ui/common/RecordGrid.h"
#include "ui/staff/TFrmInoutChk.h"

#include "AttendanceFixture.h"

#include <QImage>
#include <QPushButton>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

class StaffPhotoOnScreen : public AttendanceTest {
protected:
    void SetUp() override
    {
        AttendanceTest::SetUp();
        screen = std::make_unique<TFrmInoutChk>(dm());
        screen->show();
    }
    void TearDown() override
    {
        // The screen was built on dm(), so it must go before the base fixture is torn down.
        screen.reset();
        AttendanceTest::TearDown();
    }
    // "사진" with path chosen in the file dialog.
    void ChoosePhoto(const QString& path)
    {
        // The answer has to be queued first, because click() runs the handler, and with it the
        // file dialog, before it returns.
        prompter.AnswerFile(path);
        ButtonOf(screen.get(), u"사진"_s)->click();
    }
    QByteArray Stored(int code)
    {
        // A NULL column converts to an empty array, so isEmpty() on the result means that no photo
        // is stored.
        return dm().Scalar(u"SELECT Photo FROM Damdang WHERE code = ?"_s, {code}).toByteArray();
    }
    QString InProgramDir(const QString& name) { return HomeFolders::ProgramDir() + name; }

    std::unique_ptr<TFrmInoutChk> screen;
};

// A picture whose every pixel differs from its neighbours, so any lossy step shows.
QImage Pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The factors wrap at 256: pixel (7, 0) gets red 259 % 256 = 3, green 0 and blue 77.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, ((x + y) * 11) % 256));
    return image;
}

}  // namespace

TEST_F(StaffPhotoOnScreen, APictureIsStoredWithItsPixelsShownOnTheCardAndDeleted)
{
    const QImage original = Pattern(40, 30);
    for (const char* format : {"BMP", "PNG"}) {
        const QString path = InProgramDir(u"photo."_s + QString::fromLatin1(format).toLower());
        ASSERT_TRUE(original.save(path, format));
        ChoosePhoto(path);
        EXPECT_EQ(prompter.fileFolders.last(), HomeFolders::ProgramDir()) << "the dialog starts in the program folder";
        QImage stored;
        ASSERT_TRUE(stored.loadFromData(Stored(1), "PNG")) << format;
        // QImage equality also compares the format, so the decoded picture is brought to the
        // pattern's RGB32 first.
        EXPECT_EQ(stored.convertToFormat(QImage::Format_RGB32), original) << format;
        EXPECT_EQ(screen->Photo()->Picture().toImage().convertToFormat(QImage::Format_RGB32), original) << format;
    }
    EXPECT_TRUE(Stored(2).isEmpty()) << "only the selected member";

    ButtonOf(screen.get(), u"삭제"_s)->click();
    EXPECT_TRUE(Stored(1).isEmpty());
    EXPECT_TRUE(screen->Photo()->Picture().isNull());
    // The prompter is not cleared in this test, so this covers both saves as well as the deletion.
    EXPECT_TRUE(prompter.Messages(Prompter::Icon::Warning).isEmpty());
}

TEST_F(StaffPhotoOnScreen, ACameraPhotoIsScaledToTheLongerSideOf1024)
{
    const QString path = InProgramDir(u"camera.jpg"_s);
    ASSERT_TRUE(Pattern(4000, 3000).save(path, "JPEG", 90));
    ChoosePhoto(path);
    QImage stored;
    ASSERT_TRUE(stored.loadFromData(Stored(1), "PNG"));
    // 1024 / 4000 = 0.256, and 3000 * 0.256 = 768. Only the size is compared, since JPEG does not
    // keep the exact pixels.
    EXPECT_EQ(stored.size(), QSize(1024, 768));
}

TEST_F(StaffPhotoOnScreen, AnUnreadableOrForeignFileIsRefusedAndThePhotoStays)
{
    const QString good = InProgramDir(u"good.png"_s);
    ASSERT_TRUE(Pattern(8, 8).save(good, "PNG"));
    ChoosePhoto(good);
    const QByteArray before = Stored(1);
    ASSERT_FALSE(before.isEmpty());

    // Three different refusals: plain text under a picture's name, a .gif file, and a path that
    // was never written.
    const QString notAPicture = InProgramDir(u"notes.png"_s);
    WriteFileBytes(notAPicture, "these are not pixels");
    const QString gif = InProgramDir(u"anim.gif"_s);
    WriteFileBytes(gif, QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs="));
    for (const QString& path : {notAPicture, gif, InProgramDir(u"missing.jpg"_s)}) {
        // Clearing here makes the count of one warning belong to this path alone.
        prompter.Clear();
        ChoosePhoto(path);
        EXPECT_EQ(prompter.Messages(Prompter::Icon::Warning).size(), 1) << path.toStdString();
        EXPECT_EQ(Stored(1), before) << path.toStdString();
    }
    // A cancelled choice says nothing.
    prompter.Clear();
    ChoosePhoto(QString());
    EXPECT_TRUE(prompter.Messages(Prompter::Icon::Warning).isEmpty());
    EXPECT_EQ(Stored(1), before);
}
