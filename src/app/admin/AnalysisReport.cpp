// velmira-admin report analysis / labels: the analysis screen's print of a
// data set, and the address labels of its customers who take mail.

#include "app/admin/AdminReport.h"

#include "core/analysis/AnalysisDataSet.h"
#include "core/analysis/AnalysisPrint.h"
#include "core/analysis/AnalysisRecipients.h"
#include "core/analysis/AnalysisRows.h"
#include "core/analysis/LabelSheet.h"
#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/messaging/RecipientList.h"

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// The data set named by --set (number or item text), over --from/--to;
// omitted dates are this month's first and last day, as the screen opens.
AnalysisRequest RequestOf(const ReportOptions& options, int defaultItem)
{
    AnalysisRequest r;
    r.item = options.set ? AnalysisDataSets::Find(*options.set) : defaultItem;
    if (r.item < 0)
        throw AppError(u"분석 항목을 찾을 수 없습니다: %1"_s.arg(options.set.value_or(QString())));
    const QDate today = Clock::Today();
    const QDate first(today.year(), today.month(), 1);
    r.startDate = options.from.value_or(first).toString(u"yyyy-MM-dd"_s);
    r.endDate = options.to.value_or(first.addMonths(1).addDays(-1)).toString(u"yyyy-MM-dd"_s);
    r.staff = options.staff.value_or(QString());
    return r;
}

PreparedReport BuildAnalysis(Dm& dm, const ReportOptions& options)
{
    const AnalysisRows rows(dm, RequestOf(options, 0));
    return AnalysisPrint::Build(rows, {});
}

PreparedReport BuildLabels(Dm& dm, const ReportOptions& options)
{
    const RecipientList list = AnalysisRecipients::Build(dm, RequestOf(options, 0));
    if (list.IsEmpty())
        throw AppError(u"정보가 없습니다."_s);
    return LabelSheet::Build(list, options.blank.value_or(0));
}

const AdminReportRegistrar analysis(u"analysis"_s,
                                    ReportOptions::Set | ReportOptions::From | ReportOptions::To | ReportOptions::Staff,
                                    u"분석 자료의 인쇄 (--set 항목 번호나 이름, 기본 0; 기간은 기본 이번 달; "
                                    "담당자 인센티브는 --staff)"_s,
                                    &BuildAnalysis);

const AdminReportRegistrar labels(u"labels"_s,
                                  ReportOptions::Set | ReportOptions::From | ReportOptions::To | ReportOptions::Blank,
                                  u"분석 자료 고객의 우편 라벨 (발송함 고객, --blank 공란 수)"_s, &BuildLabels);

}  // namespace
