// Label sheets: where label n lands, read back from the PDF.

#include "core/reports/ReportLayout.h"
#include "core/reports/ReportListRows.h"
#include "core/reports/ReportPdf.h"
#include "core/reports/ReportRow.h"
#include "support/core/GuiApplication.h"
#include "support/core/PdfText.h"
#include "support/core/QStringPrinter.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

static const UseGuiApplication gui;

namespace {

struct Sheet {
    const char* name;
    QMarginsF margins;
    std::vector<double> columns;
    double pitch;
};

// The address-label sheet (two across, 33.9 mm rows) and the barcode-label
// sheet (five across, rows of 80.126 px at 96 per inch).
const Sheet AddressSheet{"address", QMarginsF(5, 16, 2, 8), {0, 101.5}, 33.9};
const Sheet BarcodeSheet{"barcode", QMarginsF(5, 12, 2, 8), {0, 40.6, 81.2, 121.8, 162.4}, 80.126 / 96 * 25.4};

// One text per label at (10.0, 3.4) in the label; rows whose key is "N"
// are blank labels (the item is hidden).
std::vector<PdfWord> PrintLabels(const Sheet& sheet, int blanks, int labels, const QString& pdf)
{
    ReportDefinition def;
    def.page.marginsMm = sheet.margins;
    def.labelColumnsMm = sheet.columns;
    def.detail.heightMm = sheet.pitch;
    def.detail.items = {ReportItem::Field(Mm(10.0, 3.4, 30, 5), u"key"_s).HiddenWhen([](const ReportRow& row) {
        return row.Text(u"key"_s) == u"N"_s;
    })};
    std::vector<QVariantList> rows;
    for (int i = 1; i <= blanks + labels; ++i)
        rows.push_back({i <= blanks ? u"N"_s : u"L%1"_s.arg(i)});
    ReportListRows source({u"key"_s}, std::move(rows));
    ReportPdf::Write(ReportLayout::Run(def, source), pdf);
    return PdfWords(pdf);
}

TEST(LabelSheet, LabelsFillEachRowThenTheNextWithinHalfAMillimetre)
{
    struct Case {
        const Sheet* sheet;
        int label;  // from 1
        int page;   // from 0
        int column, row;
    } cases[] = {
        {&AddressSheet, 1, 0, 0, 0},   {&AddressSheet, 2, 0, 1, 0},  {&AddressSheet, 3, 0, 0, 1},
        {&AddressSheet, 16, 0, 1, 7},  {&AddressSheet, 17, 1, 0, 0},  // 8 rows of 2
        {&BarcodeSheet, 1, 0, 0, 0},   {&BarcodeSheet, 5, 0, 4, 0},  {&BarcodeSheet, 6, 0, 0, 1},
        {&BarcodeSheet, 65, 0, 4, 12}, {&BarcodeSheet, 66, 1, 0, 0},  // 13 rows of 5
    };
    QTemporaryDir dir;
    std::map<const Sheet*, std::vector<PdfWord>> printed;
    for (const Sheet* sheet : {&AddressSheet, &BarcodeSheet})
        printed[sheet] = PrintLabels(*sheet, 0, 70, dir.filePath(QString::fromLatin1(sheet->name) + u".pdf"_s));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sheet->name) + " label " + std::to_string(c.label));
        const auto& words = printed[c.sheet];
        const auto it =
            std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == u"L%1"_s.arg(c.label); });
        ASSERT_NE(it, words.end());
        EXPECT_EQ(it->page, c.page);
        const double left = c.sheet->margins.left() + c.sheet->columns[size_t(c.column)] + 10.0;
        const double top = c.sheet->margins.top() + c.row * c.sheet->pitch + 3.4;
        EXPECT_NEAR(it->left, left, 0.5);
        EXPECT_NEAR(it->top, top, 0.5);
    }
}

TEST(LabelSheet, BlankLabelsStayEmptyAndTheFirstLabelFollowsThem)
{
    QTemporaryDir dir;
    const std::vector<PdfWord> words = PrintLabels(AddressSheet, 3, 2, dir.filePath(u"blank.pdf"_s));
    ASSERT_EQ(words.size(), 2u);  // nothing at all on the three blank labels
    EXPECT_EQ(words[0].text, u"L4"_s);
    EXPECT_NEAR(words[0].left, 5 + 101.5 + 10.0, 0.5);  // the fourth position: row 2, column 2
    EXPECT_NEAR(words[0].top, 16 + 33.9 + 3.4, 0.5);
    EXPECT_EQ(words[1].text, u"L5"_s);
    EXPECT_NEAR(words[1].left, 5 + 10.0, 0.5);
    EXPECT_NEAR(words[1].top, 16 + 2 * 33.9 + 3.4, 0.5);
}

}  // namespace
