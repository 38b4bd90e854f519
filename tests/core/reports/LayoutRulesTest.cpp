// The page rules of the layout and the fit of texts, read from the laid-out
// pages (positions in mm).

#include "core/common/AppError.h"
#include "core/reports/LaidOutReport.h"
#include "core/reports/ReportFonts.h"
#include "core/reports/ReportLayout.h"
#include "core/reports/ReportListRows.h"
#include "support/core/GuiApplication.h"
#include "support/core/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

// Built during static initialisation, so it is in place before gtest runs the first test body.
// Being static, the name stays local to this file and other test files can declare their own.
static const UseGuiApplication gui;

namespace {

// The names carry their number from 1, so the last row is "행 count"; a count of 0 gives a source
// with its two fields and no rows. The order of the values in a row has to match the field list at
// the end.
ReportListRows Numbered(int count, const QString& group = {})
{
    std::vector<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({u"행 %1"_s.arg(i), group});
    return ReportListRows({u"name"_s, u"grp"_s}, std::move(rows));
}

// The page holding a text, or -1.
int PageOf(const LaidOutReport& laid, const QString& text)
{
    // Entries of a page are compared whole, so "행 4" is not found in "행 41". The first page with a
    // match wins.
    for (size_t p = 0; p < laid.pages.size(); ++p)
        if (laid.PageTexts(p).contains(text))
            return int(p);
    return -1;
}

TEST(LayoutRules, SummaryFollowsTheLastRowOrStartsANewPage)
{
    // Body 38..279 mm on page 1 (heads 28 mm, footer 8 mm): 40 rows of 6 mm.
    ReportDefinition def;
    def.pageHeader.heightMm = 10;
    def.pageHeader.items = {ReportItem::Text(Mm(0, 0, 50, 5), u"머리"_s)};
    // The title and the column heads have a height but no items: they print nothing and still push
    // the first row down to 38 mm.
    def.titleBand.heightMm = 10;
    def.columnHeader.heightMm = 8;
    def.detail.heightMm = 6;
    def.detail.items = {ReportItem::Field(Mm(0, 0, 50, 5), u"name"_s)};
    def.summary.heightMm = 10;
    // Counts over the whole report, so the printed number also shows that the summary saw the
    // rows: "합계 38" for 38 of them.
    def.summary.items = {ReportItem::Counter(Mm(0, 0, 50, 5), ReportWide, u"합계 %1"_s)};
    def.pageFooter.heightMm = 8;
    struct Case {
        int rows, pages, summaryPage;
    } cases[] = {
        {0, 1, 0},               // an empty report still has its page and summary
        {38, 1, 0},              // 38 rows end at 266 mm: the summary fits to 276
        {39, 2, 1},              // 272 + 10 passes 279: the summary alone on page 2
        {40, 2, 1}, {41, 2, 1},  // the 41st row opens page 2 and the summary follows it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        ReportListRows rows = Numbered(c.rows);
        const LaidOutReport laid = ReportLayout::Run(def, rows);
        EXPECT_EQ(laid.pages.size(), size_t(c.pages));
        EXPECT_EQ(PageOf(laid, u"합계 %1"_s.arg(c.rows)), c.summaryPage);
        if (c.rows > 0) {
            // Row 40 ends at 38 + 40 * 6 = 278 mm, still inside 279; row 41 would end at 284. With
            // 39 or 40 rows the last row therefore stays on page 0 while the summary moves on
            // without it.
            EXPECT_EQ(PageOf(laid, u"행 %1"_s.arg(c.rows)), c.rows > 40 ? 1 : 0);
        }
        // The page header comes first on the last page too, even when that page was opened for the
        // summary alone.
        EXPECT_EQ(laid.PageTexts(laid.pages.size() - 1).first(), u"머리"_s);
    }
}

TEST(LayoutRules, AGroupHeaderNeverStandsAloneAtThePageFoot)
{
    // Body 10..287 mm; header 8 mm, rows 6 mm. After k rows of the first
    // group the second header starts at 18 + 6k: with 42 rows 17 mm are
    // left (header and a row fit), with 43 only 11 (the header alone would).
    ReportDefinition def;
    ReportGroup group;
    group.keyField = u"grp"_s;
    group.header.heightMm = 8;
    group.header.items = {ReportItem::Field(Mm(0, 0, 50, 5), u"grp"_s)};
    def.groups.push_back(group);
    def.detail.heightMm = 6;
    def.detail.items = {ReportItem::Field(Mm(0, 0, 50, 5), u"name"_s)};
    // The second header and its row need 8 + 6 = 14 mm together: starting at 270 they end at 284,
    // starting at 276 they would end at 290 and pass the 287 of the body.
    for (const auto& [firstGroupRows, headerPage] : {std::pair{42, 0}, std::pair{43, 1}}) {
        SCOPED_TRACE(firstGroupRows);
        std::vector<QVariantList> rows;
        for (int i = 1; i <= firstGroupRows; ++i)
            rows.push_back({u"행 %1"_s.arg(i), u"묶음1"_s});
        rows.push_back({u"둘째 첫 행"_s, u"묶음2"_s});
        ReportListRows source({u"name"_s, u"grp"_s}, std::move(rows));
        const LaidOutReport laid = ReportLayout::Run(def, source);
        EXPECT_EQ(PageOf(laid, u"묶음2"_s), headerPage);
        EXPECT_EQ(PageOf(laid, u"둘째 첫 행"_s), headerPage);
        // The break falls before the second header and takes no row of the first group along: row
        // 43 ends at 276 mm and stays on page 0.
        EXPECT_EQ(PageOf(laid, u"행 %1"_s.arg(firstGroupRows)), 0);
    }
}

// The first and last word of a row carry its number and stand on different lines once the text
// wraps, so finding both on the same page shows that the band stayed together.
TEST(LayoutRules, AWrappedDetailIsNeverSplitAcrossPages)
{
    ReportDefinition def;
    def.detail.heightMm = 6;
    def.detail.items = {ReportItem::Field(Mm(0, 0.5, 40, 5), u"name"_s).Fitted(ReportFit::Wrap)};
    std::vector<QVariantList> rows;
    for (int i = 1; i <= 40; ++i)
        rows.push_back({u"시작%1 가나다 라마바 사아자 차카타 파하 가나다 라마바 끝%1"_s.arg(i)});
    ReportListRows source({u"name"_s}, std::move(rows));
    const LaidOutReport laid = ReportLayout::Run(def, source);
    // Unwrapped, 40 rows of 6 mm would take 240 of the body's 277 mm and fit on one page. A second
    // page shows that the bands grew, and without a page break the checks below would prove
    // nothing.
    ASSERT_GT(laid.pages.size(), 1u);
    for (int i = 1; i <= 40; ++i) {
        SCOPED_TRACE(i);
        // Looks for a whole word between blanks, so "끝1" is not found in "끝10".
        const auto onPage = [&](const QString& word) {
            for (size_t p = 0; p < laid.pages.size(); ++p)
                for (const QString& line : laid.PageTexts(p))
                    if (line.split(u' ').contains(word))
                        return int(p);
            return -1;
        };
        // Needed before the comparison below, which would also pass if both words were missing and
        // both lookups gave -1.
        EXPECT_NE(onPage(u"시작%1"_s.arg(i)), -1);
        EXPECT_EQ(onPage(u"시작%1"_s.arg(i)), onPage(u"끝%1"_s.arg(i)));
    }
    for (const ReportPage& page : laid.pages)
        for (const PlacedItem& item : page.items)
            EXPECT_LE(item.mm.y(), 287.0);  // every baseline inside the body
}

TEST(LayoutRules, TextsFitTheirBoxByClipShrinkOrWrap)
{
    const QString text = u"두피 관리 10회 과정 (특별 할인)"_s;
    const double boxLeft = 10, boxWidth = 30;  // narrower than the text at 10 pt
    // The premise of the cases: a text that fitted its box would leave nothing to clip, shrink or
    // wrap.
    ASSERT_GT(ReportFonts::Default().WidthMm(text, false, 10), boxWidth + 5);
    struct Case {
        ReportFit fit;
        ReportAlign align;
    } cases[] = {{ReportFit::Clip, ReportAlign::Left},
                 {ReportFit::Shrink, ReportAlign::Right},
                 {ReportFit::Wrap, ReportAlign::Center},
                 {ReportFit::Wrap, ReportAlign::Left}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.fit) * 10 + int(c.align));
        ReportDefinition def;
        // Without margins the band starts at the page's own corner, so placed positions compare
        // directly with the box.
        def.page.marginsMm = QMarginsF(0, 0, 0, 0);
        def.detail.heightMm = 6;
        def.detail.items = {ReportItem::Text(Mm(boxLeft, 1, boxWidth, 4), text).Fitted(c.fit).Aligned(c.align),
                            ReportItem::Text(Mm(0, 5, 8, 1), u"끝"_s)};  // marks the band's foot
        ReportListRows rows = Numbered(2);
        const LaidOutReport laid = ReportLayout::Run(def, rows);
        std::vector<const PlacedItem*> lines;
        double secondRowEnd = 0;
        int ends = 0;
        // The mark is the band's second item, so the items before the first mark are the text
        // lines of row 1. secondRowEnd takes the baseline of that first mark; later marks only
        // raise the count.
        for (const PlacedItem& item : laid.pages[0].items) {
            if (item.text == u"끝"_s && ++ends == 1)
                secondRowEnd = item.mm.y();
            else if (item.text != u"끝"_s && ends == 0)
                lines.push_back(&item);
        }
        QStringList texts;
        for (const PlacedItem* line : lines) {
            texts << line->text;
            EXPECT_LE(line->mm.width(), boxWidth + 0.01) << line->text.toStdString();
            EXPECT_GE(line->mm.x(), boxLeft - 0.01);
            if (c.align == ReportAlign::Right) {
                EXPECT_NEAR(line->mm.right(), boxLeft + boxWidth, 0.01);
            }
            if (c.align == ReportAlign::Center) {
                EXPECT_NEAR(line->mm.center().x(), boxLeft + boxWidth / 2, 0.01);
            }
        }
        switch (c.fit) {
            case ReportFit::Clip:
                ASSERT_EQ(texts.size(), 1);
                // What is left must be a true beginning of the text, shorter than the whole.
                EXPECT_TRUE(text.startsWith(texts.first()) && texts.first().size() < text.size());
                EXPECT_LT(secondRowEnd, 12.0);
                break;
            case ReportFit::Shrink:
                ASSERT_EQ(texts.size(), 1);
                EXPECT_EQ(texts.first(), text);
                // Shrinking gives up size, not text: the line is complete but set below 10 pt.
                EXPECT_LT(lines.front()->pointSize, 10.0);
                break;
            case ReportFit::Wrap:
                EXPECT_GT(texts.size(), 1);
                // Lines break at blanks and lose just that blank, so joining them with one must
                // give back the text, with no word lost, cut or doubled.
                EXPECT_EQ(texts.join(u' '), text);
                // The band grew: the next row's foot mark moved down by the extra lines.
                EXPECT_GT(laid.pages[0].items.back().mm.y() - secondRowEnd, 6.0 + 0.5);
                break;
        }
    }
}

TEST(LayoutRules, AnItemOnAFieldTheRowsLackIsRefused)
{
    ReportDefinition def;
    def.detail.heightMm = 6;
    def.detail.items = {ReportItem::Field(Mm(0, 0, 50, 5), u"Jaego"_s)};
    ReportListRows rows = Numbered(1);
    try {
        // Numbered() offers only "name" and "grp", so the layout has to throw. FAIL() returns from
        // the test instead of throwing, so it never reaches the handler below.
        ReportLayout::Run(def, rows);
        FAIL() << "laid out";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains(u"Jaego"_s)) << e.message().toStdString();
    }
}

TEST(LayoutRules, AMissingFontFileIsAClearError)
{
    try {
        // The constructor itself must throw, with a message that names both the font ("글꼴") and
        // the path tried.
        ReportFonts fonts(u"/nonexistent/NanumGothic.ttf"_s, {});
        FAIL() << "loaded";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains(u"글꼴"_s)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u"/nonexistent/NanumGothic.ttf"_s));
    }
}

}  // namespace
