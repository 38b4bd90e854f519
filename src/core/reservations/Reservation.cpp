/*
 * Ties the columns of the Yeyak table to the members of Reservation, so that the row code can read
 * and write bookings without naming columns itself.
 */
#include "core/reservations/Reservation.h"

namespace velmira {

const RowBinding<Reservation>& Reservation::Binding()
{
    // Built once, on the first call, and shared from then on, so the returned reference stays
    // valid for the callers that keep it. A new column needs both a member and an entry here; a
    // member without an entry is not carried to or from the table.
    static const RowBinding<Reservation> binding("Yeyak", {
                                                              {"No", &Reservation::no},
                                                              {"Name", &Reservation::name},
                                                              {"Tel", &Reservation::tel},
                                                              {"Handphone", &Reservation::handphone},
                                                              {"GDate", &Reservation::gDate},
                                                              {"ClinicName", &Reservation::clinicName},
                                                              {"Damdang", &Reservation::damdang},
                                                              {"YDate", &Reservation::yDate},
                                                              {"YTime", &Reservation::yTime},
                                                              {"YWeek", &Reservation::yWeek},
                                                              {"Bigo", &Reservation::bigo},
                                                          });
    return binding;
}

}  // namespace velmira
