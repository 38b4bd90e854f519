#include "ui/common/GridColumns.h"

#include "ui/common/GridCellDelegate.h"

#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace velmira {

namespace {

QString DisplayText(const QModelIndex& index)
{
    return index.data(Qt::DisplayRole).toString();
}

// The width of a cell's text as the sum of its characters' advances, each
// measured once: a grid's texts use a small alphabet, and laying out every
// cell's text (Hangul goes through the shaper) cost more than the rest of
// opening the workspace. The advances are summed unrounded, as the layout
// sums them, and the total rounded up: whole-pixel advances made a date or
// a name a pixel or two wider or narrower than it is drawn, and the column
// cut it with "…". Kerning only narrows a text, so the column is never too
// narrow for what it measured.
class TextWidths {
public:
    explicit TextWidths(const QFont& font) : m_metrics(font) {}

    int Of(const QString& text)
    {
        qreal width = 0;
        for (const QChar ch : text) {
            if (ch.isSurrogate())
                return int(std::ceil(m_metrics.horizontalAdvance(text)));
            auto it = m_advance.constFind(ch.unicode());
            if (it == m_advance.cend())
                it = m_advance.insert(ch.unicode(), m_metrics.horizontalAdvance(ch));
            width += *it;
        }
        return int(std::ceil(width));
    }

private:
    const QFontMetricsF m_metrics;
    QHash<char16_t, qreal> m_advance;
};

}  // namespace

void GridColumns::Fit(QTableView* view)
{
    Fit(view, view->model());
}

void GridColumns::Fit(QTableView* view, const QAbstractItemModel* model)
{
    if (!model || !view->model())
        return;
    QHeaderView* header = view->horizontalHeader();
    TextWidths widths(view->font());
    TextWidths captionWidths(header->font());
    const int rows = std::min(model->rowCount(), MeasuredRows);
    // The full size hint lays a caption out with the style (margins, the
    // sort indicator's room) and costs a text layout; it is asked once, for
    // the first column shown, and every other caption adds only its text's
    // advance to the room found beside the text. Cells hold text only: the
    // style draws it inset by the focus frame's margin on each side, in a
    // cell a grid line narrower than its column.
    const int minimum = header->minimumSectionSize();
    int captionExtra = -1;
    const int cellExtra = 2 * GridCellDelegate::TextMargin(view) + (view->showGrid() ? 1 : 0);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (view->isColumnHidden(c))
            continue;
        const QString caption = model->headerData(c, Qt::Horizontal).toString();
        // The header rounds each caption's width on its own, a pixel up or
        // down from the sum of advances: the pixel more keeps every caption
        // whole.
        if (captionExtra < 0)
            captionExtra = std::max(0, header->sectionSizeHint(c) - captionWidths.Of(caption)) + 1;
        int width = std::max(minimum, captionWidths.Of(caption) + captionExtra);
        for (int r = 0; r < rows && width < MaxWidth; ++r)
            width = std::max(width, widths.Of(DisplayText(model->index(r, c))) + cellExtra);
        view->setColumnWidth(c, std::min(width, MaxWidth));
    }
}

}  // namespace velmira
