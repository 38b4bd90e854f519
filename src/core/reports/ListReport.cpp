/*
 * Turns a list of columns and a row source into a report definition with its own rows. The build
 * first resolves the fields, then formats and measures every cell, fits the column widths to the
 * paper, and last places the bands from those widths. The source is read to its end on the way, so
 * the result prints from the stored texts and not from the source.
 */
#include "core/reports/ListReport.h"

#include "core/common/AppError.h"
#include "core/reports/ReportFonts.h"
#include "core/reports/ReportListRows.h"
#include "core/reports/ReportRow.h"
#include "core/reports/ReportText.h"

#include <QPageSize>

#include <algorithm>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

constexpr double CellPadding = 1.0;  // mm on each side of a cell's text
constexpr double RulePen = 0.15;

}  // namespace

PreparedReport ListReport::Build(const QString& title, const std::vector<ListColumn>& columns, ReportRows& rows,
                                 const ReportPageSetup& page)
{
    return Build(title, columns, rows, page, ReportFonts::Default());
}

PreparedReport ListReport::Build(const QString& title, const std::vector<ListColumn>& columns, ReportRows& rows,
                                 const ReportPageSetup& page, const ReportFonts& fonts)
{
    const ReportFields fields(rows.Fields());
    std::vector<int> source;
    QStringList names;
    // Columns are named by position, c0, c1 and so on, so two columns showing the same field with
    // different formats stay apart. An unknown field throws here, before any row is read.
    for (size_t c = 0; c < columns.size(); ++c) {
        const int index = fields.IndexOf(columns[c].field);
        if (index < 0)
            throw AppError(u"목록 출력의 필드가 자료에 없습니다: %1"_s.arg(columns[c].field));
        source.push_back(index);
        names << u"c%1"_s.arg(c);
    }

    const bool cellBold = ReportFonts::IsBold(ReportStyle::Normal);
    const double cellSize = ReportFonts::PointSize(ReportStyle::Normal);
    const double headSize = ReportFonts::PointSize(ReportStyle::Bold);
    std::vector<double> widths(columns.size(), 0);
    // Widths start from the captions, so a column with short or no data still has room for its
    // head.
    for (size_t c = 0; c < columns.size(); ++c)
        widths[c] = fonts.WidthMm(columns[c].caption, true, headSize);

    std::vector<QVariantList> texts;
    QVariantList row;
    while (rows.Next(row)) {
        QVariantList cells;
        cells.reserve(qsizetype(columns.size()));
        for (size_t c = 0; c < columns.size(); ++c) {
            const QString text = ReportText::Format(row.value(source[c]), columns[c].format);
            widths[c] = std::max(widths[c], fonts.WidthMm(text, cellBold, cellSize));
            cells.append(text);
        }
        texts.push_back(std::move(cells));
    }

    QSizeF paper = QPageSize(page.size).size(QPageSize::Millimeter);
    // QPageSize gives the portrait size, so width and height are swapped for landscape before the
    // margins come off.
    if (page.orientation == QPageLayout::Landscape)
        paper.transpose();
    const double available = paper.width() - page.marginsMm.left() - page.marginsMm.right();
    double total = 0;
    // Padding is added before the comparison with the page. On A4 portrait with 10 mm margins 190
    // mm are available: texts of 98 and 278 mm become columns of 100 and 280, total 380, and are
    // halved to 50 and 140.
    for (double& w : widths) {
        w += 2 * CellPadding;
        total += w;
    }
    if (total > available) {
        for (double& w : widths)
            w *= available / total;
        total = available;
    }

    PreparedReport out;
    ReportDefinition& def = out.definition;
    def.title = title;
    def.page = page;

    def.titleBand.heightMm = 17;
    // The title spans the available width, not the table's, so it is centred on the page even
    // above a narrow table.
    def.titleBand.items.push_back(ReportItem::Text(Mm(0, 0, available, 9), title)
                                      .Styled(ReportStyle::Title)
                                      .Aligned(ReportAlign::Center)
                                      .Fitted(ReportFit::Wrap));
    def.titleBand.items.push_back(ReportItem::PrintDate(Mm(0, 10, available, 5), u"출력일 : %1"_s));

    const double cellLine = fonts.LineHeightMm(cellBold, cellSize);
    const double headLine = fonts.LineHeightMm(true, headSize);
    def.columnHeader.heightMm = headLine + 2 * CellPadding;
    def.detail.heightMm = cellLine + 2 * CellPadding;
    // The frame and the column lines are stretched so that they follow the band when a wrapped
    // text makes it taller.
    def.columnHeader.items.push_back(
        ReportItem::Frame(Mm(0, 0, total, def.columnHeader.heightMm)).Stretched().Pen(RulePen));
    def.detail.items.push_back(ReportItem::Frame(Mm(0, 0, total, def.detail.heightMm)).Stretched().Pen(RulePen));
    double x = 0;
    for (size_t c = 0; c < columns.size(); ++c) {
        // No line is drawn before the first column, because the frame already draws the outer
        // edges.
        if (c > 0) {
            def.columnHeader.items.push_back(
                ReportItem::Line(Mm(x, 0, 0, def.columnHeader.heightMm)).Stretched().Pen(RulePen));
            def.detail.items.push_back(ReportItem::Line(Mm(x, 0, 0, def.detail.heightMm)).Stretched().Pen(RulePen));
        }
        // The padding comes off again at its full size even after narrowing: a column cut to 50 mm
        // leaves 48 mm for its text.
        const QRectF cell = Mm(x + CellPadding, CellPadding, widths[c] - 2 * CellPadding, cellLine);
        def.columnHeader.items.push_back(ReportItem::Text(cell, columns[c].caption)
                                             .Styled(ReportStyle::Bold)
                                             .Aligned(ReportAlign::Center)
                                             .Fitted(ReportFit::Wrap));
        // The field carries no display format, since the stored cells were already formatted when
        // they were measured.
        def.detail.items.push_back(
            ReportItem::Field(cell, names.at(qsizetype(c))).Aligned(columns[c].align).Fitted(ReportFit::Wrap));
        x += widths[c];
    }
    def.pageFooter.heightMm = 8;
    def.pageFooter.items.push_back(
        ReportItem::PageNumber(Mm(0, 3, available, 5), u"Page. %1"_s).Aligned(ReportAlign::Center));

    // The names must stay in the order in which the cells were appended, as the detail fields find
    // their texts through them.
    out.rows = std::make_unique<ReportListRows>(names, std::move(texts));
    return out;
}

}  // namespace velmira
