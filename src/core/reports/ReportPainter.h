#pragma once

#include "core/reports/LaidOutReport.h"

class QPainter;
class QPagedPaintDevice;

namespace velmira {

class ReportFonts;

// Draws laid-out pages with QPainter: the same code for a PDF (QPdfWriter)
// and for a printer or its preview (QPrinter). Text goes out as glyph runs of
// NanumGothic, one per line of a band, which keeps large reports fast;
// characters the font lacks go through Qt's font fallback.
class ReportPainter {
public:
    // Sets device to the report's paper with no margins of its own (items
    // are placed from the paper's corner).
    static void SetUpDevice(const LaidOutReport& report, QPagedPaintDevice& device);
    // Paints every page on device with a painter already begun on it,
    // starting a new page of device between pages.
    static void PaintAll(const LaidOutReport& report, QPagedPaintDevice& device, QPainter& painter,
                         const ReportFonts& fonts);
    // Paints one page with the painter (its device's resolution decides the
    // scale).
    static void PaintPage(const LaidOutReport& report, size_t page, QPainter& painter, const ReportFonts& fonts);
};

}  // namespace velmira
