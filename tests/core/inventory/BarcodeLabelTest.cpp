// Barcode labels: the label queue refilled from the stock-in working list,
// and the 5 × 13 sheet it prints on.

#include "core/common/AppError.h"
#include "core/inventory/BarcodeLabelQueue.h"
#include "core/inventory/BarcodeLabelSheet.h"
#include "core/reports/ReportLayout.h"
#include "core/reports/ReportPdf.h"
#include "support/core/GuiApplication.h"
#include "support/core/PdfText.h"
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

// Stands at file scope so that it exists before the first test runs; Qt needs a GUI application
// object before it can work with fonts.
static const UseGuiApplication gui;

namespace {

// A row of the working list as AddLines writes it. The flag prn goes into prnstatus and decides
// whether the line gets labels at all.
struct Line {
    QString barcode;
    QString name;
    int su;
    double salePay;
    bool prn;
};

// A row of the label queue. The price is kept as text, so a test sees the exact digits stored,
// such as 1500 and not 1499.5.
struct QueuedLabel {
    QString barcode, name, danga;
    bool operator==(const QueuedLabel&) const = default;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside QueuedLabel;
// without it a failed comparison would print raw bytes.
void PrintTo(const QueuedLabel& l, std::ostream* os)
{
    *os << l.barcode.toStdString() << "/" << l.name.toStdString() << "/" << l.danga.toStdString();
}

// Gives each test an empty database. The usual path is AddLines, then BarcodeLabelQueue::Refill,
// then Queue for the stored rows or Sheet for the laid-out pages.
class BarcodeLabels : public ::testing::Test {
protected:
    void SetUp() override { db = home.Open(); }

    // Product code and purchase price are the same for every line, so only the fields of Line can
    // make a difference to the labels.
    void AddLines(const std::vector<Line>& lines)
    {
        for (const Line& l : lines)
            db.dm->Run(
                u"INSERT INTO SangpumInTmp (Code, BarCode, Name, Su, Danga, SumPay, SalePay, prnstatus) "
                "VALUES (1, ?, ?, ?, 500, ?, ?, ?)"_s,
                {l.barcode, l.name, l.su, l.su * 500, l.salePay, l.prn ? 1 : 0});
    }

    // Reads by No, the order of entry, because a label's place in the queue is also its place on
    // the sheet.
    std::vector<QueuedLabel> Queue()
    {
        std::vector<QueuedLabel> out;
        QSqlQuery q = db.dm->Run(u"SELECT Barcode, SangpumName, Danga FROM Barcode ORDER BY No"_s);
        while (q.next())
            out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
        return out;
    }

    // Works from the queue as it stands, so Refill has to come first. The prepared report stays in
    // a local variable because Run reads its definition and rows from there.
    LaidOutReport Sheet() const
    {
        PreparedReport sheet = BarcodeLabelSheet::Build(*db.dm);
        return ReportLayout::Run(sheet.definition, *sheet.rows);
    }

    // Declared before the database so that it is destroyed after it: the handle closes while its
    // folder is still there.
    TempHome home;
    OpenedDatabase db;
};

// Both end in their right check digit, 5 and 0, so these lines get bars and withoutBars stays
// empty.
const QString A = u"8800000000015"_s;
const QString B = u"8800000000060"_s;

TEST_F(BarcodeLabels, BlanksComeFirstThenQuantityLabelsOfEachPrintableLine)
{
    // Only the first and last lines give labels, 3 + 2 = 5. The four between them drop out for one
    // reason each: not flagged for printing, quantity 0, a negative quantity, no barcode.
    AddLines({
        {A, u"샴푸"_s, 3, 12000, true},
        {u"8800000000022"_s, u"출력 안 함"_s, 2, 9000, false},
        {u"8800000000039"_s, u"수량 0"_s, 0, 9000, true},
        {u"8800000000046"_s, u"반품 수량"_s, -2, 9000, true},
        {QString(), u"바코드 없음"_s, 2, 9000, true},
        {B, u"린스"_s, 2, 1499.5, true},  // the sale price as a whole number, rounded
    });
    std::vector<std::tuple<int, int, int, int>> progress;
    const BarcodeLabelRefill refill = BarcodeLabelQueue::Refill(
        *db.dm, 4,
        [&](int line, int lines, int label, int labels) { progress.emplace_back(line, lines, label, labels); });
    EXPECT_EQ(refill.blanks, 4);
    EXPECT_EQ(refill.labels, 5);
    EXPECT_TRUE(refill.withoutBars.isEmpty());

    // A blank takes a real row in the queue, with 0 for its barcode and no name or price. That row
    // is what pushes the labels after it one place on.
    const QueuedLabel blank{u"0"_s, QString(), QString()};
    const QueuedLabel a{A, u"샴푸"_s, u"12000"_s};
    const QueuedLabel b{B, u"린스"_s, u"1500"_s};
    EXPECT_EQ(Queue(), (std::vector<QueuedLabel>{blank, blank, blank, blank, a, a, a, b, b}));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), std::make_tuple(1, 6, 1, 3));
    EXPECT_EQ(progress.back(), std::make_tuple(6, 6, 2, 2));

    // On the sheet: positions 1 to 4 stay empty, A fills 5 to 7, B 8 and 9
    // (five to a row).
    const QTemporaryDir dir;
    const QString pdf = dir.filePath(u"labels.pdf"_s);
    const LaidOutReport laid = Sheet();
    ReportPdf::Write(laid, pdf);
    std::vector<std::pair<QString, int>> names;  // name and label position, from the PDF
    for (const PdfWord& w : PdfWords(pdf)) {
        if (w.text != u"샴푸"_s && w.text != u"린스"_s)
            continue;
        // Turns millimetres back into a label position: the first label starts 5 mm from the left
        // and 12 mm from the top, and columns are 40.6 mm apart. A word in the second row and
        // third column gives 1 * 5 + 2 + 1 = 8.
        const int column = int((w.left - 5) / 40.6);
        const int row = int((w.top - 12) / BarcodeLabelSheet::RowPitchMm);
        names.emplace_back(w.text, row * 5 + column + 1);
    }
    // Sorted by position, so the check does not depend on the order in which the words come out of
    // the PDF.
    std::sort(names.begin(), names.end(), [](auto& x, auto& y) { return x.second < y.second; });
    EXPECT_EQ(names, (std::vector<std::pair<QString, int>>{
                         {u"샴푸"_s, 5}, {u"샴푸"_s, 6}, {u"샴푸"_s, 7}, {u"린스"_s, 8}, {u"린스"_s, 9}}));
    const QString text = PdfPages(pdf).join(u'\n');
    // The sheet groups the thousands, while the queue holds the plain 12000.
    EXPECT_EQ(text.count(u"가격 : 12,000"_s), 3) << text.toStdString();
    EXPECT_EQ(text.count(u"가격 : 1,500"_s), 2);
    EXPECT_FALSE(text.contains(u"출력 안 함"_s) || text.contains(u"수량 0"_s) || text.contains(u"바코드 없음"_s));

    // A blank label prints neither name, bars nor price: every bar lies in
    // one of the five printed labels.
    for (const PlacedItem& item : laid.pages.at(0).items) {
        // The same arithmetic as for the PDF words, here on the top left corner of each placed
        // item, so a stray bar or price in positions 1 to 4 would show.
        const int position =
            int((item.mm.top() - 12) / BarcodeLabelSheet::RowPitchMm) * 5 + int((item.mm.left() - 5) / 40.6) + 1;
        EXPECT_GE(position, 5) << item.text.toStdString();
        EXPECT_LE(position, 9) << item.text.toStdString();
    }
}

TEST_F(BarcodeLabels, LabelNLandsOnItsPageColumnAndRowInTheLayoutAndThePdf)
{
    // Seventy lines of one label each: 65 fill the first sheet of 5 × 13 and five go on to a
    // second. Each name carries its label number, padded to two digits, so a label can be found by
    // its text.
    std::vector<Line> lines;
    for (int i = 1; i <= 70; ++i)
        lines.push_back({A, u"P%1"_s.arg(i, 2, 10, QChar(u'0')), 1, 1000, true});
    AddLines(lines);
    BarcodeLabelQueue::Refill(*db.dm, 0);
    const LaidOutReport laid = Sheet();
    const QTemporaryDir dir;
    const QString pdf = dir.filePath(u"sheet.pdf"_s);
    ReportPdf::Write(laid, pdf);
    const std::vector<PdfWord> words = PdfWords(pdf);

    // The labels where a wrong step would show: the first, the last of the first row, the first of
    // the second row, the last of the sheet and the first of the next page. The fifth column
    // starts 4 * 40.6 = 162.4 mm after the first, the thirteenth row 12 * 21.2 mm below it.
    struct Case {
        int label, page;
        double left, top;  // of the label, mm from the paper's corner
    } cases[] = {
        {1, 0, 5, 12}, {5, 0, 5 + 162.4, 12}, {6, 0, 5, 12 + 21.2}, {65, 0, 5 + 162.4, 12 + 12 * 21.2}, {66, 1, 5, 12},
    };
    ASSERT_EQ(laid.pages.size(), 2u);
    for (const Case& c : cases) {
        const QString name = u"P%1"_s.arg(c.label, 2, 10, QChar(u'0'));
        SCOPED_TRACE(name.toStdString());
        // The name is centred in the label's top line.
        const auto placed =
            std::find_if(laid.pages[size_t(c.page)].items.begin(), laid.pages[size_t(c.page)].items.end(),
                         [&](const PlacedItem& i) { return i.text == name; });
        ASSERT_NE(placed, laid.pages[size_t(c.page)].items.end());
        // 20.3 is half the label width of 40.6, so this is the middle of the label.
        EXPECT_NEAR(placed->mm.center().x(), c.left + 20.3, 0.5);
        EXPECT_GT(placed->mm.y(), c.top);  // its baseline in the label's top line
        EXPECT_LT(placed->mm.y(), c.top + 5);

        // The same label is measured again in the written PDF, so a slip in scale or page made
        // while writing shows even when the layout is right.
        const auto word = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == name; });
        ASSERT_NE(word, words.end());
        EXPECT_EQ(word->page, c.page);
        EXPECT_NEAR((word->left + word->right) / 2, c.left + 20.3, 0.5);
        EXPECT_NEAR(word->top, c.top + 0.8, 0.5);
    }
}

TEST_F(BarcodeLabels, TypedBarcodesThatAreNoEan13PrintAsTextAndAreNamed)
{
    struct Case {
        const char16_t* barcode;
        bool bars;
    } cases[] = {
        {u"8800000000015", true}, {u"4006381333931", true},
        {u"12345", false},        {u"8800000000016", false},  // wrong check digit
        {u"880000000001", false},                             // twelve digits
        {u"ABC-001", false},
    };
    std::vector<Line> lines;
    // The N in front keeps the name from being equal to the barcode, which is searched for as a
    // text of its own further down.
    for (const Case& c : cases)
        lines.push_back({QString::fromUtf16(c.barcode), u"N"_s + QString::fromUtf16(c.barcode), 1, 1000, true});
    const Line twice = lines[2];
    lines.push_back(twice);  // a product twice in the list is named once
    AddLines(lines);
    const BarcodeLabelRefill refill = BarcodeLabelQueue::Refill(*db.dm, 0);
    // The names come in list order, each with its barcode in brackets.
    EXPECT_EQ(refill.withoutBars, (QStringList{u"N12345 (12345)"_s, u"N8800000000016 (8800000000016)"_s,
                                               u"N880000000001 (880000000001)"_s, u"NABC-001 (ABC-001)"_s}));
    EXPECT_EQ(BarcodeLabelQueue::WithoutBarsMessage({u"a (1)"_s, u"b (2)"_s}),
              u"바코드가 올바르지 않아 막대 없이 인쇄됩니다:\ra (1)\rb (2)"_s);

    // Label n is at column n-1 of the first row; its bars, if any, lie there.
    const LaidOutReport laid = Sheet();
    for (size_t n = 0; n < std::size(cases); ++n) {
        const QString barcode = QString::fromUtf16(cases[n].barcode);
        SCOPED_TRACE(barcode.toStdString());
        EXPECT_EQ(BarcodeLabelSheet::GetsBars(barcode), cases[n].bars);
        // Whole-number division puts the sixth case, n = 5, at the start of the second row: left
        // 5, top 33.2.
        const double left = 5 + 40.6 * double(n % 5), top = 12 + 21.2 * double(n / 5);
        const QRectF label(left, top, 40.6, 21.2);
        int bars = 0;
        bool text = false;
        for (const PlacedItem& item : laid.pages.at(0).items) {
            // An item belongs to the label that holds its top left corner.
            if (!label.contains(item.mm.topLeft()))
                continue;
            // Each bar is a Fill item of its own. Only none or some matters here, not how many.
            bars += item.kind == PlacedItem::Kind::Fill;
            text = text || item.text == barcode;
        }
        EXPECT_EQ(bars > 0, cases[n].bars);
        EXPECT_EQ(text, !cases[n].bars);  // the stored text itself, not the digits under bars
    }
}

TEST_F(BarcodeLabels, RefusalsAndFailuresLeaveTheQueueAsItWas)
{
    // A label left from an earlier run, so that keeping the queue can be told from emptying it.
    db.dm->Run(u"INSERT INTO Barcode (Barcode, SangpumName, Danga) VALUES ('8800000000015', '이전', '100')"_s);
    const std::vector<QueuedLabel> before = Queue();

    // An empty working list, then blank counts off the sheet.
    struct Case {
        int blanks;
        QString message;
    };
    // Expects Refill to throw with exactly this message. ADD_FAILURE does not leave the function,
    // so the queue is compared even when nothing was thrown.
    auto refuse = [&](const Case& c) {
        SCOPED_TRACE(c.blanks);
        try {
            BarcodeLabelQueue::Refill(*db.dm, c.blanks);
            ADD_FAILURE() << "refill went through";
        } catch (const AppError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(Queue(), before);
    };
    EXPECT_FALSE(BarcodeLabelQueue::HasWorkingLines(*db.dm));
    refuse({0, u"인쇄할 상품이 없습니다."_s});
    AddLines({{A, u"샴푸"_s, 5, 12000, true}});
    EXPECT_TRUE(BarcodeLabelQueue::HasWorkingLines(*db.dm));
    // The nearest values on either side of the allowed range; 65 blanks would leave no place for a
    // label on the first sheet.
    for (const int blanks : {-1, 65})
        refuse({blanks, u"라벨 공란수는 0부터 64까지 입력하세요."_s});

    // A write that fails midway (the third label): nothing of the refill stays.
    db.dm->Run(
        u"CREATE TEMP TRIGGER FailThirdLabel BEFORE INSERT ON Barcode "
        "WHEN (SELECT count(*) FROM Barcode) >= 2 BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
    EXPECT_THROW(BarcodeLabelQueue::Refill(*db.dm, 0), AppError);
    // The old row is back and the labels written before the failure are gone, so the refill takes
    // effect as a whole or not at all.
    EXPECT_EQ(Queue(), before);

    // The full sheet's worth of blanks is allowed.
    db.dm->Run(u"DROP TRIGGER FailThirdLabel"_s);
    EXPECT_EQ(BarcodeLabelQueue::Refill(*db.dm, 64).blanks, 64);
    // 64 blanks and 5 labels. The earlier row is not among them: a refill that succeeds replaces
    // the queue.
    EXPECT_EQ(Queue().size(), 69u);
}

}  // namespace
