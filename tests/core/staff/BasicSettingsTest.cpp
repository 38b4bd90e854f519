/*
 * Covers the shop's opening hours, four typed texts for the start and end of weekdays and of
 * Saturdays. Check names the text that is wrong by its position, Save refuses a set with a bad
 * text as a whole, and the settings are read back either as texts with LoadTexts or as times with
 * Load.
 */
#include "StaffHome.h"

#include "core/common/AppError.h"
#include "core/staff/BasicSettings.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

TEST(BasicSettings, ChecksEachTextInTheDialogsOrder)
{
    // The field is the position in BasicTexts, from 0 to 3. A missing or blank first digit is
    // accepted, but a blank second digit as in 1 :30 is not. An empty text and a mask with only
    // its colon both ask for input, while 25:00 and 09:60 are reported as wrong times.
    const struct {
        BasicTexts texts;
        int field;  // -1: accepted
        QString message;
    } cases[] = {
        {{u"09:00"_s, u"18:00"_s, u" 9:30"_s, u"13:00"_s}, -1, {}},
        {{u"00:00"_s, u"23:59"_s, u"9:00"_s, u"13:00"_s}, -1, {}},
        {{u"  :  "_s, u"18:00"_s, u"09:00"_s, u"13:00"_s}, 0, u"평일 출근시간을 입력하세요."_s},
        {{u"09:00"_s, u"25:00"_s, u"09:00"_s, u"13:00"_s}, 1, u"평일 퇴근시간이 올바른 시간이 아닙니다"_s},
        {{u"09:00"_s, u"18:00"_s, u"09:60"_s, u"13:00"_s}, 2, u"토요일 출근시간이 올바른 시간이 아닙니다"_s},
        {{u"09:00"_s, u"18:00"_s, u"09:00"_s, u""_s}, 3, u"토요일 퇴근시간을 입력하세요."_s},
        {{u"09:00"_s, u"18:00"_s, u"09:00"_s, u"1 :30"_s}, 3, u"토요일 퇴근시간이 올바른 시간이 아닙니다"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const std::optional<BasicProblem> problem = BasicSettings::Check(c.texts);
        if (c.field < 0) {
            EXPECT_FALSE(problem.has_value());
            // An accepted case has no problem whose field or message could be read below.
            continue;
        }
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->field, c.field);
        EXPECT_TRUE(problem->message.startsWith(c.message)) << problem->message.toStdString();
    }
}

TEST(BasicSettings, SavesTimesInOneRowAndRefusesWithoutWriting)
{
    StaffHome shop(/*withHours=*/false);
    Dm& dm = shop.dm();
    // Before the first Save, loading does not fail: it gives empty texts and invalid times.
    EXPECT_EQ(BasicSettings::LoadTexts(dm).fullTimeIn, QString());
    EXPECT_FALSE(BasicSettings::Load(dm).fullTimeIn.isValid());

    BasicSettings::Save(dm, {u" 9:00"_s, u"18:00"_s, u"10:00"_s, u"19:00"_s});
    BasicSettings::Save(dm, {u" 8:30"_s, u"18:00"_s, u"10:00"_s, u"15:00"_s});
    // The second Save replaced the first instead of adding a row. The blank digit is also filled
    // on saving, so the typed 8:30 comes back as 08:30.
    EXPECT_EQ(shop.RowCount(u"Basic"_s), 1);
    const BasicTexts stored = BasicSettings::LoadTexts(dm);
    EXPECT_EQ(stored.fullTimeIn, u"08:30"_s);
    EXPECT_EQ(stored.halfTimeOut, u"15:00"_s);

    // The first text is valid and differs from the stored one. A Save that wrote field by field
    // would leave 08:00 behind before it met the 25:00.
    EXPECT_THROW(BasicSettings::Save(dm, {u"08:00"_s, u"25:00"_s, u"10:00"_s, u"15:00"_s}), AppError);
    EXPECT_EQ(BasicSettings::LoadTexts(dm).fullTimeIn, u"08:30"_s);

    // Settings written by hand as the mask stores them are read as times.
    dm.Run(u"UPDATE \"Basic\" SET \"FulltimeIn\" = ' 9:00', \"HalfTimeIn\" = ''"_s);
    // The SQL above goes around Save, so the blank digit is still in the table and Load has to
    // cope with it. An empty text becomes an invalid time, not midnight.
    EXPECT_EQ(BasicSettings::Load(dm).fullTimeIn, QTime(9, 0));
    EXPECT_FALSE(BasicSettings::Load(dm).halfTimeIn.isValid());
}
