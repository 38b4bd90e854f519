/*
 * Keeps the conditions in a vector in insertion order and finds them by an exact, linear
 * comparison of Name.
 */
#include "ui/analysis/TMyCollection.h"

namespace velmira {

void TMyCollection::Add(const QString& name, const QString& filter, const QString& filterLabel,
                        const AnalysisCondition& condition)
{
    m_items.emplace_back(name, filter, filterLabel, condition);
}

int TMyCollection::IndexOf(const QString& name) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].Name() == name)
            return int(i);
    return -1;
}

void TMyCollection::Delete(const QString& name)
{
    // An unknown name gives -1 and leaves the collection unchanged.
    const int index = IndexOf(name);
    if (index >= 0)
        m_items.erase(m_items.begin() + index);
}

std::vector<AnalysisCondition> TMyCollection::Conditions() const
{
    // The conditions are copied out, so the result stays usable when items are added or deleted
    // later.
    std::vector<AnalysisCondition> conditions;
    conditions.reserve(m_items.size());
    for (const TMyCollectionItem& item : m_items)
        conditions.push_back(item.Condition());
    return conditions;
}

}  // namespace velmira
