/*
 * Feeds a report from a query that has already run, taking the field names from its record.
 */
#include "core/reports/ReportQueryRows.h"

#include <QSqlRecord>

namespace velmira {

ReportQueryRows::ReportQueryRows(QSqlQuery query) : m_query(std::move(query))
{
    const QSqlRecord record = m_query.record();
    for (int i = 0; i < record.count(); ++i)
        m_fields << record.fieldName(i);
}

bool ReportQueryRows::Next(QVariantList& row)
{
    // After finish the query is inactive, so a further call returns false without touching the
    // result.
    if (!m_query.isActive() || !m_query.next()) {
        m_query.finish();
        return false;
    }
    row.resize(m_fields.size());
    for (int i = 0; i < m_fields.size(); ++i)
        row[i] = m_query.value(i);
    return true;
}

}  // namespace velmira
