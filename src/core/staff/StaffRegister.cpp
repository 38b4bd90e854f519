#include "core/staff/StaffRegister.h"

#include "core/common/AppError.h"

namespace velmira {

StaffMember StaffRegister::NewMember(Dm&)
{
    return {};
}
std::optional<StaffMember> StaffRegister::Load(Dm&, qint64)
{
    return std::nullopt;
}
std::optional<StaffMember> StaffRegister::LoadByCode(Dm&, int)
{
    return std::nullopt;
}
int StaffRegister::Count(Dm&)
{
    return 0;
}
qint64 StaffRegister::Add(Dm&, StaffMember&)
{
    return 0;
}
void StaffRegister::Update(Dm&, const StaffMember&) {}
void StaffRegister::Remove(Dm&, qint64) {}
RowSource StaffRegister::Rows()
{
    return RowSource(QStringLiteral("Damdang"));
}

}  // namespace velmira
