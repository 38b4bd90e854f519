/*
 * Computes a grid header's size hint from one section and keeps it for the next request. sizeHint
 * leaves the cases one section cannot stand for to the stock hint; otherwise Measure picks the
 * section, measures it and stores the result in m_hint. That hint is reused while the measured
 * text is the same and no font or style change has cleared it.
 */
#include "ui/common/GridHeader.h"

#include <QEvent>
#include <QFontMetrics>
#include <QTableView>

namespace velmira {

GridHeader::GridHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}

QSize GridHeader::sizeHint() const
{
    const QAbstractItemModel* m = model();
    const int sections = count();
    if (!m || sections == 0)
        return QHeaderView::sizeHint();
    if (orientation() == Qt::Vertical)
        return Measure();
    for (int visual = 0; visual < sections; ++visual) {
        const int logical = logicalIndex(visual);
        // Hidden columns are checked too, so a two-line caption in one still brings the stock
        // hint.
        if (m->headerData(logical, Qt::Horizontal).toString().contains(QLatin1Char('\n')))
            return QHeaderView::sizeHint();  // a caption on two lines sets its own height
    }
    return Measure();
}

// The vertical header's last row number, or the first caption shown.
QSize GridHeader::Measure() const
{
    int section = logicalIndex(count() - 1);
    if (orientation() == Qt::Horizontal) {
        section = -1;
        for (int visual = 0; visual < count() && section < 0; ++visual)
            if (!isSectionHidden(logicalIndex(visual)))
                section = logicalIndex(visual);
        if (section < 0)
            return QHeaderView::sizeHint();
    }
    const QString text = model()->headerData(section, orientation()).toString();
    const QVariant widest =
        orientation() == Qt::Vertical ? model()->headerData(section, Qt::Vertical, WidestLabelRole) : QVariant();
    const QString measured = widest.isValid() ? widest.toString() : text;
    if (m_hint.isValid() && measured == m_measuredText)
        return m_hint;
    m_measuredText = measured;
    m_hint = sectionSizeFromContents(section);
    // The room around the label is the same for every label.
    if (measured != text) {
        // If the last row is labelled 60 and the model names 1200 as the widest label, the hint
        // for 60 grows by the difference in width between the two texts.
        const QFontMetrics metrics(font());
        m_hint.rwidth() += metrics.horizontalAdvance(measured) - metrics.horizontalAdvance(text);
    }
    return m_hint;
}

void GridHeader::changeEvent(QEvent* event)
{
    // The measured text stays the same here, so only an invalid m_hint forces a new measurement.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_hint = QSize();
    QHeaderView::changeEvent(event);
}

void GridHeader::Install(QTableView* view)
{
    view->setHorizontalHeader(new GridHeader(Qt::Horizontal, view));
    view->setVerticalHeader(new GridHeader(Qt::Vertical, view));
}

}  // namespace velmira
