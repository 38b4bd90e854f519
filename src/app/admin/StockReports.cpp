// velmira-admin report stock-period, stock-by-supplier and barcode-labels:
// the supplier ledger reports and the barcode label sheet.

#include "app/admin/AdminReport.h"

#include "core/common/Clock.h"
#include "core/inventory/BarcodeLabelQueue.h"
#include "core/inventory/BarcodeLabelSheet.h"
#include "core/inventory/StockReportPeriod.h"
#include "core/inventory/StockReports.h"

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// Omitted days default as the report choice opens: this month.
PreparedReport BuildStockPeriod(Dm& dm, const ReportOptions& options)
{
    const StockReportPeriod month = StockReportPeriod::MonthOf(Clock::Today());
    return StockReports::Period(dm, options.from.value_or(month.from), options.to.value_or(month.to));
}

PreparedReport BuildStockBySupplier(Dm& dm, const ReportOptions&)
{
    return StockReports::BySupplier(dm);
}

// The labels of the stock-in working list as it stands, after the given
// number of blank labels (the label queue is refilled, as the print does).
PreparedReport BuildBarcodeLabels(Dm& dm, const ReportOptions& options)
{
    BarcodeLabelQueue::Refill(dm, options.blank.value_or(0));
    return BarcodeLabelSheet::Build(dm);
}

const AdminReportRegistrar stockPeriod(u"stock-period"_s, ReportOptions::From | ReportOptions::To,
                                       u"기간 거래내역 (거래일 기간, 기본은 이번 달)"_s, &BuildStockPeriod);
const AdminReportRegistrar stockBySupplier(u"stock-by-supplier"_s, 0, u"거래처별 거래 내역 (전체 기간)"_s,
                                           &BuildStockBySupplier);
const AdminReportRegistrar barcodeLabels(u"barcode-labels"_s, ReportOptions::Blank,
                                         u"입고 목록의 바코드 라벨 (--blank: 앞의 빈 라벨 수, 0~64)"_s,
                                         &BuildBarcodeLabels);

}  // namespace
