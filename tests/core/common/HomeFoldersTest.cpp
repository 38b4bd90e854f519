/*
 * Checks how the program finds its folders and reads the small settings files in them: the alias
 * in aliases.ini, the data, image and database paths that follow from it, and the seller details.
 * The tests that touch the disk work in their own temporary directories, write the input as raw
 * bytes, run the class under test and compare paths, values or file bytes. HomeFolders::SetHome
 * reads the same aliases.ini that AliasRegistry keeps, so a change to the alias format shows up in
 * the tests of both.
 */
#include "core/common/AliasRegistry.h"
#include "core/common/AppError.h"
#include "core/common/HomeFolders.h"
#include "core/common/IniFile.h"
#include "core/common/SellerInfo.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {
// A file that cannot be opened reads as an empty array, just like an empty file, so a test that
// must tell the two apart checks that the file exists first.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// ASSERT_TRUE returns from this function only, which is why it is void; the calling test carries
// on after a failure. QFile's destructor closes the file, so the bytes are on disk when the
// function returns.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
}  // namespace

TEST(ImagesDir, SiblingOfAFolderNamedData)
{
    // A last folder spelled Data, data or DATA gives its sibling: /srv/salon/DATA becomes
    // /srv/salon/Images/. Other names hold the images themselves, even Database, which merely
    // starts the same way. Results end in one slash whether or not the input does.
    struct Case {
        QString data, images;
    } cases[] = {
        {u"/srv/salon/Data"_s, u"/srv/salon/Images/"_s},       {u"/srv/salon/data/"_s, u"/srv/salon/Images/"_s},
        {u"/srv/salon/DATA"_s, u"/srv/salon/Images/"_s},       {u"/srv/salon/Shop"_s, u"/srv/salon/Shop/"_s},
        {u"/srv/Data/Shop"_s, u"/srv/Data/Shop/"_s},  // only the folder's own name counts
        {u"/srv/salon/Database"_s, u"/srv/salon/Database/"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HomeFolders::ImagesDirFor(c.data), c.images) << c.data.toStdString();
}

TEST(AliasRegistry, CreatedOnceWithTheDefaultPath)
{
    QTemporaryDir home;
    AliasRegistry aliases(home.path());
    // Besides writing the entry this creates the Data folder the alias points to.
    aliases.EnsureAlias(u"Videzi"_s);
    const QString file = aliases.FilePath();
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(QFileInfo(home.filePath(u"Data"_s)).isDir());
    EXPECT_EQ(aliases.AliasPath(u"Videzi"_s), home.path() + u"/Data"_s);
    // The parameters in the order the alias is made with.
    EXPECT_EQ(ReadAll(file),
              u"[Videzi]\nTYPE=STANDARD\nPATH=%1/Data\nENABLE BCD=FALSE\nDEFAULT DRIVER=PARADOX\n"_s.arg(home.path())
                  .toUtf8());

    // The next start writes nothing.
    const QByteArray before = ReadAll(file);
    // The time stamp catches a rewrite with identical bytes, which comparing contents alone would
    // miss.
    const QDateTime stamp = QFileInfo(file).lastModified();
    aliases.EnsureAlias(u"Videzi"_s);
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_EQ(QFileInfo(file).lastModified(), stamp);
}

TEST(AliasRegistry, ExistingAliasInOtherCaseIsKeptWhereverItPoints)
{
    QTemporaryDir home, elsewhere;
    // The section name has inner blanks and lower case, so finding it takes both trimming and a
    // comparison that ignores case.
    WriteAll(home.filePath(u"aliases.ini"_s), u"[ videzi ]\nTYPE=STANDARD\nPATH=%1\n"_s.arg(elsewhere.path()).toUtf8());
    const QByteArray before = ReadAll(home.filePath(u"aliases.ini"_s));
    AliasRegistry aliases(home.path());
    aliases.EnsureAlias(u"Videzi"_s);
    // If this spelling missed the section, a second alias would be added and the byte comparison
    // below would fail.
    aliases.EnsureAlias(u"  VIDEZI"_s);
    EXPECT_EQ(ReadAll(home.filePath(u"aliases.ini"_s)), before);
    EXPECT_FALSE(QFileInfo::exists(home.filePath(u"Data"_s)));
    EXPECT_EQ(aliases.AliasPath(u"VIDEZI "_s), elsewhere.path());
    // An unknown alias reads as the default folder.
    EXPECT_EQ(aliases.AliasPath(u"Other"_s), home.path() + u"/Data"_s);
}

TEST(HomeFolders, SetHomeFollowsTheAlias)
{
    QTemporaryDir home, shop;
    // The folder does not exist yet, so SetHome has to create it; its name also makes the image
    // folder a sibling inside shop.
    const QString data = shop.filePath(u"data"_s);
    WriteAll(home.filePath(u"aliases.ini"_s), u"[Videzi]\nPATH=%1\n"_s.arg(data).toUtf8());
    // The getters are static and answer for the home set last, so this call comes before them.
    HomeFolders::SetHome(home.path());
    EXPECT_EQ(HomeFolders::ProgramDir(), home.path() + u'/');
    EXPECT_EQ(HomeFolders::DataDir(), data + u'/');
    EXPECT_TRUE(QFileInfo(data).isDir());
    EXPECT_EQ(HomeFolders::ImagesDir(), shop.path() + u"/Images/"_s);
    EXPECT_EQ(HomeFolders::DatabasePath(), data + u"/velmira.db"_s);
}

TEST(HomeFolders, FolderThatCannotBeCreatedNamesPathAndCause)
{
    QTemporaryDir tmp;
    // A plain file stands where a directory is needed, so making "home" below it fails even for
    // root.
    const QString blocker = tmp.filePath(u"file"_s);
    WriteAll(blocker, "x");
    try {
        HomeFolders::SetHome(blocker + u"/home"_s);
        // Reached only if SetHome did not throw.
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains(blocker)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u"("_s));
    }
}

TEST(IniFile, MissingOrDamagedReadsAsDefaults)
{
    QTemporaryDir tmp;
    IniFile missing(tmp.filePath(u"none.ini"_s));
    EXPECT_EQ(missing.IntValue(u"VerInfo"_s, u"Ver"_s, 4), 4);

    const QString path = tmp.filePath(u"Velmira.ini"_s);
    WriteAll(path, "[VerInfo]\nVer=abc\n[GoFind]\n0=2\n[SMTP]\n2=Kim, Lee & Park\n");
    IniFile ini(path);
    EXPECT_EQ(ini.IntValue(u"VerInfo"_s, u"Ver"_s, 4), 4);  // not a number
    EXPECT_EQ(ini.IntValue(u"GoFind"_s, u"0"_s, 0), 2);
    EXPECT_EQ(ini.TextValue(u"SMTP"_s, u"2"_s), u"Kim, Lee & Park"_s);

    const QString damaged = tmp.filePath(u"damaged.ini"_s);
    // The length is given because the bytes contain NULs, at which the constructor would otherwise
    // stop; 24 counts up to the last bracket.
    WriteAll(damaged, QByteArray("\xff\xfe\x00[VerInfo\x00\nVer=3\n=\n[[[", 24));
    IniFile bad(damaged);
    const int v = bad.IntValue(u"VerInfo"_s, u"Ver"_s, 4);
    EXPECT_TRUE(v == 4 || v == 3) << v;  // whatever parses, never a crash
}

TEST(SellerInfo, OnlyWhatTheFileGivesNothingMadeUp)
{
    QTemporaryDir tmp;
    const SellerInfo missing = SellerInfo::Read(tmp.filePath(u"SaleInfo.ini"_s));
    // A null and an empty QString compare equal, so this checks that there is no text, not that
    // the strings are null.
    EXPECT_EQ(QStringList({missing.home, missing.email, missing.name, missing.tel}),
              QStringList({QString(), QString(), QString(), QString()}));
    WriteAll(tmp.filePath(u"SaleInfo.ini"_s), u"[SalesInfo]\nTel=02-555-0000\nName=벨미라 판매\n"_s.toUtf8());
    const SellerInfo info = SellerInfo::Read(tmp.filePath(u"SaleInfo.ini"_s));
    EXPECT_EQ(info.tel, u"02-555-0000"_s);
    EXPECT_EQ(info.name, u"벨미라 판매"_s);
    EXPECT_EQ(info.email, QString()) << "a missing key stays empty";
    EXPECT_EQ(info.home, QString());
}
