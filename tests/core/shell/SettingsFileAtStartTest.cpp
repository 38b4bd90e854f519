#include "core/common/TextCodec.h"
#include "core/shell/LoginSettings.h"
#include "core/shell/LoginState.h"
#include "core/shell/OperatorAccounts.h"

#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QStringEncoder>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

}  // namespace

// The first start runs before the first login makes the master, so the
// password must come through the start's own write of "Ver" unchanged.
TEST(SettingsFileAtStart, TheMasterGetsTheInitialPasswordAsWritten)
{
    test::TempHome home;
    test::WriteFileBytes(home.File(u"Velmira.ini"_s), "[Login]\nInitialPassword=12,34\n");
    auto db = home.Open();
    ASSERT_TRUE(OperatorAccounts::EnsureMaster(*db.dm, LoginSettings::InitialPassword()));
    EXPECT_EQ(OperatorAccounts::LogIn(*db.dm, u"마스터"_s, u"12, 34"_s), LoginOutcome::WrongPassword);
    EXPECT_EQ(OperatorAccounts::LogIn(*db.dm, u"마스터"_s, u"12,34"_s), LoginOutcome::LoggedIn);
    LoginState::LogOut();
}

// A start writes "Ver=5" and nothing else, whatever else the file holds, and
// a start with nothing to write leaves the file byte for byte as it was.
TEST(SettingsFileAtStart, OnlyTheVersionLineChanges)
{
    struct Case {
        const char* what;
        QByteArray before;
        QByteArray after;
    };
    const QByteArray shop = "; settings of the counter\r\n[Login]\r\nInitialPassword=12,34\r\n[GoFind]\r\n0=2\r\n";
    QStringEncoder toUtf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray utf16 = toUtf16.encode(u"[VerInfo]\nVer=3\n"_s);  // ends in a lone 0x00 after the last 0x0A
    const QByteArray nul("Ver=3\0\n", 7);
    const QByteArray cp949 = "[SMTP]\n2=" + ToCp949(u"벨미라 미용실"_s) + "\n";
    const Case cases[] = {
        {"comments, CR LF, no version", shop, shop + "[VerInfo]\r\nVer=5\r\n"},
        {"a line without =", "[Login]\nInitialPassword=4821\nkey\n",
         "[Login]\nInitialPassword=4821\nkey\n[VerInfo]\nVer=5\n"},
        {"a NUL line", "[VerInfo]\nVer=4\n" + nul + "[Login]\nInitialPassword=4821\n",
         "[VerInfo]\nVer=5\n" + nul + "[Login]\nInitialPassword=4821\n"},
        {"a BOM mid-file", "[VerInfo]\n\xEF\xBB\xBFVer=3\nVer=2\n", "[VerInfo]\n\xEF\xBB\xBFVer=3\nVer=5\n"},
        {"UTF-16 text", utf16, utf16 + "\n[VerInfo]\nVer=5\n"},
        {"CP949 text", cp949, cp949 + "[VerInfo]\nVer=5\n"},
        {"already current", "[VerInfo]\nVer=5\n", "[VerInfo]\nVer=5\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempHome home;
        const QString ini = home.File(u"Velmira.ini"_s);
        test::WriteFileBytes(ini, c.before);
        ASSERT_NO_THROW(home.Open());
        EXPECT_EQ(test::ReadFileBytes(ini), c.after);
        ASSERT_NO_THROW(home.Open());
        EXPECT_EQ(test::ReadFileBytes(ini), c.after);
    }
}
