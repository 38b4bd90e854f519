#pragma once

#include <QStringList>
#include <QVariantList>

namespace velmira {

// Where a report's rows come from: a query, a list, or anything a subsystem
// feeds. Rows are read once, from the first to the last.
class ReportRows {
public:
    virtual ~ReportRows();
    virtual QStringList Fields() const = 0;
    // Puts the next row's values (in the order of Fields()) into row;
    // false when there are no more rows.
    virtual bool Next(QVariantList& row) = 0;
};

}  // namespace velmira
