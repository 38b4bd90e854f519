/*
 * Builds the stock report by supplier and hands it to the preview; an AppError while building is
 * shown as a message and makes Preview() return false.
 */
#include "ui/inventory/TFrmRepCompanyIO.h"

#include "core/common/AppError.h"
#include "core/inventory/StockReports.h"
#include "ui/common/Prompter.h"
#include "ui/reports/ReportPreview.h"

namespace velmira {

bool TFrmRepCompanyIO::Preview()
{
    PreparedReport report;
    try {
        report = StockReports::BySupplier(m_dm);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), m_parent);
        return false;
    }
    return ReportPreview::Current().Show(std::move(report), m_parent);
}

}  // namespace velmira
