// The three cash-book reports, printed to PDF and read back.

#include "support/core/GuiApplication.h"
#include "support/core/PdfText.h"
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"

#include "core/cashbook/AccountCodes.h"
#include "core/cashbook/CashBook.h"
#include "core/cashbook/CashBookReports.h"
#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/reports/ReportLayout.h"
#include "core/reports/ReportPdf.h"

#include <gtest/gtest.h>
#include <QRegularExpression>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

// Constructed during static initialisation, so it is in place before a test body lays out or
// writes a report.
static const UseGuiApplication gui;

namespace {

using Kind = CashBookReports::Kind;

// March 2026: three lines on "0001 매출" (the first two on one day, entered
// in reverse of their text order), one on "0002 재료비", one on "0003 광고비",
// a code deleted afterwards; a line in February and one in April.
class CashBookReport : public ::testing::Test {
protected:
    // The codes go in first, then the lines, and one code is deleted last, so its line was saved
    // while the code still existed.
    void SetUp() override
    {
        // 2 April lies outside March and matches no line's day, so finding 2026-04-02 on a page
        // can only mean the print date.
        Clock::Fix(QDateTime(QDate(2026, 4, 2), QTime(17, 0)));
        db = home.Open();
        const struct {
            const char *name, *kind;
        } codes[] = {{"매출", "수입"}, {"재료비", "지출"}, {"광고비", "지출"}};
        // The lines below name their codes as literals, so the order of this array has to agree
        // with the numbers NewCode hands out: 매출 must get 0001, 재료비 0002 and 광고비 0003.
        for (const auto& c : codes) {
            AccountCode code = AccountCodes::NewCode(dm());
            code.gaejungName = QString::fromUtf8(c.name);
            code.inorOut = QString::fromUtf8(c.kind);
            AccountCodes::Save(dm(), code);
        }
        const struct {
            const char *day, *code, *name, *text;
            qint64 in, out;
        } lines[] = {
            {"2026-02-27", "0001", "매출", "이월매출", 5000, 0},
            {"2026-03-04", "0001", "매출", "둘째매출", 20000, 0},
            {"2026-03-04", "0001", "매출", "첫째매출", 10000, 0},
            {"2026-03-02", "0002", "재료비", "샴푸구입", 0, 7000},
            {"2026-03-09", "0001", "매출", "셋째매출", 1234000, 0},
            {"2026-03-10", "0003", "광고비", "전단인쇄", 0, 3000},
            {"2026-04-01", "0001", "매출", "사월매출", 40000, 0},
        };
        // Saved out of day order on purpose: 2026-03-02 goes in after 2026-03-04. In book order
        // the balances run 5,000, -2,000, 18,000, 28,000, 1,262,000, 1,259,000 and 1,299,000.
        for (const auto& l : lines) {
            CashLine line;
            line.gDate = QString::fromUtf8(l.day);
            line.gaejungCode = QString::fromUtf8(l.code);
            line.gaejungName = QString::fromUtf8(l.name);
            line.inOutText = QString::fromUtf8(l.text);
            line.inpay = Won(l.in);
            line.outpay = Won(l.out);
            CashBook::SaveCashLine(dm(), line);
        }
        // The last code listed has to be 0003 for the tests below to hold. Only the code is
        // deleted; the line of 2026-03-10 carries its own copy of the code and name.
        const std::vector<AccountCode> all = AccountCodes::List(dm());
        AccountCodes::Delete(dm(), all.back().no);
    }
    void TearDown() override { Clock::Fix(std::nullopt); }

    Dm& dm() { return *db.dm; }
    // The report's one page as pdftotext lays it out.
    QString Page(Kind kind, int expectedRows)
    {
        // Runs the whole path for March: build the rows, lay them out, write the PDF, read its
        // text back. It also fills placed, so a test must call Page before it looks there. If the
        // PDF yields no page, value(0) gives an empty string and the later checks fail without an
        // index error.
        PreparedReport report = CashBookReports::Build(dm(), kind, u"2026-03-01"_s, u"2026-03-31"_s);
        const LaidOutReport laid = ReportLayout::Run(report.definition, *report.rows);
        EXPECT_EQ(laid.rows, expectedRows);
        placed = laid.PageTexts(0);
        const QString pdf = home.File(u"report.pdf"_s);
        ReportPdf::Write(laid, pdf);
        const QStringList pages = PdfPages(pdf);
        EXPECT_EQ(pages.size(), 1);
        return pages.value(0);
    }

    TempHome home;
    OpenedDatabase db;
    QStringList placed;  // the texts as laid out (pdftotext folds blanks)
};

// Searches anywhere in the page. A \s+ in the pattern bridges the column gaps, whatever their
// width, and also matches a line break.
bool Has(const QString& page, const QString& pattern)
{
    return page.contains(QRegularExpression(pattern));
}

TEST_F(CashBookReport, TheCashBookListsThePeriodInBookOrderWithBalances)
{
    // Five of the seven lines fall in March; the one whose code was deleted is among them.
    const QString page = Page(Kind::CashBook, 5);
    EXPECT_TRUE(placed.contains(u"현 금   출 납 부"_s)) << placed.join(u'|').toStdString();
    EXPECT_TRUE(page.contains(u"2026-04-02"_s));  // printed today
    EXPECT_TRUE(Has(page, u"담당\\s+과장\\s+부장\\s+사장"_s));
    EXPECT_TRUE(Has(page, u"년월일\\s+계정코드\\s+계정명\\s+내용\\s+수입\\s+지출\\s+잔금"_s));
    // The opening February line counts in the balances but is not listed.
    EXPECT_FALSE(page.contains(u"이월매출"_s));
    EXPECT_FALSE(page.contains(u"사월매출"_s));
    const qsizetype shampoo = page.indexOf(u"샴푸구입"_s), second = page.indexOf(u"둘째매출"_s),
                    first = page.indexOf(u"첫째매출"_s), third = page.indexOf(u"셋째매출"_s);
    // Checking shampoo against -1 is enough, since the others must be greater still. Within
    // 2026-03-04 the line entered first is printed first.
    EXPECT_TRUE(shampoo >= 0 && shampoo < second && second < first && first < third) << page.toStdString();
    // The balance is 5,000 from February less 7,000, which shows that the column does not restart
    // at the period's first day.
    EXPECT_TRUE(Has(page, u"2026-03-02\\s+0002\\s+재료비\\s+샴푸구입\\s+0\\s+7,000\\s+-2,000"_s)) << page.toStdString();
    EXPECT_TRUE(Has(page, u"셋째매출\\s+1,234,000\\s+0\\s+1,262,000"_s));
    EXPECT_TRUE(Has(page, u"전단인쇄\\s+0\\s+3,000\\s+1,259,000"_s));  // its code is gone; the line stays
    EXPECT_TRUE(placed.contains(u"총 5 건"_s));
    // The sums cover the listed lines only: 20,000 + 10,000 + 1,234,000 in, 7,000 + 3,000 out.
    // Their difference of 1,254,000 is therefore 5,000 below the last balance, the amount carried
    // in from February.
    EXPECT_TRUE(
        Has(page, u"총\\s*5\\s*건\\s+수입합계:\\s+1,264,000\\s+지출합계:\\s+10,000\\s+잔금합계:\\s+1,254,000"_s))
        << page.toStdString();
}

TEST_F(CashBookReport, TotalsByAccountHaveOneRowPerCodeAndName)
{
    const QString page = Page(Kind::AccountTotals, 3);
    EXPECT_TRUE(page.contains(u"계정별 합계"_s));
    EXPECT_TRUE(page.contains(u"2026-04-02"_s));
    EXPECT_TRUE(Has(page, u"계정코드\\s+계정명\\s+수입금액\\s+지출금액\\s+잔여금액"_s));
    // The three March lines on 0001 fold into one row. No February amount enters here.
    EXPECT_TRUE(Has(page, u"0001\\s+매출\\s+1,264,000\\s+0\\s+1,264,000"_s)) << page.toStdString();
    EXPECT_TRUE(Has(page, u"0002\\s+재료비\\s+0\\s+7,000\\s+-7,000"_s));
    // The deleted code still has its row, under the name stored with the line.
    EXPECT_TRUE(Has(page, u"0003\\s+광고비\\s+0\\s+3,000\\s+-3,000"_s));
    EXPECT_TRUE(Has(page, u"총 3 건입니다.\\s+1,264,000\\s+10,000\\s+1,254,000"_s)) << page.toStdString();
}

TEST_F(CashBookReport, TheLedgerNumbersEachGroupAndLeavesOutDeletedCodes)
{
    // Three lines on 0001 and one on 0002. The line on 0003 is dropped because its code no longer
    // exists, unlike in the other two reports.
    const QString page = Page(Kind::AccountLedger, 4);
    EXPECT_TRUE(page.contains(u"계정별 원장"_s));
    EXPECT_TRUE(Has(page, u"계정코드:\\s*0001\\s+계정명:\\s*매출"_s)) << page.toStdString();
    EXPECT_TRUE(Has(page, u"1\\s+2026-03-04\\s+둘째매출\\s+20,000"_s)) << page.toStdString();
    EXPECT_TRUE(Has(page, u"2\\s+2026-03-04\\s+첫째매출\\s+10,000"_s));
    EXPECT_TRUE(Has(page, u"3\\s+2026-03-09\\s+셋째매출\\s+1,234,000"_s));
    // A side without amounts is left blank here, not printed as 0, so nothing but space may follow
    // 지출소계 up to the line end.
    EXPECT_TRUE(Has(page, u"소계\\s+총 3 건 입니다.\\s+수입소계\\s+1,264,000\\s+지출소계\\s*\\n"_s))
        << page.toStdString();
    // The next group counts from 1 again.
    EXPECT_TRUE(Has(page, u"계정코드:\\s*0002[^\\n]*\\n\\s*1\\s+2026-03-02\\s+샴푸구입"_s)) << page.toStdString();
    EXPECT_TRUE(Has(page, u"소계\\s+총 1 건 입니다.\\s+수입소계\\s+지출소계\\s+7,000"_s));
    EXPECT_FALSE(page.contains(u"전단인쇄"_s));
    EXPECT_FALSE(page.contains(u"0003"_s));
    // The grand total leaves out the 3,000 of the dropped line as well: 7,000 out, where the cash
    // book shows 10,000.
    EXPECT_TRUE(Has(page, u"총계\\s+총 4 건 입니다.\\s+수입합계\\s+1,264,000\\s+지출합계\\s+7,000"_s))
        << page.toStdString();
}

TEST_F(CashBookReport, ThePeriodMustBeTwoCompleteDaysInOrder)
{
    // An empty last day, an empty input mask, a month without a day, and two valid days in reverse
    // order.
    const std::pair<QString, QString> periods[] = {
        {u"2026-03-01"_s, u""_s},
        {u"2026-03-01"_s, u"    -  -  "_s},
        {u"2026-03"_s, u"2026-03-31"_s},
        {u"2026-03-31"_s, u"2026-03-01"_s},
    };
    for (const Kind kind : {Kind::CashBook, Kind::AccountTotals, Kind::AccountLedger})
        for (const auto& [first, last] : periods) {
            SCOPED_TRACE((first + u'~' + last).toStdString());
            try {
                CashBookReports::Build(dm(), kind, first, last);
                // Reached only if Build returns normally, so a period accepted by mistake fails
                // the test.
                ADD_FAILURE() << "built";
            } catch (const AppError& e) {
                EXPECT_EQ(e.message(), u"기간을 설정하세요..."_s);
            }
        }
}

// Runs the admin program as a process of its own on the fixture's home, so it sees only what the
// core has already stored there. The row counts must equal those of the tests above.
TEST_F(CashBookReport, TheAdminCommandPrintsEachReport)
{
    const struct {
        QString name;
        int rows;
    } reports[] = {{u"cashbook"_s, 5}, {u"account-totals"_s, 3}, {u"account-ledger"_s, 4}};
    for (const auto& r : reports) {
        SCOPED_TRACE(r.name.toStdString());
        const QString pdf = home.File(r.name + u".pdf"_s);
        const ProcessResult result = RunProgram(QString::fromUtf8(VELMIRA_ADMIN_PATH),
                                                {u"--home"_s, home.Path(), u"report"_s, r.name, u"--out"_s, pdf,
                                                 u"--from"_s, u"2026-03-01"_s, u"--to"_s, u"2026-03-31"_s});
        // Stops at the first failing report and shows the program's error output, since the checks
        // after it need a finished run.
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(result.out, u"pages: 1\nrows: %1\n"_s.arg(r.rows));
        EXPECT_EQ(PdfPages(pdf).size(), 1);
    }
}

}  // namespace
