// velmira-admin report reservations: the reservation list of a period.

#include "app/admin/AdminReport.h"

#include "core/common/Clock.h"
#include "core/reservations/TFrmRepYeyak.h"

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// Omitted days default as the list opens from the workspace: today.
PreparedReport BuildReservations(Dm& dm, const ReportOptions& options)
{
    const QDate today = Clock::Today();
    return TFrmRepYeyak::Build(dm, options.from.value_or(today), options.to.value_or(today));
}

const AdminReportRegistrar reservations(u"reservations"_s, ReportOptions::From | ReportOptions::To,
                                        u"예약자 명단 (예약일 기간, 기본은 오늘)"_s, &BuildReservations);

}  // namespace
