/*
 * Checks the two money types: Won for whole amounts and Points for bonus values that keep their
 * fraction. Amounts pass through ToStored, a real database column and FromStored and must come
 * back equal, while typed text goes through Won::Parse and amounts are shown by Text. Damaged
 * stored values raise AppError, whereas typed text that is no whole amount gives an empty
 * optional.
 */
#include "support/core/TempHome.h"

#include "core/common/AppError.h"
#include "core/common/Points.h"
#include "core/common/Won.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

// Amounts go into a real Float column and come back as the same whole won.
TEST(Won, RoundTripThroughTheStoredColumn)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    const qint64 trillion = 1'000'000'000'000;
    // MaxStored is 9007199254740992, or 2 to the power of 53. Up to there a double holds each
    // whole number exactly, so the Float column cannot alter an amount.
    for (const Won amount : {Won(0), Won(-60'000), Won(1), Won(trillion), Won(-trillion), Won(Won::MaxStored)}) {
        // The table is emptied each round because the SELECT below has no condition and must find
        // this amount.
        dm.Run(u"DELETE FROM \"Gomast\""_s);
        dm.Run(u"INSERT INTO \"Gomast\" (Gono, MiPay) VALUES ('1', ?)"_s, {amount.ToStored()});
        EXPECT_EQ(Won::FromStored(dm.Scalar(u"SELECT MiPay FROM \"Gomast\""_s)), amount) << amount.Value();
        // SQLite's typeof names the storage class in use, so this shows that even a whole amount
        // is kept as a float.
        EXPECT_EQ(dm.Scalar(u"SELECT typeof(MiPay) FROM \"Gomast\""_s).toString(), u"real"_s);
    }
    // The file layout stays: a stored fraction (older data, a sum) rounds
    // half away from zero, and NULL is nothing owed.
    struct Stored {
        QVariant value;
        qint64 won;
    } stored[] = {{QVariant(), 0},
                  {1234.4, 1234},
                  {1234.5, 1235},
                  {-1234.5, -1235},
                  {0.49999, 0},
                  {QVariant(qint64(70'000)), 70'000},
                  {QVariant(u"15000"_s), 15'000}};
    for (const Stored& s : stored)
        EXPECT_EQ(Won::FromStored(s.value).Value(), s.won) << s.value.toString().toStdString();
}

TEST(Won, DamagedStoredValuesAreRefusedNotShown)
{
    // Text, NaN, infinity and a number far out of range have no qint64 value, and casting such a
    // double is undefined in C++, so the check must come before the conversion.
    for (const QVariant& bad : {QVariant(u"만원"_s), QVariant(std::numeric_limits<double>::quiet_NaN()),
                                QVariant(std::numeric_limits<double>::infinity()), QVariant(1e300)})
        EXPECT_THROW(Won::FromStored(bad), AppError) << bad.toString().toStdString();
    // A Won of this size can be built; ToStored is what refuses it, since 2 to the power of 53
    // plus one would be rounded to a different amount.
    EXPECT_THROW(Won(Won::MaxStored + 1).ToStored(), AppError);
}

TEST(Won, FormatAndParse)
{
    // The lowest qint64 has no positive counterpart, so formatting that simply negates first would
    // overflow.
    struct Shown {
        qint64 won;
        QString text;
    } shown[] = {{0, u"0"_s},
                 {999, u"999"_s},
                 {1000, u"1,000"_s},
                 {-5000, u"-5,000"_s},
                 {1234567, u"1,234,567"_s},
                 {1'000'000'000'000, u"1,000,000,000,000"_s},
                 {std::numeric_limits<qint64>::min(), u"-9,223,372,036,854,775,808"_s}};
    for (const Shown& s : shown)
        EXPECT_EQ(Won(s.won).Text(), s.text) << s.won;

    // Empty and blank text count as 0, not as an error. 9007199254740993 is one above MaxStored,
    // and the twenty-digit number does not even fit a qint64.
    struct Typed {
        QString text;
        std::optional<qint64> won;
    } typed[] = {
        {u"1,234,500"_s, 1'234'500},
        {u" -5 "_s, -5},
        {u"-60,000"_s, -60'000},
        {u"1,2,3"_s, 123},  // separators are dropped wherever they are
        {u""_s, 0},
        {u"   "_s, 0},
        {u"0"_s, 0},
        {u"-0"_s, 0},
        {u"9007199254740992"_s, Won::MaxStored},
        {u"9007199254740993"_s, std::nullopt},
        {u"99999999999999999999"_s, std::nullopt},
        {u"12.5"_s, std::nullopt},
        {u"12a"_s, std::nullopt},
        {u"만원"_s, std::nullopt},
        {u"+5"_s, std::nullopt},
        {u"--5"_s, std::nullopt},
        {u"5-"_s, std::nullopt},
        {u"-"_s, std::nullopt},
        {u"1 000"_s, std::nullopt},
        {u"１２"_s, std::nullopt},  // full-width digits
    };
    for (const Typed& t : typed) {
        const std::optional<Won> parsed = Won::Parse(t.text);
        // A fatal check, because the lines below read t.won whenever parsing succeeded.
        ASSERT_EQ(parsed.has_value(), t.won.has_value()) << t.text.toStdString();
        if (parsed) {
            EXPECT_EQ(parsed->Value(), *t.won) << t.text.toStdString();
        }
    }
}

TEST(Points, KeepTheUnroundedPercentage)
{
    const Points bonus = Points::PercentOf(Won(12'345), 3);
    EXPECT_DOUBLE_EQ(bonus.Value(), 370.35);
    EXPECT_DOUBLE_EQ(Points::PercentOf(Won(15'000), 2.5).Value(), 375);
    // 3 percent of 12,345 is 370.35: Text and Rounded give 370, but Value keeps the fraction.
    EXPECT_EQ(bonus.Text(), u"370"_s);
    EXPECT_EQ(bonus.Rounded(), Won(370));
    EXPECT_EQ(Points(-0.5).Rounded(), Won(-1));

    TempHome home;
    OpenedDatabase db = home.Open();
    db.dm->Run(u"INSERT INTO \"Clinic\" (Gono, BonusPoint) VALUES ('1', ?)"_s, {bonus.ToStored()});
    EXPECT_EQ(Points::FromStored(db.dm->Scalar(u"SELECT BonusPoint FROM \"Clinic\""_s)), bonus);
    EXPECT_EQ(Points::FromStored(QVariant()), Points());
    EXPECT_THROW(Points::FromStored(QVariant(u"x"_s)), AppError);
}
