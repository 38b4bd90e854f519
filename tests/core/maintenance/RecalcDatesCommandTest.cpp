/*
 * Runs the recalc-dates command of the admin program on a temporary home and checks the printed
 * counts and the stored dates. The second test makes sure that a wrong path ends in an error and
 * not in a new, empty home.
 */
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QFileInfo>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

TEST(RecalcDatesCommand, RecalculatesTheHomeAndCounts)
{
    TempHome home;
    {
        OpenedDatabase db = home.Open();
        const QString insert =
            u"INSERT INTO \"Gomast\" (\"Gono\", \"BirthDay\", \"bEm\", \"ybirthDay\") VALUES (?, ?, ?, ?)"_s;
        db.dm->Run(insert, {u"00001"_s, u"1980-05-17"_s, u"양"_s, u"2000-05-17"_s});
        db.dm->Run(insert, {u"00002"_s, u"1975-03-31"_s, u"음"_s, u"2000-01-01"_s});  // no lunar 31st
        db.dm->Run(insert, {u"00003"_s, u"    -  -  "_s, u"양"_s, QString()});
    }
    // The program takes the year from the computer's clock.
    const int year = QDate::currentDate().year();

    const ProcessResult r =
        RunProgram(QStringLiteral(VELMIRA_ADMIN_PATH), {u"--home"_s, home.Path(), u"recalc-dates"_s});

    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The counts need not add up: all three customers are counted, the first is updated, and of
    // the two left alone only one is reported as skipped. A skipped row keeps its old date, here
    // 2000-01-01.
    EXPECT_EQ(r.out, u"customers: 3\nupdated: 1\nskipped: 1\n"_s);
    OpenedDatabase db = home.Open();
    EXPECT_EQ(db.dm->Scalar(u"SELECT \"ybirthDay\" FROM \"Gomast\" WHERE \"Gono\" = '00001'"_s).toString(),
              u"%1-05-17"_s.arg(year));
    EXPECT_EQ(db.dm->Scalar(u"SELECT \"ybirthDay\" FROM \"Gomast\" WHERE \"Gono\" = '00002'"_s).toString(),
              u"2000-01-01"_s);
}

TEST(RecalcDatesCommand, AMissingHomeIsAnErrorAndIsNotCreated)
{
    TempHome parent;
    // The path lies inside a temporary home but is never created, so the check at the end can tell
    // whether the command made it.
    const QString home = parent.File(u"not-here"_s);
    const ProcessResult r = RunProgram(QStringLiteral(VELMIRA_ADMIN_PATH), {u"--home"_s, home, u"recalc-dates"_s});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(u"홈 폴더가 없습니다"_s)) << r.err;
    EXPECT_FALSE(QFileInfo::exists(home));
}
