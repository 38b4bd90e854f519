/*
 * Gives a report the rows of a list, each copied out by Next while the list itself stays whole for
 * Rows.
 */
#pragma once

#include "core/reports/ReportRows.h"

#include <vector>

namespace velmira {

// Rows held in memory.
class ReportListRows : public ReportRows {
public:
    ReportListRows(const QStringList& fields, std::vector<QVariantList> rows);
    QStringList Fields() const override { return m_fields; }
    bool Next(QVariantList& row) override;
    const std::vector<QVariantList>& Rows() const { return m_rows; }

private:
    QStringList m_fields;
    std::vector<QVariantList> m_rows;
    // Index of the row Next gives out next; it only grows.
    size_t m_next = 0;
};

}  // namespace velmira
