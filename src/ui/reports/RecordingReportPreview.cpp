/*
 * Copies each presented report; nested instances must end in reverse order, as each destructor
 * reinstalls its predecessor.
 */
#include "ui/reports/RecordingReportPreview.h"

namespace velmira {

RecordingReportPreview::RecordingReportPreview() : m_previous(Install(this)) {}

RecordingReportPreview::~RecordingReportPreview()
{
    Install(m_previous);
}

void RecordingReportPreview::Present(const LaidOutReport& report, QWidget*)
{
    m_shown.push_back(report);
}

}  // namespace velmira
