/*
 * Builds one member's attendance report for a month. The column list drives the layout, the
 * selected fields and the reading of the rows, so a column is added or moved in one place. The
 * query takes the month's date range and the name, and Finish turns its result into the report.
 */
#include "core/staff/TFrmPersonRepInoutChk.h"

#include "core/db/Dm.h"
#include "core/db/Schema.h"
#include "core/db/SqlBuilder.h"
#include "core/staff/InoutChkReportLayout.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

using Column = InoutChkReportLayout::Column;

const std::vector<Column>& Columns()
{
    // Every column needs a field here, because Build puts each one into the SELECT. The widths add
    // up to 190 mm.
    static const std::vector<Column> columns = {
        {u"월    일"_s, u"Gdate"_s, 24},          {u"요일"_s, u"Gweek"_s, 12},
        {u"출근 시간"_s, u"GInTime"_s, 34},       {u"퇴근 시간"_s, u"GOutTime"_s, 34},
        {u"근무시간"_s, u"Workhour"_s, 22, true}, {u"초과시간"_s, u"Overhour"_s, 22, true},
        {u"출근상황"_s, u"GInStatus"_s, 21},      {u"퇴근상황"_s, u"GOutStatus"_s, 21},
    };
    return columns;
}

}  // namespace

// The month keeps its leading zero: a date in March gives "03월" after the name.
QString TFrmPersonRepInoutChk::Title(const QString& name, const QDate& reference)
{
    return name + u' ' + InoutChkReportLayout::MonthDigits(reference) + u"월 출퇴근 기록부"_s;
}

PreparedReport TFrmPersonRepInoutChk::Build(Dm& dm, const QDate& reference, const QString& name)
{
    ReportDefinition d = InoutChkReportLayout::Define(Title(name, reference), Columns());
    InoutChkReportLayout::AddSums(d, u"합계"_s, Columns(), {u"Workhour"_s, u"Overhour"_s});

    QStringList fields;
    for (const Column& c : Columns())
        fields << c.field;
    const TableDef& table = Schema::Require(u"InoutChk"_s);
    const QString where = InoutChkReportLayout::DateBetween() + u" AND "_s + SqlBuilder::Equals(table, u"Name"_s);
    // No decides the order when a day has more than one row.
    const QString order =
        u"ORDER BY %1, %2"_s.arg(SqlBuilder::Column(table, u"Gdate"_s), SqlBuilder::Column(table, u"No"_s));
    // The values follow the placeholders in the condition: first day, last day, name.
    QSqlQuery q =
        dm.Run(SqlBuilder::Select(table, fields, where, order),
               {InoutChkReportLayout::MonthFirst(reference), InoutChkReportLayout::MonthLast(reference), name});
    return InoutChkReportLayout::Finish(std::move(d), fields, std::move(q));
}

}  // namespace velmira
