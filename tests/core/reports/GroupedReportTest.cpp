// A grouped report printed to PDF and read back: groups of 1, 40 and 75 rows.

#include "core/common/Clock.h"
#include "core/reports/LaidOutReport.h"
#include "core/reports/ReportLayout.h"
#include "core/reports/ReportListRows.h"
#include "core/reports/ReportPdf.h"
#include "support/core/GuiApplication.h"
#include "support/core/PdfText.h"
#include "support/core/QStringPrinter.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

static const UseGuiApplication gui;

namespace {

// Band heights chosen so the page breaks can be worked out by hand: A4 with
// 10 mm margins and an 8 mm page footer leaves the body from 10 to 279 mm.
ReportDefinition GroupedDefinition()
{
    ReportDefinition def;
    def.title = u"묶음 시험 보고서"_s;
    def.pageHeader.heightMm = 10;
    def.pageHeader.items = {ReportItem::Text(Mm(0, 0, 100, 5), u"시험 보고서 머리"_s),
                            ReportItem::PageNumber(Mm(150, 0, 40, 5), u"Page %1"_s).Aligned(ReportAlign::Right)};
    def.titleBand.heightMm = 10;
    def.titleBand.items = {ReportItem::Text(Mm(0, 0, 190, 8), u"묶음 시험 보고서"_s)
                               .Styled(ReportStyle::Title)
                               .Aligned(ReportAlign::Center)};
    def.columnHeader.heightMm = 8;
    def.columnHeader.items = {
        ReportItem::Text(Mm(0, 1, 15, 5), u"번호"_s), ReportItem::Text(Mm(20, 1, 60, 5), u"성명"_s),
        ReportItem::Text(Mm(120, 1, 40, 5), u"금액"_s).Aligned(ReportAlign::Right), ReportItem::Line(Mm(0, 7, 190, 0))};
    ReportGroup group;
    group.keyField = u"grp"_s;
    group.header.heightMm = 8;
    group.header.items = {ReportItem::Field(Mm(0, 1, 100, 6), u"grp"_s).Styled(ReportStyle::Bold)};
    group.header.items[0].text = u"묶음 %1"_s;
    group.footer.heightMm = 8;
    group.footer.items = {ReportItem::Counter(Mm(20, 1, 60, 5), 0, u"소계 %1 건"_s),
                          ReportItem::Sum(Mm(120, 1, 40, 5), u"amount"_s, 0, u",0;-,0"_s).Aligned(ReportAlign::Right)};
    def.groups.push_back(group);
    def.detail.heightMm = 6;
    def.detail.items = {ReportItem::Counter(Mm(0, 0.5, 15, 5), 0, u"%1."_s).Aligned(ReportAlign::Right),
                        ReportItem::Field(Mm(20, 0.5, 60, 5), u"name"_s),
                        ReportItem::Field(Mm(120, 0.5, 40, 5), u"amount"_s, u",0;-,0"_s).Aligned(ReportAlign::Right)};
    def.summary.heightMm = 10;
    def.summary.items = {
        ReportItem::Counter(Mm(20, 2, 60, 5), ReportWide, u"총 %1 건"_s),
        ReportItem::Sum(Mm(120, 2, 40, 5), u"amount"_s, ReportWide, u",0;-,0"_s).Aligned(ReportAlign::Right)};
    def.pageFooter.heightMm = 8;
    def.pageFooter.items = {ReportItem::PageNumber(Mm(0, 2, 190, 5), u"쪽 %1"_s).Aligned(ReportAlign::Center)};
    return def;
}

// Groups "가" (1 row), "나" (40), "다" (75); row n of the report is named
// "홍길동 n" and its amount is 1,000 times its number within its group.
ReportListRows GroupedRows()
{
    std::vector<QVariantList> rows;
    int n = 0;
    for (const auto& [name, size] : std::vector<std::pair<QString, int>>{{u"가"_s, 1}, {u"나"_s, 40}, {u"다"_s, 75}}) {
        for (int i = 1; i <= size; ++i)
            rows.push_back({name, u"홍길동 %1"_s.arg(++n), double(i * 1000)});
    }
    return ReportListRows({u"grp"_s, u"name"_s, u"amount"_s}, std::move(rows));
}

class GroupedReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::Fix(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
        ReportListRows rows = GroupedRows();
        laid = ReportLayout::Run(GroupedDefinition(), rows);
        pdf = dir.filePath(u"grouped.pdf"_s);
        ReportPdf::Write(laid, pdf);
        pages = PdfPages(pdf);
    }
    void TearDown() override { Clock::Fix(std::nullopt); }

    QTemporaryDir dir;
    LaidOutReport laid;
    QString pdf;
    QStringList pages;
};

TEST_F(GroupedReport, PagesCarryHeaderColumnHeadsAndNumbers)
{
    // Page 1: heads to 38 mm, "가" to 60, "나" header and 35 rows to 278.
    // Page 2: heads to 28, 5 rows and the footer to 66, "다" header and 34
    // rows to 278. Page 3: 41 rows to 274; the footer (8 mm) goes over.
    // Page 4: the last footer and the summary.
    ASSERT_EQ(pages.size(), 4);
    EXPECT_EQ(laid.pages.size(), 4u);
    EXPECT_EQ(laid.rows, 116);
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        const QString& page = pages.at(p);
        EXPECT_TRUE(page.contains(u"시험 보고서 머리"_s));
        EXPECT_TRUE(page.contains(u"Page %1"_s.arg(p + 1)));
        // A lone short line may lose its blank in pdftotext's layout mode.
        EXPECT_TRUE(page.contains(QRegularExpression(u"\\n\\s*쪽 ?%1\\s*$"_s.arg(p + 1))));
        EXPECT_TRUE(page.contains(QRegularExpression(u"번호\\s+성명\\s+금액"_s)));
        EXPECT_EQ(page.contains(u"묶음 시험 보고서"_s), p == 0);
    }
    EXPECT_TRUE(PdfFonts(pdf).contains(QRegularExpression(u"NanumGothic\\s.*yes"_s)));
}

TEST_F(GroupedReport, RowsWholeAndNumberedWithinTheirGroup)
{
    static const QRegularExpression rowLine(u"^\\s*(\\d+)\\.\\s+홍길동 (\\d+)\\s+([\\d,]+)\\s*$"_s);
    std::map<int, int> pageOfRow;
    std::vector<int> counters;
    for (int p = 0; p < pages.size(); ++p) {
        for (const QString& line : pages.at(p).split(u'\n')) {
            const QRegularExpressionMatch m = rowLine.match(line);
            if (!m.hasMatch())
                continue;
            const int counter = m.captured(1).toInt();
            EXPECT_EQ(m.captured(3), QLocale(QLocale::English).toString(counter * 1000)) << line.toStdString();
            EXPECT_TRUE(pageOfRow.emplace(m.captured(2).toInt(), p).second) << "printed twice: " << line.toStdString();
            counters.push_back(counter);
        }
    }
    ASSERT_EQ(pageOfRow.size(), 116u);  // every row whole: number, name and amount on one line
    EXPECT_EQ(pageOfRow.begin()->first, 1);
    EXPECT_EQ(pageOfRow.rbegin()->first, 116);
    // The counter restarts at every group: 1 | 1..40 | 1..75.
    std::vector<int> expected{1};
    for (int size : {40, 75})
        for (int i = 1; i <= size; ++i)
            expected.push_back(i);
    EXPECT_EQ(counters, expected);
    // Report rows 2 to 36 are the first 35 of "나", the last on page 1.
    EXPECT_EQ(pageOfRow[36], 0);
    EXPECT_EQ(pageOfRow[37], 1);
}

TEST_F(GroupedReport, GroupFootersRestartAndTotalsCoverEveryRow)
{
    const QString all = pages.join(u'\f');
    const auto pageOf = [&](const QString& text) {
        for (int p = 0; p < pages.size(); ++p)
            if (pages.at(p).contains(text))
                return p;
        return -1;
    };
    EXPECT_TRUE(all.contains(QRegularExpression(u"소계 1 건\\s+1,000\\n"_s)));
    EXPECT_TRUE(all.contains(QRegularExpression(u"소계 40 건\\s+820,000\\n"_s)));
    EXPECT_TRUE(all.contains(QRegularExpression(u"소계 75 건\\s+2,850,000\\n"_s)));
    EXPECT_TRUE(all.contains(QRegularExpression(u"총 116 건\\s+3,671,000\\n"_s)));
    EXPECT_EQ(pageOf(u"묶음 나"_s), 0);
    EXPECT_EQ(pageOf(u"묶음 다"_s), 1);
    EXPECT_EQ(pageOf(u"소계 75 건"_s), 3);
    // The summary follows the last row's group footer.
    EXPECT_EQ(pageOf(u"총 116 건"_s), 3);
    EXPECT_LT(pages.at(3).indexOf(u"소계 75 건"_s), pages.at(3).indexOf(u"총 116 건"_s));
}

}  // namespace
