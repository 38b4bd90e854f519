#pragma once

#include "core/reports/PreparedReport.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <vector>

namespace velmira {

class Dm;

// What the three attendance reports share: A4 portrait with 10 mm margins,
// the title with the print date and time, one line per row under ruled
// column heads, and the reading of their rows.
class InoutChkReportLayout {
public:
    struct Column {
        QString caption;
        QString field;
        double widthMm = 0;
        bool hours = false;  // a number of hours with two decimals, right-aligned
    };

    static inline const QString NoData = QStringLiteral("정보가 없습니다.");
    static inline const QString HoursFormat = QStringLiteral(",0.00;-,0.00");

    // The definition with its title band (title height titleMm) and the
    // column heads and detail line of the columns.
    static ReportDefinition Define(const QString& title, const std::vector<Column>& columns, double titleMm = 18);
    // A summary line: caption at the left, the sums of the given fields
    // under their columns.
    static void AddSums(ReportDefinition& d, const QString& caption, const std::vector<Column>& columns,
                        const QStringList& summed);

    // The first and last day of the reference date's month as date texts.
    static QString MonthFirst(const QDate& reference);
    static QString MonthLast(const QDate& reference);
    // The two digits of the month, as the titles show it.
    static QString MonthDigits(const QDate& reference);

    // "Gdate" compared as the detail queries compare it (ignoring case), so
    // the date index serves the range.
    static QString DateBetween();
    static QString DateEquals();

    // Reads every row of a query; throws AppError(NoData) when there is none.
    static PreparedReport Finish(ReportDefinition d, const QStringList& fields, QSqlQuery query);
};

}  // namespace velmira
