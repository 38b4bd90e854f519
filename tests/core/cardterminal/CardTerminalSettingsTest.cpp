/*
 * Loads CardTerminalSettings from small ini texts and checks that a usable value is taken while an
 * unusable or absent one gives way to its default.
 */
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"

#include "core/cardterminal/CardTerminalSettings.h"
#include "core/common/IniFile.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

TEST(CardTerminalSettings, ReadsTheSectionAndFallsBackOnUnusableValues)
{
    struct Case {
        const char* what;
        QByteArray ini;
        QString password;
        int ackMs;
        int cardMs;
    };
    // "4711081" is one digit short of eight, and "4711O815" has a letter O among its digits. The
    // last case also leaves CardTimeoutMs out, so its default applies.
    const Case cases[] = {
        {"missing file", {}, u"00000000"_s, 3000, 60000},
        {"set", "[CardTerminal]\nPassword=47110815\nAckTimeoutMs=500\nCardTimeoutMs=90000\n", u"47110815"_s, 500,
         90000},
        {"password of 7 digits, timeouts out of range",
         "[CardTerminal]\nPassword=4711081\nAckTimeoutMs=50\nCardTimeoutMs=600001\n", u"00000000"_s, 3000, 60000},
        {"password with letters, timeout not a number", "[CardTerminal]\nPassword=4711O815\nAckTimeoutMs=3s\n",
         u"00000000"_s, 3000, 60000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempHome home;
        const QString path = home.File(u"Velmira.ini"_s);
        // An empty text writes no file at all, which makes the first case a missing file.
        if (!c.ini.isEmpty())
            WriteFileBytes(path, c.ini);
        const CardTerminalSettings s = CardTerminalSettings::Load(IniFile(path));
        EXPECT_EQ(s.password, c.password);
        EXPECT_EQ(s.ackTimeoutMs, c.ackMs);
        EXPECT_EQ(s.cardTimeoutMs, c.cardMs);
        // No case sets a result timeout, so the default is expected throughout.
        EXPECT_EQ(s.resultTimeoutMs, 20000);
    }
}
