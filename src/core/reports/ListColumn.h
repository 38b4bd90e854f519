#pragma once

#include "core/reports/ReportItem.h"

#include <QString>

namespace velmira {

// One column of a list print: its head, the field it shows and the display
// format of the field.
struct ListColumn {
    QString caption{};
    QString field{};
    QString format{};
    ReportAlign align = ReportAlign::Left;
};

}  // namespace velmira
