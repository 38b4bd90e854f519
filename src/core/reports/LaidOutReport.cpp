/*
 * Lists a page's text items in reading order; a page index past the end gives an empty list.
 */
#include "core/reports/LaidOutReport.h"

#include <algorithm>

namespace velmira {

QStringList LaidOutReport::PageTexts(size_t page) const
{
    QStringList out;
    if (page >= pages.size())
        return out;
    std::vector<const PlacedItem*> texts;
    for (const PlacedItem& item : pages[page].items) {
        if (item.kind == PlacedItem::Kind::Text)
            texts.push_back(&item);
    }
    // Baselines are compared exactly, so only texts with an equal y are ordered by x; the stable
    // sort keeps items at the same point in their stored order.
    std::stable_sort(texts.begin(), texts.end(), [](const PlacedItem* a, const PlacedItem* b) {
        if (a->mm.y() != b->mm.y())
            return a->mm.y() < b->mm.y();
        return a->mm.x() < b->mm.x();
    });
    for (const PlacedItem* item : texts)
        out << item->text;
    return out;
}

}  // namespace velmira
