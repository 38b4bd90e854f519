/*
 * Pairs the column names of the Clinic table with the ClinicRow members that hold their values, so
 * code working through the binding needs no column list of its own. The pairing is built once and
 * shared by all callers.
 */
#include "core/visits/ClinicRow.h"

namespace velmira {

const RowBinding<ClinicRow>& ClinicRow::Binding()
{
    // A function-local static is built on the first call and lives until the program ends, so the
    // returned reference can be kept. The column names are plain strings: the compiler catches a
    // renamed member here but not a misspelt column. A member added to ClinicRow without an entry
    // in this list stays outside the binding.
    static const RowBinding<ClinicRow> binding("Clinic", {
                                                             {"No", &ClinicRow::no},
                                                             {"Gono", &ClinicRow::gono},
                                                             {"GDate", &ClinicRow::gDate},
                                                             {"GTime", &ClinicRow::gTime},
                                                             {"GWeek", &ClinicRow::gWeek},
                                                             {"GMonth", &ClinicRow::gMonth},
                                                             {"Gjong", &ClinicRow::gjong},
                                                             {"Code", &ClinicRow::code},
                                                             {"ClinicName", &ClinicRow::clinicName},
                                                             {"OutPay", &ClinicRow::outPay},
                                                             {"InPay", &ClinicRow::inPay},
                                                             {"MiPay", &ClinicRow::miPay},
                                                             {"BonusPoint", &ClinicRow::bonusPoint},
                                                             {"PayGubun", &ClinicRow::payGubun},
                                                             {"Damdang", &ClinicRow::damdang},
                                                             {"DamdangPay", &ClinicRow::damdangPay},
                                                             {"Bigo", &ClinicRow::bigo},
                                                         });
    return binding;
}

}  // namespace velmira
