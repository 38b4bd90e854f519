#pragma once

#include "core/reports/ReportDefinition.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QPainter;

namespace velmira {

// One thing on a printed page, in mm from the paper's top left.
struct PlacedItem {
    enum class Kind { Text, Line, Frame, Drawn, Fill };
    Kind kind = Kind::Text;
    // Text: x = the left of the text, y = its baseline, width = its width.
    // Line: from the top left to the bottom right. Frame, Drawn: the box.
    // Fill: a box painted solid black (the bars of a barcode).
    QRectF mm;
    QString text;
    bool bold = false;
    double pointSize = 10;
    double penMm = 0.2;
    std::function<void(QPainter&, const QRectF& deviceRect)> draw;
};

struct ReportPage {
    std::vector<PlacedItem> items;
};

// A report laid out on pages, ready to paint on a PDF or a printer.
struct LaidOutReport {
    QString title;
    ReportPageSetup page;
    std::vector<ReportPage> pages;
    qint64 rows = 0;  // detail rows printed

    // The texts of one page from top to bottom, left to right, one per line
    // of text; for tests and for reading a recorded preview.
    QStringList PageTexts(size_t page) const;
};

}  // namespace velmira
