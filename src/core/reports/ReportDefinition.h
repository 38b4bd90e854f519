#pragma once

#include "core/reports/ReportItem.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <vector>

namespace velmira {

// A horizontal strip of items; its height in mm grows when a wrapped item
// needs more.
struct ReportBand {
    double heightMm = 0;
    std::vector<ReportItem> items;

    bool IsEmpty() const { return heightMm <= 0 && items.empty(); }
};

// One group level: a new group starts when the value of keyField changes
// from one row to the next. Its header prints before the group's first row,
// its footer after its last row.
struct ReportGroup {
    QString keyField;
    ReportBand header;
    ReportBand footer;
};

struct ReportPageSetup {
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10};  // left, top, right, bottom
};

// A report described in code. Bands print in this order: on every page the
// page header, on the first page the title, on every page the column heads;
// then for each row the headers of the groups that start, the detail and
// the footers of the groups that end; the summary after the last row; the
// page footer at the foot of every page.
//
// Label sheets: labelColumnsMm gives the left of each label column (from the
// left margin); the detail band is one label, its height the row pitch, and
// labels fill a row from left to right, then the next row.
struct ReportDefinition {
    QString title;  // the PDF document's title and the preview's
    ReportPageSetup page;
    ReportBand pageHeader;
    ReportBand titleBand;
    ReportBand columnHeader;
    std::vector<ReportGroup> groups;  // outermost first
    ReportBand detail;
    ReportBand summary;
    ReportBand pageFooter;
    std::vector<double> labelColumnsMm;
};

}  // namespace velmira
