/*
 * Checks the staff register: how a new member gets a code, what is removed along with a member,
 * and which fields an update leaves alone. Attendance rows belong to a member through the code,
 * while Remove takes the member's no.
 */
#include "StaffHome.h"

#include "core/staff/StaffRegister.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

TEST(StaffRegister, NextCodeIsTheLargestPlusOne)
{
    StaffHome shop;
    EXPECT_EQ(StaffRegister::NewMember(shop.dm()).code, 1);
    // The gap is deliberate: the next code is 6, not the free 3 and not the 4 that counting rows
    // would give.
    for (int code : {1, 2, 5})
        shop.dm().Run(u"INSERT INTO \"Damdang\" (\"code\", \"Name\", \"Status\") VALUES (?, ?, 0)"_s,
                      {code, u"직원%1"_s.arg(code)});
    const StaffMember fresh = StaffRegister::NewMember(shop.dm());
    EXPECT_EQ(fresh.code, 6);
    EXPECT_FALSE(fresh.status);

    StaffMember added;
    added.code = 2;  // a stale code from an open dialog is not trusted
    added.name = u"새직원"_s;
    added.status = true;
    StaffRegister::Add(shop.dm(), added);
    // Add writes the code it chose back into its argument. It is 6 again because NewMember only
    // proposes a code and saves nothing. The status passed as true is stored as false.
    EXPECT_EQ(added.code, 6);
    EXPECT_FALSE(shop.Member(6).status);
}

TEST(StaffRegister, RemoveTakesTheMembersAttendanceAndNoOneElses)
{
    StaffHome shop;
    const int kim = shop.AddMember(u"김미용"_s);
    const int lee = shop.AddMember(u"이실장"_s);
    // Days are padded to two digits, so 1 gives 2026-11-01.
    for (int day = 1; day <= 30; ++day)
        shop.AddRow(kim, u"2026-11-%1"_s.arg(day, 2, 10, QChar(u'0')), u"09:00:00"_s, u"2026-11-01 18:00:00"_s);
    for (int day = 1; day <= 3; ++day)
        shop.AddRow(lee, u"2026-11-%1"_s.arg(day, 2, 10, QChar(u'0')), u"09:00:00"_s);

    StaffRegister::Remove(shop.dm(), shop.Member(kim).no);
    EXPECT_FALSE(StaffRegister::LoadByCode(shop.dm(), kim).has_value());
    EXPECT_TRUE(shop.Rows(kim).empty());
    EXPECT_EQ(shop.Rows(lee).size(), 3u);
    EXPECT_EQ(StaffRegister::Count(shop.dm()), 1);
}

TEST(StaffRegister, RemoveIsOneUnitOfWork)
{
    StaffHome shop;
    const int kim = shop.AddMember(u"김미용"_s);
    shop.AddRow(kim, u"2026-11-01"_s, u"09:00:00"_s);
    // Only deleting the member is refused; the attendance rows could still be deleted. The
    // surviving row shows that the removal was undone as a whole.
    shop.dm().Run(u"CREATE TRIGGER refuse BEFORE DELETE ON \"Damdang\" BEGIN SELECT RAISE(ABORT, 'locked'); END"_s);
    EXPECT_ANY_THROW(StaffRegister::Remove(shop.dm(), shop.Member(kim).no));
    EXPECT_EQ(shop.Rows(kim).size(), 1u);
}

TEST(StaffRegister, UpdateLeavesCodeAndClockInAlone)
{
    StaffHome shop;
    const int kim = shop.AddMember(u"김미용"_s);
    shop.dm().Run(u"UPDATE \"Damdang\" SET \"Status\" = 1"_s);
    StaffMember m = shop.Member(kim);
    m.name = u"김원장"_s;
    m.tel = u"02-555-0101"_s;
    // The changed code and status must not reach the table. If the status did, saving a member
    // loaded before a clock-in would undo that clock-in. Finding the member by the old code below
    // shows that the code was kept.
    m.code = 77;
    m.status = false;
    StaffRegister::Update(shop.dm(), m);
    const StaffMember back = shop.Member(kim);
    EXPECT_EQ(back.name, u"김원장"_s);
    EXPECT_EQ(back.tel, u"02-555-0101"_s);
    EXPECT_TRUE(back.status);
}
