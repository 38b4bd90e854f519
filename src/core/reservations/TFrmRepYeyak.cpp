/*
 * Lays out the reservation list as a report with a title, column heads, one detail line per
 * booking and a closing count. The table kColumns drives the heads, the detail cells and the field
 * names, and the row values are listed in the same order. Build reads the bookings through
 * ReservationBook and returns the layout together with its rows.
 */
#include "core/reservations/TFrmRepYeyak.h"

#include "core/reports/ReportListRows.h"
#include "core/reservations/ReservationBook.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// One printed column: its head, the field name that ties a detail cell to its value, and its
// width.
struct Column {
    const char16_t* head;
    const char* field;
    double widthMm;
};

// 190 mm between the margins of an A4 page.
constexpr Column kColumns[] = {
    {u"고객성명", "Name", 22},       {u"전화번호", "Tel", 26}, {u"이동전화", "Handphone", 26},
    {u"클리닉명", "ClinicName", 30}, {u"예약일", "YDate", 22}, {u"담당자", "Damdang", 18},
    {u"비   고", "Bigo", 30},        {u"시간", "YTime", 16},
};

constexpr double kLineMm = 6;

}  // namespace

QString TFrmRepYeyak::Title(const QDate& from, const QDate& to)
{
    // The parentheses belong to the date formats and are copied through. The year is not printed.
    return from.toString(u"(MMdd"_s) + u'~' + to.toString(u"MMdd)"_s) + u" 일  예약자 명단"_s;
}

PreparedReport TFrmRepYeyak::Build(Dm& dm, const QDate& from, const QDate& to)
{
    ReportDefinition d;
    d.title = Title(from, to);
    d.titleBand.heightMm = 14;
    d.titleBand.items.push_back(
        ReportItem::Text(Mm(0, 0, 190, 10), d.title).Aligned(ReportAlign::Center).Styled(ReportStyle::Title));

    QStringList fields;
    double x = 0;
    d.columnHeader.heightMm = kLineMm + 1;
    d.detail.heightMm = kLineMm;
    // x is the left edge of the column: 0, 22, 48 and so on, ending at 190. Cells are inset 1 mm
    // on both sides, so the 22 mm name column has 20 mm for text.
    for (const Column& c : kColumns) {
        const QString field = QString::fromLatin1(c.field);
        fields << field;
        d.columnHeader.items.push_back(
            ReportItem::Text(Mm(x + 1, 0.5, c.widthMm - 2, kLineMm - 1), QString::fromUtf16(c.head))
                .Styled(ReportStyle::Bold));
        d.detail.items.push_back(
            ReportItem::Field(Mm(x + 1, 0.5, c.widthMm - 2, kLineMm - 1), field).Fitted(ReportFit::Shrink));
        x += c.widthMm;
    }
    d.columnHeader.items.push_back(ReportItem::Line(Mm(0, 0, 190, 0)));
    d.columnHeader.items.push_back(ReportItem::Line(Mm(0, kLineMm, 190, 0)));

    d.summary.heightMm = kLineMm + 2;
    d.summary.items.push_back(ReportItem::Line(Mm(0, 0, 190, 0)));
    d.summary.items.push_back(
        ReportItem::Counter(Mm(1, 1.5, 80, kLineMm - 1), ReportWide, u"총 예약자 수 : %1"_s).Styled(ReportStyle::Bold));

    // The values follow the order of kColumns, as the field names do; a column added or moved
    // there needs the same change here.
    std::vector<QVariantList> rows;
    for (const Reservation& r : ReservationBook::List(dm, from.toString(u"yyyy-MM-dd"_s), to.toString(u"yyyy-MM-dd"_s)))
        rows.push_back({r.name, r.tel, r.handphone, r.clinicName, r.yDate, r.damdang, r.bigo, r.yTime});
    return {std::move(d), std::make_unique<ReportListRows>(fields, std::move(rows))};
}

}  // namespace velmira
