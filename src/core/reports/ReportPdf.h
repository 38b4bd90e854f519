#pragma once

#include "core/reports/LaidOutReport.h"

#include <QString>

namespace velmira {

class ReportFonts;

// Writes a laid-out report as a PDF with NanumGothic embedded.
class ReportPdf {
public:
    // The PDF goes to a temporary file in the same folder, which replaces
    // path only when complete. Throws AppError naming the file and the
    // cause; path is then left as it was.
    static void Write(const LaidOutReport& report, const QString& path);
    static void Write(const LaidOutReport& report, const QString& path, const ReportFonts& fonts);
};

}  // namespace velmira
