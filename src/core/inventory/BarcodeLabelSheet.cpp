/*
 * Lays out the label sheet and joins it to the queue's rows. Definition describes one label as
 * three items placed in its own coordinates, which the report repeats over the label columns;
 * Build pairs that layout with a query whose field names must match those the items use.
 */
#include "core/inventory/BarcodeLabelSheet.h"

#include "core/db/Dm.h"
#include "core/db/RowStore.h"
#include "core/db/SqlBuilder.h"
#include "core/db/SqlDialect.h"
#include "core/inventory/BarcodeLabel.h"
#include "core/inventory/ProductBarcode.h"
#include "core/reports/ReportQueryRows.h"
#include "core/reports/ReportRow.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// Inside one label (mm from its top left): the name, the symbol with its
// digits, the price. The symbol's box is wide enough for modules of a third
// of a millimetre, the nominal EAN-13 size.
const QRectF NameBox = Mm(1, 0.8, 38.6, 4.2);
// An EAN-13 symbol takes 113 modules with its quiet zones, so 37.6 mm gives about 0.333 mm for
// each.
const QRectF SymbolBox = Mm(1.5, 5.0, 37.6, 11.2);
const QRectF PriceBox = Mm(1, 16.4, 38.6, 4.2);

// A blank still takes up its place on the sheet; only its items are hidden.
bool IsBlank(const ReportRow& row)
{
    return row.Text(u"Barcode"_s) == BarcodeLabel::BlankBarcode;
}

}  // namespace

// Refill uses this same test to list the products that will print without bars.
bool BarcodeLabelSheet::GetsBars(const QString& barcode)
{
    return IsValidEan13(barcode);
}

ReportDefinition BarcodeLabelSheet::Definition()
{
    ReportDefinition def;
    def.title = u"바코드 출력"_s;
    def.page.size = QPageSize::A4;
    def.page.orientation = QPageLayout::Portrait;
    def.page.marginsMm = QMarginsF(MarginLeftMm, MarginTopMm, MarginRightMm, MarginBottomMm);
    def.labelColumnsMm.assign(ColumnsMm.begin(), ColumnsMm.end());
    def.detail.heightMm = RowPitchMm;
    def.detail.items = {
        ReportItem::Field(NameBox, u"SangpumName"_s)
            .Aligned(ReportAlign::Center)
            .Styled(ReportStyle::Small)
            .Fitted(ReportFit::Shrink)
            .HiddenWhen(IsBlank),
        ReportItem::Ean13(SymbolBox, u"Barcode"_s)
            .Aligned(ReportAlign::Center)
            .Fitted(ReportFit::Shrink)
            .HiddenWhen(IsBlank),
        ReportItem::Field(PriceBox, u"Danga"_s, u",0;-,0"_s)
            .Aligned(ReportAlign::Center)
            .Styled(ReportStyle::Small)
            .Fitted(ReportFit::Shrink)
            .HiddenWhen(IsBlank),
    };
    // This sets the text of the price item, which must therefore stay last in the list above.
    def.detail.items.back().text = u"가격 : %1"_s;
    return def;
}

PreparedReport BarcodeLabelSheet::Build(Dm& dm)
{
    const TableDef& queue = BarcodeLabel::Binding().Table();
    QSqlQuery q = dm.Run(SqlBuilder::Select(queue, {u"Barcode"_s, u"SangpumName"_s, u"Danga"_s}, {},
                                            u"ORDER BY "_s + SqlDialect::Quote(u"No"_s)));
    // The query is moved into the row source, which reads from it after this method has returned.
    return {Definition(), std::make_unique<ReportQueryRows>(std::move(q))};
}

}  // namespace velmira
