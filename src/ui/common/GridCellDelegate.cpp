#include "ui/common/GridCellDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

namespace velmira {

namespace {

bool OnOneLine(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r' || u == QChar::LineSeparator || u == QChar::ParagraphSeparator ||
            u == QChar::Tabulation)
            return false;
    }
    return true;
}

}  // namespace

int GridCellDelegate::TextMargin(const QWidget* widget)
{
    const QStyle* style = widget ? widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (PaintPlain(painter, opt)) {
        ++m_counts.fast;
        return;
    }
    ++m_counts.stock;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

// What the style's item painting does for such a cell: the panel (the
// background, the selection), then the text in the palette's colour, inset
// by the focus frame's margin and aligned in the cell. False, with nothing
// painted, when the cell needs more than that.
bool GridCellDelegate::PaintPlain(QPainter* painter, const QStyleOptionViewItem& opt) const
{
    // Word wrap (a table's default) changes nothing for a text that fits
    // on its line; one that does not fit goes the stock way below.
    constexpr auto kExtras = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    if (opt.features & kExtras)
        return false;
    if (opt.state & (QStyle::State_HasFocus | QStyle::State_Editing))
        return false;
    if (!OnOneLine(opt.text))
        return false;

    const QWidget* widget = opt.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const int margin = TextMargin(widget);
    const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);

    QTextLayout layout;
    QTextLine line;
    if (!opt.text.isEmpty()) {
        QTextOption textOption;
        textOption.setWrapMode(QTextOption::ManualWrap);
        textOption.setTextDirection(opt.direction);
        textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
        layout.setText(opt.text);
        layout.setFont(opt.font);
        layout.setTextOption(textOption);
        layout.beginLayout();
        line = layout.createLine();
        line.setLineWidth(textRect.width());
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        // A text that does not fit is cut with "…" by the stock painting.
        if (line.naturalTextWidth() > textRect.width())
            return false;
    }

    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    if (opt.text.isEmpty())
        return true;

    QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    // A line taller than the row (Hangul from a fallback font) is centred
    // and cut at the cell's edges, as the style does.
    const QSize lineSize = layout.boundingRect().size().toSize();
    const bool taller = lineSize.height() > textRect.height();
    if (taller) {
        painter->save();
        painter->setClipRect(opt.rect, Qt::IntersectClip);
    }
    const QPen pen = painter->pen();
    painter->setPen(
        opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    // Placed as the style places it: the line's bounding box aligned in the cell.
    const QRect placed =
        QStyle::alignedRect(Qt::LeftToRight, opt.displayAlignment & Qt::AlignVertical_Mask, lineSize, textRect);
    layout.draw(painter, QPointF(textRect.x(), placed.top()));
    painter->setPen(pen);
    if (taller)
        painter->restore();
    return true;
}

}  // namespace velmira
