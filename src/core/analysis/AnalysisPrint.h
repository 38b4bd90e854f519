#pragma once

#include "core/analysis/AnalysisRows.h"
#include "core/reports/PreparedReport.h"

#include <QString>
#include <QStringList>

namespace velmira {

// The print of the analysis grid: the title, "출력일 : " with today's date,
// the given columns (grid order) fitted to the page width, "Page. " with the
// page number at the foot.
class AnalysisPrint {
public:
    // The title of a data set's print: the item text; item text + "[" +
    // start + "~" + end + "]" for period data sets; for the incentive list
    // staff + "의 인센티브 합계 [" + start + "~" + end + "]".
    static QString Title(const AnalysisRequest& request);

    // Reads the rows (with progress; a cancel throws AppError "취소되었습니다.").
    static PreparedReport Build(const AnalysisRows& rows, const QStringList& fields,
                                const AnalysisProgress& progress = {});
};

}  // namespace velmira
