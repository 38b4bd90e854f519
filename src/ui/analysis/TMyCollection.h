#pragma once

#include "ui/analysis/TMyCollectionItem.h"

#include <vector>

namespace velmira {

// The analysis screen's conditions in the order they were set, at most one
// per column caption.
class TMyCollection {
public:
    // Appends; an item with the same Name is the caller's to delete first.
    void Add(const QString& name, const QString& filter, const QString& filterLabel,
             const AnalysisCondition& condition);
    // The index of the item with this Name, or -1.
    int IndexOf(const QString& name) const;
    void Delete(const QString& name);
    void Clear() { m_items.clear(); }
    int Count() const { return int(m_items.size()); }
    const TMyCollectionItem& Item(int index) const { return m_items.at(size_t(index)); }

    // The conditions in order, for a run of the data set.
    std::vector<AnalysisCondition> Conditions() const;

private:
    std::vector<TMyCollectionItem> m_items;
};

}  // namespace velmira
