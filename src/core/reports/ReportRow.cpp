/*
 * Finds a row's values by field name through an index of lower-cased names.
 */
#include "core/reports/ReportRow.h"

namespace velmira {

ReportFields::ReportFields(const QStringList& names) : m_names(names)
{
    // Of names that differ only in case, the last wins: "Sum", "SUM" gives 1.
    for (int i = 0; i < names.size(); ++i)
        m_index.insert(names.at(i).toLower(), i);
}

int ReportFields::IndexOf(const QString& name) const
{
    return m_index.value(name.toLower(), -1);
}

QVariant ReportRow::Value(const QString& field) const
{
    if (!m_fields || !m_values)
        return {};
    const int i = m_fields->IndexOf(field);
    // A row shorter than the field list reads as invalid.
    return i >= 0 && i < m_values->size() ? m_values->at(i) : QVariant();
}

const QVariantList& ReportRow::Values() const
{
    static const QVariantList none;
    return m_values ? *m_values : none;
}

}  // namespace velmira
