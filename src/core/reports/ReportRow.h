#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>

namespace velmira {

// The field names of a report's rows, looked up without regard to case
// (queries spell the same column "SumPay" and "SUMPAY").
class ReportFields {
public:
    explicit ReportFields(const QStringList& names);
    const QStringList& Names() const { return m_names; }
    // -1 when there is no such field.
    int IndexOf(const QString& name) const;

private:
    QStringList m_names;
    QHash<QString, int> m_index;
};

// One row as a predicate, a computed item or a drawn item sees it. An
// unknown field name reads as an invalid value.
class ReportRow {
public:
    ReportRow(std::shared_ptr<const ReportFields> fields, const QVariantList* values)
        : m_fields(std::move(fields)), m_values(values)
    {
    }

    QVariant Value(const QString& field) const;
    QString Text(const QString& field) const { return Value(field).toString(); }
    const QVariantList& Values() const;

private:
    std::shared_ptr<const ReportFields> m_fields;
    const QVariantList* m_values;
};

}  // namespace velmira
