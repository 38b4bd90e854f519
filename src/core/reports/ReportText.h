#pragma once

#include "core/reports/LaidOutReport.h"
#include "core/reports/ReportItem.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace velmira {

class ReportFonts;

// The texts of printed items: values formatted by their display format and
// placed in their box by alignment and fit.
class ReportText {
public:
    explicit ReportText(const ReportFonts& fonts) : m_fonts(fonts) {}

    // A value by a number format (",0;-,0", "###,###", ...) or a date format
    // ("yyyy-mm-dd", "MMDD"; the value a date or a "YYYY-MM-DD" text); text
    // that is no number or no date prints as it stands, an empty value as
    // nothing.
    static QString Format(const QVariant& value, const QString& format);
    // The item's text with "%1" replaced by the value; the value alone when
    // the item has no text.
    static QString Fill(const QString& itemText, const QString& value);
    // A value as a number for sums: 0 when it is none.
    static double Number(const QVariant& value);

    // Adds the lines of text in box (mm) to out, by the item's style,
    // alignment and fit. Returns the bottom of the last line (mm), which is
    // how far a wrapped item stretches its band.
    double Place(const ReportItem& item, const QRectF& box, const QString& text, std::vector<PlacedItem>& out);

private:
    void AddLine(const ReportItem& item, const QRectF& box, const QString& line, double width, double baseline,
                 bool bold, double pointSize, std::vector<PlacedItem>& out) const;

    const ReportFonts& m_fonts;
    std::vector<double> m_advances;
};

}  // namespace velmira
