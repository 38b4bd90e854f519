#include "ui/common/GridColumns.h"

#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace velmira {

namespace {

QString DisplayText(const QModelIndex& index)
{
    return index.data(Qt::DisplayRole).toString();
}

// The width of a cell's text as the sum of its characters' advances, each
// measured once: a grid's texts use a small alphabet, and laying out every
// cell's text (Hangul goes through the shaper) cost more than the rest of
// opening the workspace. Kerning only narrows a text, so the column is never
// too narrow for what it measured.
class TextWidths {
public:
    explicit TextWidths(const QFontMetrics& metrics) : m_metrics(metrics) {}

    int Of(const QString& text)
    {
        int width = 0;
        for (const QChar ch : text) {
            if (ch.isSurrogate())
                return m_metrics.horizontalAdvance(text);
            auto it = m_advance.constFind(ch.unicode());
            if (it == m_advance.cend())
                it = m_advance.insert(ch.unicode(), m_metrics.horizontalAdvance(ch));
            width += *it;
        }
        return width;
    }

private:
    const QFontMetrics& m_metrics;
    QHash<char16_t, int> m_advance;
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
    const QFontMetrics metrics(view->font());
    const QFontMetrics captionMetrics(header->font());
    TextWidths widths(metrics);
    TextWidths captionWidths(captionMetrics);
    const int rows = std::min(model->rowCount(), MeasuredRows);
    // The full size hints lay a text out with the style (margins, the sort
    // indicator's room) and cost a text layout each; they are asked once,
    // for the first column shown, and every other caption and cell adds
    // only its text's advance to the room they found beside the text.
    // Cells hold text only, so that room is the same in every column.
    const int minimum = header->minimumSectionSize();
    int captionExtra = -1;
    int cellExtra = -1;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (view->isColumnHidden(c))
            continue;
        const QString caption = model->headerData(c, Qt::Horizontal).toString();
        if (captionExtra < 0)
            captionExtra = std::max(0, header->sectionSizeHint(c) - captionWidths.Of(caption));
        int width = std::max(minimum, captionWidths.Of(caption) + captionExtra);
        if (rows > 0 && cellExtra < 0) {
            // Measured on a cell of the view's own model, which the view can
            // lay out; the room beside the text does not depend on the row.
            const QModelIndex first = view->model()->index(0, c);
            if (first.isValid())
                cellExtra = std::max(0, view->sizeHintForIndex(first).width() - widths.Of(DisplayText(first)));
        }
        for (int r = 0; r < rows && width < MaxWidth; ++r)
            width = std::max(width, widths.Of(DisplayText(model->index(r, c))) + cellExtra);
        view->setColumnWidth(c, std::min(width, MaxWidth));
    }
}

}  // namespace velmira
