/*
 * Checks IniFile on real files, byte for byte: which lines it reads, which it skips as damaged,
 * and that SetValue changes no more than it has to. The cases put raw bytes on disk where a file
 * is to exist, open an IniFile on the path, read or set a value and compare the whole file with
 * the expected bytes. The first test passes one odd line at a time through a shop's file; the
 * others cover where new keys go, the encoding of written text, and writes that are refused.
 */
#include "core/common/IniFile.h"
#include "core/common/TextCodec.h"

#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <optional>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// Text as Windows Notepad saves "Unicode": UTF-16 with a byte-order mark.
QByteArray Utf16(const QString& text)
{
    // The mark comes out as FF FE and each ASCII character gets a NUL as its second byte, so
    // "St=1" becomes ten bytes that include four NULs.
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

// A settings file as a shop might have it, with one line of the case in the
// middle of section "Login".
QByteArray ShopFile(const QByteArray& caseLine)
{
    // The keys before and after the case line show whether an odd line swallows a neighbour or
    // ends the section early. "After" has blanks around its equals sign and at its end, which
    // reading must trim. All else here is ASCII, so the case line alone decides the file's
    // encoding.
    return QByteArray(
               "; Velmira settings, edited by hand\n"
               "[Login]\n"
               "InitialPassword=12,34\n") +
           caseLine +
           "\n"
           "After = kept \n"
           "[VerInfo]\n"
           "Ver=4\n"
           "[SMTP]\n"
           "2=Kim, Lee & Park\n";
}

}  // namespace

// Values read back exactly as they stand in the file, lines that cannot be
// read are skipped without hiding the others, and writing "Ver" changes that
// one line and nothing else.
TEST(IniFile, ReadsEachLineAsWrittenAndWritesOnlyTheOneLine)
{
    struct Case {
        const char* what;
        QByteArray line;
        QString key;                   // in section "Login"
        std::optional<QString> value;  // nullopt: the line is skipped
        // Skipped and damaged are not the same: a comment line gives no value, yet the file does
        // not count as damaged.
        bool damaged;
    };
    // One pair of quotes around a whole value is removed, so "x" reads as x, while quotes inside a
    // value stay. A semicolon or hash after the equals sign belongs to the value. The two NUL
    // cases pass their length, since the literal would otherwise end at the NUL.
    const Case cases[] = {
        {"comma", "Tel=12,34", u"Tel"_s, u"12,34"_s, false},
        {"semicolon", "User=user;name", u"User"_s, u"user;name"_s, false},
        {"hash", "Memo=02#1", u"Memo"_s, u"02#1"_s, false},
        {"backslash", "Fax=02\\123", u"Fax"_s, u"02\\123"_s, false},
        {"quoted", "Quoted=\"x\"", u"Quoted"_s, u"x"_s, false},
        {"inner quotes", "Said=he said \"hi\"", u"Said"_s, u"he said \"hi\""_s, false},
        {"comment", "; Old=1", u"Old"_s, std::nullopt, false},
        {"CP949", "Name=" + ToCp949(u"홍길동 미용실"_s), u"Name"_s, u"홍길동 미용실"_s, false},
        {"UTF-8", u"Name=홍길동 미용실"_s.toUtf8(), u"Name"_s, u"홍길동 미용실"_s, false},
        {"NUL", QByteArray("Bad\0Key=1", 9), u"Bad"_s, std::nullopt, true},
        {"NUL after =", QByteArray("Bad=1\0", 6), u"Bad"_s, std::nullopt, true},
        {"no =", "key", u"key"_s, std::nullopt, true},
        {"BOM mid-file", "\xEF\xBB\xBFStray=1", u"Stray"_s, std::nullopt, true},
        {"UTF-16", Utf16(u"St=1"_s), u"St"_s, std::nullopt, true},
        {"open section", "[Login", u"Login"_s, std::nullopt, true},
    };
    QTemporaryDir tmp;
    const QString path = tmp.filePath(u"Velmira.ini"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray before = ShopFile(c.line);
        test::WriteFileBytes(path, before);
        IniFile ini(path);

        // An invalid result marks a line that was not read; TextValue returns a string either way
        // and could not show the difference.
        EXPECT_EQ(ini.Value(u"Login"_s, c.key).isValid(), c.value.has_value());
        if (c.value) {
            // The section is asked for in lower case here and as written above; both must find it.
            EXPECT_EQ(ini.TextValue(u"login"_s, c.key), *c.value);
        }
        EXPECT_EQ(ini.TextValue(u"Login"_s, u"InitialPassword"_s), u"12,34"_s);
        EXPECT_EQ(ini.TextValue(u"Login"_s, u"after"_s), u"kept"_s);
        EXPECT_EQ(ini.IntValue(u"VerInfo"_s, u"Ver"_s, 0), 4);
        EXPECT_EQ(ini.TextValue(u"SMTP"_s, u"2"_s), u"Kim, Lee & Park"_s);
        EXPECT_EQ(ini.IsDamaged(), c.damaged);

        ASSERT_TRUE(ini.SetValue(u"VerInfo"_s, u"Ver"_s, 5));
        // The expected bytes come from the original ones, so a damaged line has to survive the
        // write untouched, NULs included.
        QByteArray expected = before;
        expected.replace("Ver=4\n", "Ver=5\n");
        EXPECT_EQ(test::ReadFileBytes(path), expected);
        // Setting the value already there still reports success.
        ASSERT_TRUE(ini.SetValue(u"VerInfo"_s, u"Ver"_s, 5));  // nothing to change
        EXPECT_EQ(test::ReadFileBytes(path), expected);
        if (c.value) {
            EXPECT_EQ(ini.TextValue(u"Login"_s, c.key), *c.value);
        }
    }
}

TEST(IniFile, NewKeysGoToTheirSectionOrANewSectionAtTheEnd)
{
    struct Case {
        const char* what;
        QByteArray before;
        QString section, key, value;
        QByteArray after;
    };
    // A new key goes behind its section's last key, and a lower-case "goFind" finds [GoFind]
    // without changing the header. A missing last line end is added before the new line. A changed
    // line is written afresh with the caller's spelling: " k = 1" set through "K" becomes "K=2".
    const Case cases[] = {
        {"missing file", {}, u"VerInfo"_s, u"Ver"_s, u"5"_s, "[VerInfo]\nVer=5\n"},
        {"key added after the section's last key, before its blank line", "[GoFind]\n0=1\n\n[VerInfo]\nVer=4\n",
         u"goFind"_s, u"1"_s, u"2"_s, "[GoFind]\n0=1\n1=2\n\n[VerInfo]\nVer=4\n"},
        {"key in an empty section", "[GoFind]\n[X]\n", u"GoFind"_s, u"0"_s, u"3"_s, "[GoFind]\n0=3\n[X]\n"},
        {"section added to a file without a last line end", "[A]\nk=v", u"VerInfo"_s, u"Ver"_s, u"5"_s,
         "[A]\nk=v\n[VerInfo]\nVer=5\n"},
        {"key added at the end without a last line end", "[A]\nk=v", u"A"_s, u"n"_s, u"1"_s, "[A]\nk=v\nn=1\n"},
        {"CR LF kept", "[A]\r\nk=v\r\n", u"A"_s, u"k"_s, u"w"_s, "[A]\r\nk=w\r\n"},
        {"CR LF for a new section", "[A]\r\nk=v\r\n", u"B"_s, u"k"_s, u"w"_s, "[A]\r\nk=v\r\n[B]\r\nk=w\r\n"},
        {"leading BOM kept", "\xEF\xBB\xBF[VerInfo]\nVer=4\n", u"VerInfo"_s, u"Ver"_s, u"5"_s,
         "\xEF\xBB\xBF[VerInfo]\nVer=5\n"},
        {"first of two sections", "[A]\nk=1\n[A]\nk=2\n", u"A"_s, u"k"_s, u"3"_s, "[A]\nk=3\n[A]\nk=2\n"},
        {"blanks around the name", "[ A ]\n k = 1\n", u"A"_s, u"K"_s, u"2"_s, "[ A ]\nK=2\n"},
        {"value needing quotes", "[A]\n", u"A"_s, u"k"_s, u" padded"_s, "[A]\nk=\" padded\"\n"},
        {"quoted value", "[A]\n", u"A"_s, u"k"_s, u"\"x\""_s, "[A]\nk=\"\"x\"\"\n"},
        {"semicolon needs no quotes", "[A]\n", u"A"_s, u"k"_s, u"a;b"_s, "[A]\nk=a;b\n"},
    };
    QTemporaryDir tmp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The description doubles as the file name, so it must be unique and free of characters
        // such as a slash.
        const QString path = tmp.filePath(QString::fromUtf8(c.what) + u".ini"_s);
        // The "missing file" case has a null array, so nothing is written and SetValue must create
        // the file. An empty but non-null array would leave an empty file instead.
        if (!c.before.isNull())
            test::WriteFileBytes(path, c.before);
        IniFile ini(path);
        ASSERT_TRUE(ini.SetValue(c.section, c.key, c.value));
        EXPECT_EQ(test::ReadFileBytes(path), c.after);
        // Reading back shows why the quotes are written: without them " padded" would lose its
        // blank, and a value that has quotes of its own needs a second pair because reading
        // removes one. With two sections of the same name, the first is both written and read.
        EXPECT_EQ(ini.TextValue(c.section, c.key), c.value);
    }
}

TEST(IniFile, AKeyWrittenToACp949FileIsWrittenInCp949)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(u"Velmira.ini"_s);
    // The existing value is in CP949, so a new line in UTF-8 would leave two encodings in one
    // file.
    const QByteArray before = "[SMTP]\r\n2=" + ToCp949(u"벨미라 미용실"_s) + "\r\n";
    test::WriteFileBytes(path, before);
    IniFile ini(path);

    ASSERT_TRUE(ini.SetValue(u"SMTP"_s, u"1"_s, u"김미용"_s));
    EXPECT_EQ(test::ReadFileBytes(path), before + "1=" + ToCp949(u"김미용"_s) + "\r\n");
    EXPECT_EQ(ini.TextValue(u"SMTP"_s, u"2"_s), u"벨미라 미용실"_s);
    EXPECT_EQ(ini.TextValue(u"SMTP"_s, u"1"_s), u"김미용"_s);

    // A character CP949 has no code for is refused, not written as "?".
    const QByteArray kept = test::ReadFileBytes(path);
    EXPECT_FALSE(ini.SetValue(u"SMTP"_s, u"1"_s, u"Café ☕"_s));
    EXPECT_EQ(test::ReadFileBytes(path), kept);
}

TEST(IniFile, RefusedWritesLeaveTheFileAsItWas)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(u"Velmira.ini"_s);
    const QByteArray before = "[A]\nk=v\n";
    test::WriteFileBytes(path, before);
    IniFile ini(path);
    // Each of these would break the line format: a line break starts a second line, an equals sign
    // in the key moves the point where the value begins, and a bracket ends the section name
    // early.
    EXPECT_FALSE(ini.SetValue(u"A"_s, u"k"_s, u"two\nlines"_s));
    EXPECT_FALSE(ini.SetValue(u"A"_s, u"k=x"_s, u"1"_s));
    EXPECT_FALSE(ini.SetValue(u"A]"_s, u"k"_s, u"1"_s));
    EXPECT_EQ(test::ReadFileBytes(path), before);

    // A file that cannot be read is never replaced.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::WriteOwner));
    // With write permission only, a writer that took the failed read for an empty file could still
    // replace it and lose the other keys.
    if (!QFile(path).open(QIODevice::ReadOnly)) {  // root reads anything
        EXPECT_FALSE(ini.SetValue(u"A"_s, u"k"_s, u"w"_s));
        // Read permission has to come back before the bytes can be compared.
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        EXPECT_EQ(test::ReadFileBytes(path), before);
    }
}
