/*
 * Drives the birthday recalculation form through its button against a temporary database, with the
 * clock fixed so that the converted dates stay the same. SetUp fixes the clock and opens the
 * database, a test inserts the rows it needs, and Run() clicks the button and copies what the form
 * reported into the fixture for the test to check.
 */
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"

#include "core/common/Clock.h"
#include "ui/maintenance/TFrmBirthDayCalcu.h"

#include <gtest/gtest.h>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

class TFrmBirthDayCalcuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::Fix(QDateTime(QDate(2026, 1, 2), QTime(9, 0)));
        db = home.Open();
    }
    // Clock::Fix is static, so the fixed time would outlast the fixture if it weren't lifted here.
    void TearDown() override { Clock::Fix(std::nullopt); }

    void Run()
    {
        TFrmBirthDayCalcu form(
            *db.dm, [this](const QString& text) { information << text; },
            [this](const QString& text) { errors << text; });
        form.show();
        QTest::mouseClick(form.findChild<QPushButton*>(u"btnOk"_s), Qt::LeftButton);
        auto* gauge = form.findChild<QProgressBar*>(u"Gauge"_s);
        // The form is gone when Run() returns, so the gauge is read here. The click has to finish
        // the whole run, as nothing waits for it.
        gaugeValue = gauge->value();
        gaugeMaximum = gauge->maximum();
    }

    TempHome home;
    OpenedDatabase db;
    QStringList information, errors;
    int gaugeValue = -1, gaugeMaximum = -1;
};

}  // namespace

TEST_F(TFrmBirthDayCalcuTest, RecalculatesFillsTheGaugeAndSaysDone)
{
    const QString insert = u"INSERT INTO \"Gomast\" (\"Gono\", \"BirthDay\", \"bEm\") VALUES (?, ?, ?)"_s;
    db.dm->Run(insert, {u"00001"_s, u"1980-05-17"_s, u"양"_s});
    // 음 marks a lunar date: 1985-08-15 comes out as 2026-09-25, and 2026 - 1985 + 1 gives the age
    // of 42.
    db.dm->Run(insert, {u"00002"_s, u"1985-08-15"_s, u"음"_s});
    db.dm->Run(insert, {u"00003"_s, u"1975-03-31"_s, u"음"_s});  // cannot be converted: silently left

    Run();

    EXPECT_EQ(information, QStringList{u"완료 되었습니다."_s});
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(gaugeMaximum, 3);
    // The row left alone counts too: a lunar month has at most 30 days, so the 31st can't be
    // converted, yet the gauge reaches 3.
    EXPECT_EQ(gaugeValue, 3);
    QSqlQuery q = db.dm->Run(u"SELECT \"ybirthDay\", \"Nai\" FROM \"Gomast\" ORDER BY \"No\""_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"2026-05-17"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"2026-09-25"_s);
    EXPECT_EQ(q.value(1).toInt(), 42);
}

TEST_F(TFrmBirthDayCalcuTest, SaysDoneAlsoWithoutCustomers)
{
    Run();
    EXPECT_EQ(information, QStringList{u"완료 되었습니다."_s});
}

TEST_F(TFrmBirthDayCalcuTest, ARefusedRunIsReportedNotCompleted)
{
    db.dm->Run(u"INSERT INTO \"Gomast\" (\"Gono\", \"BirthDay\", \"bEm\") VALUES ('00001', '1980-05-17', '양')"_s);
    // RAISE(ABORT) makes an update of Gomast fail with this text, which has to reach the error
    // callback.
    db.dm->Run(u"CREATE TRIGGER refuse BEFORE UPDATE ON \"Gomast\" BEGIN SELECT RAISE(ABORT, 'disk trouble'); END"_s);
    Run();
    EXPECT_TRUE(information.isEmpty());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(u"disk trouble"_s)) << errors.first();
}
