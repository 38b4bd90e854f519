/*
 * Hands a list of rows held in memory to a report one by one, with m_next marking how far reading
 * has come.
 */
#include "core/reports/ReportListRows.h"

namespace velmira {

ReportRows::~ReportRows() = default;

ReportListRows::ReportListRows(const QStringList& fields, std::vector<QVariantList> rows)
    : m_fields(fields), m_rows(std::move(rows))
{
}

bool ReportListRows::Next(QVariantList& row)
{
    // False leaves row as it was, and repeated calls at the end stay false.
    if (m_next >= m_rows.size())
        return false;
    row = m_rows[m_next++];
    return true;
}

}  // namespace velmira
