/*
 * Ties the fields of StaffMember to the columns of the Damdang table, so that loading, inserting
 * and updating a member all work from one list.
 */
#include "core/staff/StaffMember.h"

namespace velmira {

const RowBinding<StaffMember>& StaffMember::Binding()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    // Status is in the list, so an update that must not touch it has to exclude it by name.
    static const RowBinding<StaffMember> binding("Damdang", {
                                                                {"No", &StaffMember::no},
                                                                {"code", &StaffMember::code},
                                                                {"Name", &StaffMember::name},
                                                                {"InDate", &StaffMember::inDate},
                                                                {"OutDate", &StaffMember::outDate},
                                                                {"Tel", &StaffMember::tel},
                                                                {"HandPhone", &StaffMember::handPhone},
                                                                {"Juso1", &StaffMember::juso1},
                                                                {"Juso2", &StaffMember::juso2},
                                                                {"Status", &StaffMember::status},
                                                            });
    return binding;
}

}  // namespace velmira
