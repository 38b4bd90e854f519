#pragma once

#include "core/db/RowSource.h"
#include "core/staff/StaffMember.h"

#include <optional>

namespace velmira {

class Dm;

// The staff register (Damdang). A member's attendance rows belong to the
// member: removing the member removes them in the same transaction.
class StaffRegister {
public:
    // A member not yet added: the next code (largest + 1), not clocked in.
    static StaffMember NewMember(Dm& dm);
    static std::optional<StaffMember> Load(Dm& dm, qint64 no);
    static std::optional<StaffMember> LoadByCode(Dm& dm, int code);
    static int Count(Dm& dm);

    // Appends the member. The code is read again just before the row is
    // written, so two additions never share one; it is put back into
    // member, with the new row's No, which is returned. Status starts false.
    static qint64 Add(Dm& dm, StaffMember& member);
    // Writes the register's fields; Status and Photo are left as they are
    // (they belong to the attendance screen). Throws AppError when the row
    // is gone.
    static void Update(Dm& dm, const StaffMember& member);
    // Deletes the member's attendance rows and then the member, in one
    // transaction. Visits, sales and packages naming the member stay.
    static void Remove(Dm& dm, qint64 no);

    // The register's grid: every captioned field, by code.
    static RowSource Rows();
};

}  // namespace velmira
