/*
 * Keeps the staff register: it loads, counts, adds, changes and removes members of the Damdang
 * table. Each change runs in its own transaction and announces the tables it touched before
 * committing. Attendance rows hang on a member's code, not on its No, which is why the code is
 * assigned here and stays fixed afterwards.
 */
#include "core/staff/StaffRegister.h"

#include "core/common/AppError.h"
#include "core/db/Dm.h"
#include "core/db/RowStore.h"
#include "core/db/SqlBuilder.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

const QString kTable = u"Damdang"_s;
const QString kAttendance = u"InoutChk"_s;

}  // namespace

// The code is only a preview for the form; nothing is reserved, and Add replaces it.
StaffMember StaffRegister::NewMember(Dm& dm)
{
    StaffMember member;
    member.code = dm.NextCode(kTable, u"code"_s);
    member.status = false;
    return member;
}

std::optional<StaffMember> StaffRegister::Load(Dm& dm, qint64 no)
{
    return RowStore<StaffMember>::Load(dm, no);
}

std::optional<StaffMember> StaffRegister::LoadByCode(Dm& dm, int code)
{
    const auto& b = StaffMember::Binding();
    // Ordering by No makes the result definite: if several rows held the same code, the one with
    // the smallest No is returned.
    QSqlQuery q =
        dm.Run(SqlBuilder::Select(b.Table(), RowStore<StaffMember>::Fields(b), SqlBuilder::Equals(b.Table(), u"code"_s),
                                  u"ORDER BY "_s + SqlBuilder::Column(b.Table(), u"No"_s)),
               {code});
    if (!q.next())
        return std::nullopt;
    StaffMember member = RowStore<StaffMember>::Read(q);
    q.finish();
    return member;
}

int StaffRegister::Count(Dm& dm)
{
    return dm.Scalar(SqlBuilder::SelectValue(Schema::Require(kTable), u"count(*)"_s)).toInt();
}

qint64 StaffRegister::Add(Dm& dm, StaffMember& member)
{
    Dm::Transaction t(dm);
    member.code = dm.NextCode(kTable, u"code"_s);
    member.status = false;
    member.no = RowStore<StaffMember>::Insert(dm, member);
    dm.NotifyTableChanged(kTable);
    t.Commit();
    return member.no;
}

void StaffRegister::Update(Dm& dm, const StaffMember& member)
{
    Dm::Transaction t(dm);
    if (!Load(dm, member.no))
        throw AppError(u"수정할 담당자가 없습니다. 목록을 다시 확인하십시오."_s);
    using M = StaffMember;
    // A changed code in member is ignored: writing it would cut the member off from the attendance
    // rows stored under the old one. Status is skipped so that a form opened before a clock-in
    // cannot undo it.
    RowStore<StaffMember>::UpdateAllBut(dm, member.no, member, {&M::code, &M::status});
    dm.NotifyTableChanged(kTable);
    t.Commit();
}

void StaffRegister::Remove(Dm& dm, qint64 no)
{
    Dm::Transaction t(dm);
    const std::optional<StaffMember> member = Load(dm, no);
    // A member already gone is no error: nothing is deleted and no change is announced.
    if (!member)
        return;
    const TableDef& attendance = Schema::Require(kAttendance);
    // The attendance rows are found by code, so the member has to be loaded before its own row is
    // deleted.
    dm.Run(SqlBuilder::Delete(attendance, SqlBuilder::Equals(attendance, u"Code"_s)), {member->code});
    const TableDef& staff = Schema::Require(kTable);
    dm.Run(SqlBuilder::Delete(staff, SqlBuilder::Equals(staff, u"No"_s)), {no});
    dm.NotifyTableChanged(kAttendance);
    dm.NotifyTableChanged(kTable);
    t.Commit();
}

RowSource StaffRegister::Rows()
{
    static const RowOrder byCode{"code", {{"code"}}};
    return RowSource(kTable).OrderBy(byCode);
}

}  // namespace velmira
