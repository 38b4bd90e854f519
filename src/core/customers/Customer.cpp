/*
 * Decides whether a date counts as a new visit and ties the members of Customer to the columns of
 * Gomast. CountVisitOn changes only the object in memory, so the caller still has to store
 * lastDate and incount. Binding supplies the column pairs for reading and writing such rows.
 */
#include "core/customers/Customer.h"

namespace velmira {

// With lastDate "2024-03-05", a second call for that day or a backdated "2024-03-01" returns false
// and changes nothing, while "2024-03-06" becomes the new lastDate and adds one to incount.
// Several payments on one day therefore count as one visit.
bool Customer::CountVisitOn(const QString& isoDate)
{
    // Text order equals date order only with the year first and zero-padded parts: "2024-3-5"
    // would sort after "2024-12-01". A lastDate holding EmptyDate starts with a blank, which sorts
    // below any digit, so the first visit counts. An empty isoDate is never later and never
    // counts.
    if (!(lastDate < isoDate))
        return false;
    // Store both fields together: if only incount were saved, the same day would count again after
    // a reload.
    lastDate = isoDate;
    incount += 1;
    return true;
}

// The binding is built on the first call and lives until the program ends, so callers may keep the
// reference.
const RowBinding<Customer>& Customer::Binding()
{
    // The compiler checks the member pointers but not the column names, which are plain text and
    // do not always match the member's spelling: "ybirthDay" belongs to yBirthDay. A new member
    // needs a pair here as well, or it has no column.
    static const RowBinding<Customer> binding("Gomast", {
                                                            {"No", &Customer::no},
                                                            {"Gono", &Customer::gono},
                                                            {"Name", &Customer::name},
                                                            {"NameEng", &Customer::nameEng},
                                                            {"Juno", &Customer::juno},
                                                            {"BirthDay", &Customer::birthDay},
                                                            {"bEm", &Customer::bEm},
                                                            {"ybirthDay", &Customer::yBirthDay},
                                                            {"Sex", &Customer::sex},
                                                            {"Nai", &Customer::nai},
                                                            {"Post1", &Customer::post1},
                                                            {"Juso11", &Customer::juso11},
                                                            {"Juso12", &Customer::juso12},
                                                            {"Tel1", &Customer::tel1},
                                                            {"Handphone", &Customer::handphone},
                                                            {"Post2", &Customer::post2},
                                                            {"Juso21", &Customer::juso21},
                                                            {"Juso22", &Customer::juso22},
                                                            {"Jikup", &Customer::jikup},
                                                            {"Company", &Customer::company},
                                                            {"Jikwi", &Customer::jikwi},
                                                            {"Buseo", &Customer::buseo},
                                                            {"Tel2", &Customer::tel2},
                                                            {"Fax", &Customer::fax},
                                                            {"VisitMotive", &Customer::visitMotive},
                                                            {"Chuimi", &Customer::chuimi},
                                                            {"Incount", &Customer::incount},
                                                            {"IssueCnt", &Customer::issueCnt},
                                                            {"Outpay", &Customer::outpay},
                                                            {"MiPay", &Customer::miPay},
                                                            {"BonusJanPay", &Customer::bonusJanPay},
                                                            {"FirstDate", &Customer::firstDate},
                                                            {"LastDate", &Customer::lastDate},
                                                            {"Dmyn", &Customer::dmyn},
                                                            {"Dmto", &Customer::dmto},
                                                            {"MarryDay", &Customer::marryDay},
                                                            {"mEm", &Customer::mEm},
                                                            {"yMarryday", &Customer::yMarryday},
                                                            {"Damdang", &Customer::damdang},
                                                            {"Email", &Customer::email},
                                                            {"Imgpath", &Customer::imgpath},
                                                            {"Memo", &Customer::memo},
                                                        });
    return binding;
}

}  // namespace velmira
