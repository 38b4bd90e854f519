#include "core/common/IniFile.h"
#include "core/visits/ProductSearchSetting.h"

#include "support/core/TempHome.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

using Mode = ProductSearchSetting::Mode;

// The by-barcode choice is 1 only; anything else this form does not know
// (a stock screen's numbering, a damaged value, no file at all) is by name.
TEST(ProductSearchSetting, ReadsOnlyOneAsByBarcode)
{
    struct Case {
        const char* file;  // nullptr: no Velmira.ini at all
        Mode expected;
    };
    const Case cases[] = {
        {nullptr, Mode::ByName},
        {"[FindSangpum]\n0=1\n", Mode::ByBarcode},
        {"[FindSangpum]\n0=0\n", Mode::ByName},
        {"[FindSangpum]\n0=2\n", Mode::ByName},
        {"[FindSangpum]\n0=-1\n", Mode::ByName},
        {"[FindSangpum]\n0=바코드\n", Mode::ByName},
        {"[GoFind]\n0=1\n", Mode::ByName},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"Velmira.ini"_s);
        if (c.file)
            WriteFileBytes(path, c.file);
        EXPECT_EQ(ProductSearchSetting::Read(IniFile(path)), c.expected) << (c.file ? c.file : "(no file)");
    }
}

TEST(ProductSearchSetting, WritesTheBareIndexAndKeepsTheRestOfTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Velmira.ini"_s);
    WriteFileBytes(path, "[GoFind]\n0=3\n[FindSangpum]\n0=0\n");
    IniFile ini(path);
    ASSERT_TRUE(ProductSearchSetting::Write(ini, Mode::ByBarcode));
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[GoFind]\n0=3\n[FindSangpum]\n0=1\n"));
    EXPECT_EQ(ProductSearchSetting::Read(ini), Mode::ByBarcode);

    // A fresh home: the file is created with the one key.
    const QString fresh = dir.filePath(u"new/Velmira.ini"_s);
    QDir().mkpath(dir.filePath(u"new"_s));
    IniFile created(fresh);
    ASSERT_TRUE(ProductSearchSetting::Write(created, Mode::ByName));
    EXPECT_EQ(ProductSearchSetting::Read(created), Mode::ByName);
    EXPECT_TRUE(created.HasSection(u"FindSangpum"_s));
}
