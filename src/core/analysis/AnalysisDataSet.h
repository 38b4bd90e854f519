#pragma once

#include "core/analysis/AnalysisColumn.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace velmira {

// What an item of the analysis list is.
enum class AnalysisKind {
    Separator,        // runs nothing
    Query,            // a plain query over the tables
    ProductMovement,  // sold and issued quantity per product
    StaffIncentive,   // incentive rows of one staff member
    DailySales,       // sales summary by day
    MonthlySales,     // sales summary by month
};

// One column a condition or a sort may name: the field as the grid knows
// it and the qualified column of the query it stands for.
struct AnalysisField {
    QString field;   // "Name"
    QString column;  // "G.Name"
    ColumnKind kind = ColumnKind::Text;
};

// One item of the analysis list, with everything needed to run it.
struct AnalysisDataSet {
    int index = -1;
    QString text;  // the item text of the list
    AnalysisKind kind = AnalysisKind::Separator;
    bool takesConditions = false;  // range conditions and sort apply
    bool hasRecipients = false;    // messages, e-mail and labels can be sent
    bool usesPeriod = false;       // takes the start and end dates
    bool whereFirst = false;       // the first condition opens the WHERE clause

    bool IsSeparator() const { return kind == AnalysisKind::Separator; }
    // The whitelist of conditions and sort, ignoring letter case; nullptr
    // when the data set has no such column.
    const AnalysisField* FindField(const QString& field) const;

    // Statements with named values: :sDate and :eDate (the period), :mail
    // ("발송함"), :zero.
    QString baseSql;
    QString recipientSql;  // empty when the data set has no recipients
    QString recipientOrder;
    std::vector<AnalysisField> fields;    // condition and sort whitelist
    std::vector<AnalysisColumn> columns;  // in query order
};

// The fixed list of the analysis screen, 21 items in order.
class AnalysisDataSets {
public:
    static constexpr int Count = 21;
    static const std::vector<AnalysisDataSet>& All();
    // Throws AppError for an index outside the list.
    static const AnalysisDataSet& At(int index);
    // The item with this text (exact), or -1.
    static int IndexOf(const QString& text);
    // The item texts, for the drop-down list.
    static QStringList Texts();
};

}  // namespace velmira
