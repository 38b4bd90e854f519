#pragma once

#include <QString>
#include <QVariant>

namespace velmira {

// How a column of a data set is compared, summed and written: decided by
// the schema field behind it (or by the data set for computed columns),
// never by the values it happens to hold.
enum class ColumnKind { Numeric, Boolean, Text };

// One column of an analysis data set, in the order the query returns it.
struct AnalysisColumn {
    QString field;    // the name the query gives the column
    QString caption;  // empty: the grid shows the field name
    ColumnKind kind = ColumnKind::Text;
    bool hidden = false;  // not shown unless the operator shows hidden columns
    bool masked = false;  // a resident number: shown as "YYMMDD-G******"

    QString Title() const { return caption.isEmpty() ? field : caption; }
    bool IsNumeric() const { return kind == ColumnKind::Numeric; }

    // The value as the grid, the print and the text exports show it:
    // numbers ",0.;-,0.", booleans "True"/"False", texts as they stand.
    // A masked column is masked before it reaches here (AnalysisRows).
    QString DisplayText(const QVariant& value) const;
};

// A resident number as the analysis grid, its prints and exports show it:
// "YYMMDD-G******" for thirteen digits (with or without the hyphen), any
// other non-empty value "******-*******", an empty value empty.
QString MaskResidentNumber(const QString& number);

}  // namespace velmira
