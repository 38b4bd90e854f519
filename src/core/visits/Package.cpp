/*
 * Pairs the columns of the Registry table with the members of Package. Selling, correcting and
 * retiring packages all go through this binding, both to move whole rows and to get the table
 * definition for their SQL.
 */
#include "core/visits/Package.h"

namespace velmira {

const RowBinding<Package>& Package::Binding()
{
    // Built on the first call and kept until the program ends. The table name differs from the
    // type name, so SQL and change notices must use Registry. Column names are strings the
    // compiler cannot check; note that Damdangpay has a small p here, while the Clinic binding
    // spells it DamdangPay.
    static const RowBinding<Package> binding("Registry", {
                                                             {"No", &Package::no},
                                                             {"Gono", &Package::gono},
                                                             {"GDate", &Package::gDate},
                                                             {"GTime", &Package::gTime},
                                                             {"GWeek", &Package::gWeek},
                                                             {"GMonth", &Package::gMonth},
                                                             {"Code", &Package::code},
                                                             {"ClinicName", &Package::clinicName},
                                                             {"OutCnt", &Package::outCnt},
                                                             {"JanCnt", &Package::janCnt},
                                                             {"Damdang", &Package::damdang},
                                                             {"Damdangpay", &Package::damdangPay},
                                                             {"OutPay", &Package::outPay},
                                                             {"InPay", &Package::inPay},
                                                             {"MiPay", &Package::miPay},
                                                             {"PayGubun", &Package::payGubun},
                                                         });
    return binding;
}

}  // namespace velmira
