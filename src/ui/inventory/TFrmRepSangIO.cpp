/*
 * Builds the period's report inside the try and previews it outside, so only an AppError from
 * building it becomes a warning and a false result.
 */
#include "ui/inventory/TFrmRepSangIO.h"

#include "core/common/AppError.h"
#include "core/inventory/StockReports.h"
#include "ui/common/Prompter.h"
#include "ui/reports/ReportPreview.h"

namespace velmira {

bool TFrmRepSangIO::Preview(const QDate& from, const QDate& to)
{
    PreparedReport report;
    try {
        report = StockReports::Period(m_dm, from, to);
    } catch (const AppError& e) {
        Prompter::Current().Warning(e.message(), m_parent);
        return false;
    }
    return ReportPreview::Current().Show(std::move(report), m_parent);
}

}  // namespace velmira
