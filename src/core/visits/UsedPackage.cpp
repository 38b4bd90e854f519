/*
 * Maps UsedPackage to the UsedRegistry table, one pair for each member, so that a retired package
 * can be stored and read through the generic row code.
 */
#include "core/visits/UsedPackage.h"

namespace velmira {

const RowBinding<UsedPackage>& UsedPackage::Binding()
{
    // Two sets of dates sit side by side here: GDate is the day of retirement, while RDate, RTime,
    // RWeek and RMonth carry over the registration stamps, so swapping GDate and RDate would
    // compile and still mix up the two days. The pairs name both column and member, which means
    // their order need not follow the struct. Built once on the first call and shared by later
    // callers.
    static const RowBinding<UsedPackage> binding("UsedRegistry", {
                                                                     {"No", &UsedPackage::no},
                                                                     {"Gono", &UsedPackage::gono},
                                                                     {"GDate", &UsedPackage::gDate},
                                                                     {"RDate", &UsedPackage::rDate},
                                                                     {"RTime", &UsedPackage::rTime},
                                                                     {"RWeek", &UsedPackage::rWeek},
                                                                     {"RMonth", &UsedPackage::rMonth},
                                                                     {"Code", &UsedPackage::code},
                                                                     {"ClinicName", &UsedPackage::clinicName},
                                                                     {"OutCnt", &UsedPackage::outCnt},
                                                                     {"JanCnt", &UsedPackage::janCnt},
                                                                     {"Damdang", &UsedPackage::damdang},
                                                                     {"Damdangpay", &UsedPackage::damdangPay},
                                                                     {"OutPay", &UsedPackage::outPay},
                                                                     {"InPay", &UsedPackage::inPay},
                                                                     {"MiPay", &UsedPackage::miPay},
                                                                     {"PayGubun", &UsedPackage::payGubun},
                                                                 });
    return binding;
}

}  // namespace velmira
