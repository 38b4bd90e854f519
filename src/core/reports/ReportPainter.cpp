/*
 * Draws placed items, whose boxes are in millimetres, with a QPainter at the resolution of its
 * device. PaintAll turns the pages and calls PaintPage, which hands the items of one page to a
 * PagePainter made for it. PagePainter walks them in order, so a later item covers an earlier one,
 * while Texts consumes a stretch of neighbouring texts in one step. SetUpDevice belongs before the
 * painter begins, so that the first page already has the report's paper.
 */
#include "core/reports/ReportPainter.h"

#include "core/reports/ReportFonts.h"

#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

namespace velmira {

namespace {

class PagePainter {
public:
    // The scale is device dots per millimetre: at 1200 dpi it is 1200 / 25.4 = 47.24, so 10 mm
    // become about 472 dots.
    PagePainter(QPainter& painter, const ReportFonts& fonts)
        : m_painter(painter), m_fonts(fonts), m_dpi(painter.device()->logicalDpiX()), m_scale(m_dpi / 25.4)
    {
    }

    void Paint(const std::vector<PlacedItem>& items)
    {
        // Without a brush drawRect leaves the inside of a frame open, so what lies under it stays
        // visible.
        m_painter.setBrush(Qt::NoBrush);
        for (size_t i = 0; i < items.size();) {
            const PlacedItem& item = items[i];
            switch (item.kind) {
                case PlacedItem::Kind::Text:
                    // Texts returns the index after the last text it drew, so continue skips the
                    // ++i below, which would lose an item.
                    i = Texts(items, i);
                    continue;
                case PlacedItem::Kind::Line:
                    SetPen(item.penMm);
                    m_painter.drawLine(Device(item.mm.topLeft()), Device(item.mm.bottomRight()));
                    break;
                case PlacedItem::Kind::Frame:
                    SetPen(item.penMm);
                    m_painter.drawRect(QRectF(Device(item.mm.topLeft()), Device(item.mm.bottomRight())));
                    break;
                case PlacedItem::Kind::Fill:
                    m_painter.fillRect(QRectF(Device(item.mm.topLeft()), Device(item.mm.bottomRight())), Qt::black);
                    break;
                case PlacedItem::Kind::Drawn:
                    if (item.draw) {
                        // The callback may change pen, font or transform; save and restore keep
                        // that from reaching the items after it.
                        m_painter.save();
                        item.draw(m_painter, QRectF(Device(item.mm.topLeft()), Device(item.mm.bottomRight())));
                        m_painter.restore();
                    }
                    break;
            }
            ++i;
        }
    }

private:
    QPointF Device(const QPointF& mm) const { return mm * m_scale; }

    void SetPen(double mm)
    {
        QPen pen(Qt::black, mm * m_scale);
        // QPen's default square cap would lengthen a line by half its width at each end.
        pen.setCapStyle(Qt::FlatCap);
        m_painter.setPen(pen);
    }

    // Draws the text at first and the texts after it on the same baseline
    // with the same letters as one glyph run; returns the next item.
    size_t Texts(const std::vector<PlacedItem>& items, size_t first)
    {
        const PlacedItem& head = items[first];
        m_painter.setPen(Qt::black);
        // A text with characters the font lacks is drawn alone through drawText, since glyph
        // indexes of one raw font cannot show them.
        if (!m_fonts.HasGlyphs(head.text)) {
            m_painter.setFont(m_fonts.Font(head.bold, head.pointSize));
            m_painter.drawText(Device(head.mm.topLeft()), head.text);
            return first + 1;
        }
        const QRawFont raw = m_fonts.RawFont(head.bold, head.pointSize, m_dpi);
        m_glyphs.clear();
        m_positions.clear();
        size_t i = first;
        for (; i < items.size(); ++i) {
            const PlacedItem& item = items[i];
            // The head passes these tests, so at least one item is consumed and Paint moves on.
            // Baselines are compared exactly; a text that needs the fallback ends the run and
            // becomes the head of the next call.
            if (item.kind != PlacedItem::Kind::Text || item.bold != head.bold || item.pointSize != head.pointSize ||
                item.mm.y() != head.mm.y() || (i > first && !m_fonts.HasGlyphs(item.text)))
                break;
            const QList<quint32> glyphs = raw.glyphIndexesForString(item.text);
            const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
            double x = item.mm.x() * m_scale;
            for (qsizetype g = 0; g < glyphs.size(); ++g) {
                // Blanks are left as gaps: text readers find the words by
                // them, and a blank glyph would read as part of a word.
                if (!item.text.at(g).isSpace()) {
                    m_glyphs.append(glyphs.at(g));
                    // Positions hold the absolute x and a y of 0; the baseline is added once, when
                    // the run is drawn.
                    m_positions.append(QPointF(x, 0));
                }
                x += advances.at(g).x();
            }
        }
        if (!m_glyphs.isEmpty()) {
            QGlyphRun run;
            run.setRawFont(raw);
            run.setGlyphIndexes(m_glyphs);
            run.setPositions(m_positions);
            m_painter.drawGlyphRun(QPointF(0, head.mm.y() * m_scale), run);
        }
        return i;
    }

    QPainter& m_painter;
    const ReportFonts& m_fonts;
    double m_dpi;
    double m_scale;
    QList<quint32> m_glyphs;
    QList<QPointF> m_positions;
};

}  // namespace

void ReportPainter::SetUpDevice(const LaidOutReport& report, QPagedPaintDevice& device)
{
    device.setPageLayout(QPageLayout(QPageSize(report.page.size), report.page.orientation, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter));
}

void ReportPainter::PaintAll(const LaidOutReport& report, QPagedPaintDevice& device, QPainter& painter,
                             const ReportFonts& fonts)
{
    for (size_t page = 0; page < report.pages.size(); ++page) {
        // The device already has its first page when painting begins, so a new page here for page
        // 0 would leave a blank sheet in front.
        if (page > 0)
            device.newPage();
        PaintPage(report, page, painter, fonts);
    }
}

void ReportPainter::PaintPage(const LaidOutReport& report, size_t page, QPainter& painter, const ReportFonts& fonts)
{
    if (page < report.pages.size())
        PagePainter(painter, fonts).Paint(report.pages[page].items);
}

}  // namespace velmira
