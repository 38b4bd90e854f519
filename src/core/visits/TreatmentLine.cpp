/*
 * Maps TreatmentLine to the ClinicTemp table, which holds the lines until the visit is settled or
 * discarded; VisitLineStore takes both the table and the column list from this mapping.
 */
#include "core/visits/TreatmentLine.h"

namespace velmira {

const RowBinding<TreatmentLine>& TreatmentLine::Binding()
{
    // Each pair joins a column name to a member pointer, so the compiler checks the member but not
    // the spelling of the column. RegistryNo must stay in the list: without it a reloaded line
    // would hold 0 and its package use could not be given back.
    static const RowBinding<TreatmentLine> binding("ClinicTemp", {
                                                                     {"No", &TreatmentLine::no},
                                                                     {"Gono", &TreatmentLine::gono},
                                                                     {"Gjong", &TreatmentLine::gjong},
                                                                     {"Code", &TreatmentLine::code},
                                                                     {"ClinicName", &TreatmentLine::clinicName},
                                                                     {"OutPay", &TreatmentLine::outPay},
                                                                     {"Damdang", &TreatmentLine::damdang},
                                                                     {"DamdangPay", &TreatmentLine::damdangPay},
                                                                     {"Bigo", &TreatmentLine::bigo},
                                                                     {"RegistryNo", &TreatmentLine::registryNo},
                                                                 });
    return binding;
}

}  // namespace velmira
