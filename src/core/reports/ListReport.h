#pragma once

#include "core/reports/ListColumn.h"
#include "core/reports/PreparedReport.h"

#include <vector>

namespace velmira {

class ReportFonts;

// The print of a grid: the title and "출력일 : " with today's date above,
// the column heads on every page, one row per record wrapped to its text,
// and "Page. " with the page number at the foot. Each column is as wide as
// its widest text (head or any row); when they are wider together than the
// page, all are narrowed in proportion and their texts wrap.
class ListReport {
public:
    // Reads every row once (the widths need them all) and keeps them as
    // formatted texts.
    static PreparedReport Build(const QString& title, const std::vector<ListColumn>& columns, ReportRows& rows,
                                const ReportPageSetup& page = {});
    static PreparedReport Build(const QString& title, const std::vector<ListColumn>& columns, ReportRows& rows,
                                const ReportPageSetup& page, const ReportFonts& fonts);
};

}  // namespace velmira
