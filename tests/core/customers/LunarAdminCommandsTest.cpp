#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Runs velmira-admin against a home folder that does not exist; the
// converter commands must not need (or make) one.
ProcessResult Admin(const QStringList& args)
{
    TempHome parent;
    const QString home = parent.File(u"no-home"_s);
    ProcessResult r = RunProgram(QStringLiteral(VELMIRA_ADMIN_PATH), QStringList{u"--home"_s, home} + args);
    EXPECT_FALSE(QFileInfo::exists(home)) << args.join(u' ');
    return r;
}

}  // namespace

TEST(LunarAdminCommands, PrintTheConvertedDate)
{
    const struct {
        QStringList args;
        QString out;
    } cases[] = {
        {{u"solar2lunar"_s, u"2004-03-03"_s}, u"2004-02-13 normal 30\n"_s},
        {{u"solar2lunar"_s, u"2004-03-21"_s}, u"2004-02-01 leap 29\n"_s},
        {{u"solar2lunar"_s, u"2026-02-07"_s}, u"2025-12-20 normal 29\n"_s},
        {{u"lunar2solar"_s, u"2004-02-13"_s}, u"2004-03-03\n"_s},
        {{u"lunar2solar"_s, u"2004-02-01"_s, u"--leap"_s}, u"2004-03-21\n"_s},
        {{u"lunar2solar"_s, u"--leap"_s, u"2004-02-29"_s}, u"2004-04-18\n"_s},
        {{u"lunar2solar"_s, u"2004-02-01"_s}, u"2004-02-20\n"_s},
        {{u"lunar2solar"_s, u"2025-12-20"_s}, u"2026-02-07\n"_s},
    };
    for (const auto& c : cases) {
        const ProcessResult r = Admin(c.args);
        EXPECT_EQ(r.exitCode, 0) << c.args.join(u' ') << r.err;
        EXPECT_EQ(r.out, c.out) << c.args.join(u' ');
        EXPECT_EQ(r.err, QString()) << c.args.join(u' ');
    }
}

TEST(LunarAdminCommands, RefuseBadDatesWithAKoreanMessage)
{
    const struct {
        QStringList args;
        QString says;  // part of the message
    } cases[] = {
        {{u"solar2lunar"_s, u"2004-3-3"_s}, u"YYYY-MM-DD"_s},
        {{u"solar2lunar"_s, u"2004-02-30"_s}, u"없는 날짜"_s},
        {{u"solar2lunar"_s, u"1850-01-01"_s}, u"1900년부터 2100년까지"_s},
        {{u"solar2lunar"_s}, u"사용법"_s},
        {{u"solar2lunar"_s, u"2004-03-03"_s, u"2004-03-04"_s}, u"사용법"_s},
        {{u"lunar2solar"_s, u"abcd-ef-gh"_s}, u"YYYY-MM-DD"_s},
        {{u"lunar2solar"_s, u"2004-13-01"_s}, u"없는 음력 날짜"_s},
        {{u"lunar2solar"_s, u"2004-02-31"_s}, u"없는 음력 날짜"_s},
        {{u"lunar2solar"_s, u"2024-02-01"_s, u"--leap"_s}, u"2024년에는 윤2월이 없습니다"_s},
        {{u"lunar2solar"_s, u"2004-02-30"_s, u"--leap"_s}, u"29일까지"_s},  // the leap month is short
        {{u"lunar2solar"_s, u"2101-01-01"_s}, u"1900년부터 2100년까지"_s},
    };
    for (const auto& c : cases) {
        const ProcessResult r = Admin(c.args);
        EXPECT_NE(r.exitCode, 0) << c.args.join(u' ');
        EXPECT_EQ(r.out, QString()) << c.args.join(u' ');
        EXPECT_TRUE(r.err.contains(c.says)) << c.args.join(u' ') << " -> " << r.err;
    }
}
