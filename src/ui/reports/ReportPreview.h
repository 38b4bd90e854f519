#pragma once

#include "core/reports/LaidOutReport.h"
#include "core/reports/PreparedReport.h"

class QWidget;

namespace velmira {

// Every report the program shows goes through the current ReportPreview.
// The program uses QtReportPreview (the print preview "미리보기"); UI tests
// install a RecordingReportPreview that keeps the laid-out report instead.
class ReportPreview {
public:
    virtual ~ReportPreview();

    // The preview in use (the print preview unless another is installed).
    static ReportPreview& Current();
    // Makes p current and returns the previous one; nullptr restores the
    // print preview. The caller keeps ownership.
    static ReportPreview* Install(ReportPreview* p);

    // Lays the report out, with a busy cursor while it does, and shows it.
    // A report that cannot be laid out (no report font, a missing field) is
    // reported through Prompter and nothing is shown; returns false then.
    bool Show(PreparedReport report, QWidget* parent = nullptr);

protected:
    virtual void Present(const LaidOutReport& report, QWidget* parent) = 0;
};

}  // namespace velmira
