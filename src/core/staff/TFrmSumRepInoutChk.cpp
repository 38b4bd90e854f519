/*
 * Builds the month's table of summed working and overtime hours, one line per member. The database
 * adds up each member's rows, and the summary line of the report then adds up those sums. The
 * aliases in the SELECT, the column fields and the names given to AddSums and Finish belong
 * together and have to be changed together.
 */
#include "core/staff/TFrmSumRepInoutChk.h"

#include "core/db/Dm.h"
#include "core/db/Schema.h"
#include "core/db/SqlBuilder.h"
#include "core/db/SqlDialect.h"
#include "core/staff/InoutChkReportLayout.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

using Column = InoutChkReportLayout::Column;

const std::vector<Column>& Columns()
{
    // The last column has no field, so it prints a head over blank space; its 55 mm bring the
    // widths to 190.
    static const std::vector<Column> columns = {
        {u"사원 번호"_s, u"Code"_s, 25},
        {u"사원 성명"_s, u"Name"_s, 40},
        {u"근무시간"_s, u"Totalwork"_s, 35, true},
        {u"초과시간"_s, u"TotalOver"_s, 35, true},
        {u"메모"_s, QString(), 55},
    };
    return columns;
}

}  // namespace

QString TFrmSumRepInoutChk::Title(const QDate& reference)
{
    return u"디자인너별 "_s + InoutChkReportLayout::MonthDigits(reference) + u"월 근무 합계표"_s;
}

PreparedReport TFrmSumRepInoutChk::Build(Dm& dm, const QDate& reference)
{
    ReportDefinition d = InoutChkReportLayout::Define(Title(reference), Columns());
    InoutChkReportLayout::AddSums(d, u"합 계"_s, Columns(), {u"Totalwork"_s, u"TotalOver"_s});

    const TableDef& table = Schema::Require(u"InoutChk"_s);
    const QString code = SqlBuilder::Column(table, u"Code"_s);
    const QString name = SqlBuilder::Column(table, u"Name"_s);
    // Empty hours (a Sunday, a Saturday early leave) add nothing; a member
    // with none at all shows 0.
    const QString select = u"%1, %2, %3 AS Totalwork, %4 AS TotalOver"_s.arg(
        code, name, SqlDialect::ZeroIfNull(u"SUM(%1)"_s.arg(SqlBuilder::Column(table, u"Workhour"_s))),
        SqlDialect::ZeroIfNull(u"SUM(%1)"_s.arg(SqlBuilder::Column(table, u"Overhour"_s))));
    // Grouping uses the name stored in the attendance rows, so a code that appears under two names
    // in the month gets two lines, each with its own sums.
    const QString tail = u"GROUP BY %1, %2 ORDER BY %1, %2"_s.arg(code, name);
    QSqlQuery q = dm.Run(SqlBuilder::SelectValue(table, select, InoutChkReportLayout::DateBetween(), tail),
                         {InoutChkReportLayout::MonthFirst(reference), InoutChkReportLayout::MonthLast(reference)});
    // The fields are written out instead of being taken from Columns(), whose last entry has no
    // field to read. Their order is that of the SELECT.
    return InoutChkReportLayout::Finish(std::move(d), {u"Code"_s, u"Name"_s, u"Totalwork"_s, u"TotalOver"_s},
                                        std::move(q));
}

}  // namespace velmira
