#include "core/staff/TFrmDailyRepInoutChk.h"

#include "core/db/Dm.h"
#include "core/db/Schema.h"
#include "core/db/SqlBuilder.h"
#include "core/staff/InoutChkReportLayout.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

using Column = InoutChkReportLayout::Column;

// The work time is Workhour, in hours: the caption says so.
const std::vector<Column>& Columns()
{
    static const std::vector<Column> columns = {
        {u"번호"_s, u"Code"_s, 14},
        {u"사원성명"_s, u"Name"_s, 26},
        {u"출근시간"_s, u"GInTime"_s, 34},
        {u"퇴근시간"_s, u"GOutTime"_s, 34},
        {u"근무시간"_s, u"Workhour"_s, 20, true},
        {u"출근상황"_s, u"GInStatus"_s, 20},
        {u"퇴근상황"_s, u"GOutStatus"_s, 20},
        {u"초과시간"_s, u"Overhour"_s, 22, true},
    };
    return columns;
}

// The sign-off box at the right of the title: "결재" down its left edge,
// then a column each for "담당" and "원장" with room to sign.
void AddSignOffBox(ReportBand& band)
{
    const double left = 130, top = 0, width = 60, height = 22, label = 8, head = 6;
    const double column = (width - label) / 2;
    band.items.push_back(ReportItem::Frame(Mm(left, top, width, height)));
    band.items.push_back(ReportItem::Line(Mm(left + label, top, 0, height)));
    band.items.push_back(ReportItem::Line(Mm(left + label + column, top, 0, height)));
    band.items.push_back(ReportItem::Line(Mm(left + label, top + head, width - label, 0)));
    band.items.push_back(ReportItem::Text(Mm(left, top + 3, label, 6), u"결"_s).Aligned(ReportAlign::Center));
    band.items.push_back(ReportItem::Text(Mm(left, top + 12, label, 6), u"재"_s).Aligned(ReportAlign::Center));
    band.items.push_back(
        ReportItem::Text(Mm(left + label, top + 0.5, column, head - 1), u"담당"_s).Aligned(ReportAlign::Center));
    band.items.push_back(ReportItem::Text(Mm(left + label + column, top + 0.5, column, head - 1), u"원장"_s)
                             .Aligned(ReportAlign::Center));
}

}  // namespace

PreparedReport TFrmDailyRepInoutChk::Build(Dm& dm, const QDate& day)
{
    ReportDefinition d = InoutChkReportLayout::Define(u"출 퇴 근   기 록 부"_s, Columns(), 32);
    // The title sits left of the box, which takes the right of the band.
    d.titleBand.items.front().mm = Mm(0, 10, 125, 10);
    AddSignOffBox(d.titleBand);

    QStringList fields;
    for (const Column& c : Columns())
        fields << c.field;
    const TableDef& table = Schema::Require(u"InoutChk"_s);
    const QString order =
        u"ORDER BY %1, %2"_s.arg(SqlBuilder::Column(table, u"Code"_s), SqlBuilder::Column(table, u"No"_s));
    QSqlQuery q = dm.Run(SqlBuilder::Select(table, fields, InoutChkReportLayout::DateEquals(), order),
                         {day.toString(u"yyyy-MM-dd"_s)});
    return InoutChkReportLayout::Finish(std::move(d), fields, std::move(q));
}

}  // namespace velmira
