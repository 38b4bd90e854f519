/*
 * Lays out a prepared report and hands it to the installed preview, or to a QtReportPreview
 * created on first use. The installed one is a single raw pointer shared by the whole program, so
 * it must outlive its installation.
 */
#include "ui/reports/ReportPreview.h"

#include "core/common/AppError.h"
#include "core/reports/ReportLayout.h"
#include "ui/common/Prompter.h"
#include "ui/reports/QtReportPreview.h"

#include <QCursor>
#include <QGuiApplication>

#include <utility>

namespace velmira {

namespace {

// Returns a reference so that Install can swap the pointer in place.
ReportPreview*& Installed()
{
    static ReportPreview* installed = nullptr;
    return installed;
}

// The wait cursor for as long as a long report lays out.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

ReportPreview::~ReportPreview() = default;

ReportPreview& ReportPreview::Current()
{
    if (ReportPreview* p = Installed())
        return *p;
    static QtReportPreview preview;
    return preview;
}

ReportPreview* ReportPreview::Install(ReportPreview* p)
{
    return std::exchange(Installed(), p);
}

bool ReportPreview::Show(PreparedReport report, QWidget* parent)
{
    LaidOutReport laid;
    try {
        // Ends with the try block, so the normal cursor is back before the error prompt or the
        // preview appears.
        BusyCursor busy;
        laid = ReportLayout::Run(report.definition, *report.rows);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), parent);
        return false;
    }
    Present(laid, parent);
    return true;
}

}  // namespace velmira
