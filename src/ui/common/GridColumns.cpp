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
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    QHeaderView* header = view->horizontalHeader();
    const QFontMetrics metrics(view->font());
    TextWidths widths(metrics);
    const int rows = std::min(model->rowCount(), MeasuredRows);
    for (int c = 0; c < model->columnCount(); ++c) {
        int width = header->sectionSizeHint(c);
        if (rows > 0) {
            // The delegate's full size hint lays the cell out with its style
            // (margins, a check box, an icon) and costs a text layout per
            // cell; it is asked once per column, and the other rows add only
            // the advance of their text to what the first row showed beside it.
            const QModelIndex first = model->index(0, c);
            const int firstWidth = view->sizeHintForIndex(first).width();
            const int extra = std::max(0, firstWidth - widths.Of(DisplayText(first)));
            width = std::max(width, firstWidth);
            for (int r = 1; r < rows && width < MaxWidth; ++r)
                width = std::max(width, widths.Of(DisplayText(model->index(r, c))) + extra);
        }
        view->setColumnWidth(c, std::min(width, MaxWidth));
    }
}

}  // namespace velmira
