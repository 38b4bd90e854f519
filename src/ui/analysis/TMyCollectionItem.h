#pragma once

#include "core/analysis/AnalysisRequest.h"

#include <QString>

namespace velmira {

// One range condition of the analysis screen: Name is the caption of the
// column it restricts, Filter the condition in words, FilterLabel the text
// the condition list shows. The bound values travel in Condition, so no
// typed text ever becomes part of a statement.
class TMyCollectionItem {
public:
    TMyCollectionItem(QString name, QString filter, QString filterLabel, AnalysisCondition condition)
        : m_name(std::move(name)),
          m_filter(std::move(filter)),
          m_filterLabel(std::move(filterLabel)),
          m_condition(std::move(condition))
    {
    }

    const QString& Name() const { return m_name; }
    const QString& Filter() const { return m_filter; }
    const QString& FilterLabel() const { return m_filterLabel; }
    const AnalysisCondition& Condition() const { return m_condition; }

    // The line of the condition list: Name + "  :  " + FilterLabel.
    QString Line() const { return m_name + QStringLiteral("  :  ") + m_filterLabel; }

private:
    QString m_name;
    QString m_filter;
    QString m_filterLabel;
    AnalysisCondition m_condition;
};

}  // namespace velmira
