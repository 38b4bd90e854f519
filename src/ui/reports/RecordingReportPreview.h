#pragma once

#include "ui/reports/ReportPreview.h"

#include <vector>

namespace velmira {

// A ReportPreview for tests: installs itself while it lives and keeps every
// laid-out report it was given instead of showing it.
class RecordingReportPreview : public ReportPreview {
public:
    RecordingReportPreview();
    ~RecordingReportPreview() override;
    RecordingReportPreview(const RecordingReportPreview&) = delete;
    RecordingReportPreview& operator=(const RecordingReportPreview&) = delete;

    const std::vector<LaidOutReport>& Shown() const { return m_shown; }
    // The last report shown; fails (throws std::out_of_range) when none was.
    const LaidOutReport& Last() const { return m_shown.at(m_shown.size() - 1); }

protected:
    void Present(const LaidOutReport& report, QWidget* parent) override;

private:
    ReportPreview* m_previous = nullptr;
    std::vector<LaidOutReport> m_shown;
};

}  // namespace velmira
