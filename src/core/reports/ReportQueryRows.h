#pragma once

#include "core/reports/ReportRows.h"

#include <QSqlQuery>

namespace velmira {

// The rows of a query that has been run (Dm::Run with bound values); its
// column names are the fields. The query is finished after its last row, so
// no read stays open to block a write.
class ReportQueryRows : public ReportRows {
public:
    explicit ReportQueryRows(QSqlQuery query);
    QStringList Fields() const override { return m_fields; }
    bool Next(QVariantList& row) override;

private:
    QSqlQuery m_query;
    QStringList m_fields;
};

}  // namespace velmira
