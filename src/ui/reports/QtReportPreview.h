#pragma once

#include "ui/reports/ReportPreview.h"

namespace velmira {

// The print preview: QPrintPreviewDialog captioned "미리보기" with print,
// page setup and zoom, and "PDF 저장" to save the report as a PDF (the file
// chosen through Prompter). A printer or a file that fails is reported
// through Prompter with its cause.
class QtReportPreview : public ReportPreview {
protected:
    void Present(const LaidOutReport& report, QWidget* parent) override;
};

}  // namespace velmira
