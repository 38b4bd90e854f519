#pragma once

#include <QStyledItemDelegate>

namespace velmira {

// Paints a read-only grid's plain text cells with one text layout each.
// The stock painting lays out a cell's text up to six times (its size for
// every part of the cell, the elision check, the drawing) — most of the
// time it takes to open a form of grids. A cell whose text fits on one
// line, without a check box, an icon or the focus frame, is painted here
// the same way at a sixth of the cost; every other cell (a text cut with
// "…", several lines, the current cell) is left to the stock painting.
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The room the style leaves on each side of a cell's text (the focus
    // frame's margin); a column fits a text with twice this beside it.
    static int TextMargin(const QWidget* widget);

    // Cells painted here and by the stock painting since the last reset
    // (for tests).
    struct Counts {
        int fast = 0;
        int stock = 0;
    };
    Counts PaintCounts() const { return m_counts; }
    void ResetPaintCounts() { m_counts = {}; }

private:
    bool PaintPlain(QPainter* painter, const QStyleOptionViewItem& option) const;

    mutable Counts m_counts;
};

}  // namespace velmira
