// velmira-admin report cashbook | account-totals | account-ledger: the cash
// book's three reports for a period.

#include "app/admin/AdminReport.h"

#include "core/cashbook/CashBookReports.h"
#include "core/common/Clock.h"

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// Omitted days default as the cash book opens: today.
AdminReportBuilder Builder(CashBookReports::Kind kind)
{
    // The lambda captures kind by value because it runs long after Builder has returned. Today is
    // read once per report, so both defaults name the same day even around midnight. Each end
    // defaults by itself: --from 2024-03-01 alone gives a period from that day to today.
    return [kind](Dm& dm, const ReportOptions& options) {
        const QDate today = Clock::Today();
        return CashBookReports::Build(dm, kind, options.from.value_or(today).toString(u"yyyy-MM-dd"_s),
                                      options.to.value_or(today).toString(u"yyyy-MM-dd"_s));
    };
}

constexpr unsigned kPeriod = ReportOptions::From | ReportOptions::To;

// Builder runs while the program's statics are set up, but the clock is read only when the report
// is built.
const AdminReportRegistrar cashbook(u"cashbook"_s, kPeriod, u"현금출납부 (기간, 기본은 오늘)"_s,
                                    Builder(CashBookReports::Kind::CashBook));
const AdminReportRegistrar accountTotals(u"account-totals"_s, kPeriod, u"계정별 합계 (기간, 기본은 오늘)"_s,
                                         Builder(CashBookReports::Kind::AccountTotals));
const AdminReportRegistrar accountLedger(u"account-ledger"_s, kPeriod, u"계정별 원장 (기간, 기본은 오늘)"_s,
                                         Builder(CashBookReports::Kind::AccountLedger));

}  // namespace
