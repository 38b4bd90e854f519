#pragma once

#include "core/reports/ReportDefinition.h"
#include "core/reports/ReportRows.h"

#include <memory>

namespace velmira {

// A report ready to lay out: its definition and the rows it prints. A
// subsystem's report function returns one; the preview and the PDF writer
// take it as it is.
struct PreparedReport {
    ReportDefinition definition;
    std::unique_ptr<ReportRows> rows;
};

}  // namespace velmira
