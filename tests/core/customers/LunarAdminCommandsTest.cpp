/*
 * Starts the velmira-admin program as a separate process and checks what its solar2lunar and
 * lunar2solar commands print and return. Each run goes through one helper, which adds the home
 * option and confirms that no folder was made. The tests are tables of arguments and expected
 * text: good dates, refused dates, and days where the published calendar and the astronomical
 * series disagree. The last group feeds the printed lunar date back into the opposite command, so
 * both directions must agree.
 */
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
    // The missing home is placed inside a fresh temporary parent, so its absence before the run
    // does not depend on the machine.
    TempHome parent;
    const QString home = parent.File(u"no-home"_s);
    ProcessResult r = RunProgram(QStringLiteral(VELMIRA_ADMIN_PATH), QStringList{u"--home"_s, home} + args);
    // Checked after the program has ended, so a folder made at any point of the run and left
    // behind is noticed. The joined arguments tell which table row failed.
    EXPECT_FALSE(QFileInfo::exists(home)) << args.join(u' ');
    return r;
}

}  // namespace

TEST(LunarAdminCommands, PrintTheConvertedDate)
{
    // The number that ends a solar2lunar line is the length of the lunar month, not a day:
    // "2004-02-13 normal 30" is the 13th of a 30-day month. The rows also put --leap both before
    // and after the date, since either order must work. Leap 2004-02-29 is 28 days after
    // 2004-03-21, hence 2004-04-18.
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
        // Error output must stay empty on success, so a warning beside a right answer also fails.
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
        // A refused date must leave standard output empty, so a caller that reads only the output
        // never takes a partial result for a date.
        EXPECT_EQ(r.out, QString()) << c.args.join(u' ');
        EXPECT_TRUE(r.err.contains(c.says)) << c.args.join(u' ') << " -> " << r.err;
    }
}

TEST(LunarAdminCommands, AnswerAsThePublishedCalendarOnTheDaysTheSeriesMisses)
{
    const struct {
        QString solar, lunar;  // lunar as solar2lunar prints it
        bool leap;
    } cases[] = {
        {u"2016-02-08"_s, u"2016-01-01 normal 30"_s, false}, {u"2015-08-14"_s, u"2015-07-01 normal 30"_s, false},
        {u"2017-02-26"_s, u"2017-02-01 normal 30"_s, false}, {u"2019-11-27"_s, u"2019-11-01 normal 29"_s, false},
        {u"2033-09-01"_s, u"2033-08-08 normal 29"_s, false}, {u"2033-12-22"_s, u"2033-11-01 leap 29"_s, true},
        {u"2044-11-19"_s, u"2044-10-01 normal 30"_s, false},
    };
    for (const auto& c : cases) {
        const ProcessResult toLunar = Admin({u"solar2lunar"_s, c.solar});
        EXPECT_EQ(toLunar.exitCode, 0) << c.solar << toLunar.err;
        EXPECT_EQ(toLunar.out, c.lunar + u"\n"_s) << c.solar;

        // The first ten characters are the date alone: "2033-11-01 leap 29" becomes "2033-11-01".
        // The leap mark is lost by the cut and has to be passed as an option, otherwise the
        // ordinary 11th month would be converted.
        QStringList back{u"lunar2solar"_s, c.lunar.left(10)};
        if (c.leap)
            back << u"--leap"_s;
        const ProcessResult toSolar = Admin(back);
        EXPECT_EQ(toSolar.exitCode, 0) << back.join(u' ') << toSolar.err;
        EXPECT_EQ(toSolar.out, c.solar + u"\n"_s) << back.join(u' ');
    }
    // 2033 has its leap month after the 11th, none after the 7th.
    EXPECT_EQ(Admin({u"lunar2solar"_s, u"2033-11-01"_s}).out, u"2033-11-22\n"_s);
    EXPECT_TRUE(Admin({u"lunar2solar"_s, u"2033-07-08"_s, u"--leap"_s}).err.contains(u"2033년에는 윤7월이 없습니다"_s));
}
