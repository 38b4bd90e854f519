/*
 * Sets up the small shop shared by the staff tests, with an opened database, optional opening
 * hours and helpers that write members and rows.
 */
#include "StaffHome.h"

#include "core/common/Clock.h"
#include "core/staff/BasicSettings.h"
#include "core/staff/StaffRegister.h"

#include <gtest/gtest.h>

namespace velmira::test {

using namespace Qt::StringLiterals;

StaffHome::StaffHome(bool withHours) : m_db(m_home.Open())
{
    if (withHours)
        BasicSettings::Save(dm(), {u"09:00"_s, u"18:00"_s, u"10:00"_s, u"19:00"_s});
}

StaffHome::~StaffHome()
{
    // The fixed clock is not part of this object. Left in place, it would carry over into later
    // tests.
    Clock::Fix(std::nullopt);
}

int StaffHome::AddMember(const QString& name)
{
    StaffMember m = StaffRegister::NewMember(dm());
    m.name = name;
    StaffRegister::Add(dm(), m);
    // Read after Add, which may replace the proposed code.
    return m.code;
}

StaffMember StaffHome::Member(int code)
{
    const std::optional<StaffMember> m = StaffRegister::LoadByCode(dm(), code);
    // A missing member is recorded as a failure and a blank one is returned, so the caller goes
    // on.
    EXPECT_TRUE(m.has_value()) << code;
    return m.value_or(StaffMember{});
}

int StaffHome::RowCount(const QString& table)
{
    // SQL cannot bind a table name as a parameter, so it is put into the text.
    return dm().Scalar(u"SELECT count(*) FROM \"%1\""_s.arg(table)).toInt();
}

void StaffHome::AddRow(int code, const QString& day, const QString& in, const QString& out)
{
    InoutChk row;
    row.code = code;
    row.name = Member(code).name;
    row.gdate = day;
    row.gmonth = day.left(7);
    row.gInTime = day + u' ' + in;
    // Unlike in, out is a full date and time. A closed row gets a fixed 60 minutes, whatever its
    // times say.
    if (!out.isEmpty()) {
        row.gOutTime = out;
        row.workTime = 60;
        row.workhour = 1;
    }
    InoutChk::Insert(dm(), row);
}

void StaffHome::SetNow(const QDateTime& now)
{
    Clock::Fix(now);
}

}  // namespace velmira::test
