// The supplier ledger reports, read back from their PDF.

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/inventory/StockReportPeriod.h"
#include "core/inventory/StockReports.h"
#include "core/reports/ReportLayout.h"
#include "core/reports/ReportPdf.h"
#include "support/core/GuiApplication.h"
#include "support/core/PdfText.h"
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"

#include <gtest/gtest.h>
#include <QRegularExpression>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

// Constructed during static initialisation, so it exists before the first test lays out a report
// and writes it as a PDF.
static const UseGuiApplication gui;

namespace {

// One SangpumIn row as a test spells it. The date has to be yyyy-MM-dd, because AddLedger cuts the
// month out of it by position. The strings are UTF-16 literals that AddLedger converts, which
// keeps the row tables short.
struct Ledger {
    const char16_t* date;
    int company;
    const char16_t* name;
    int su;
    double danga;
    double sumPay;
};

// Each test gets a temporary home and database of its own. AddSupplier and AddLedger fill the
// tables, Print turns a prepared report into page text, and LineOf picks out the printed row to
// check, so the tests judge what reaches the paper and not only the query.
class StockReportsTest : public ::testing::Test {
protected:
    void SetUp() override { db = home.Open(); }

    void AddSupplier(int code, const QString& sangho, const QString& tel, const QString& fax)
    {
        db.dm->Run(u"INSERT INTO Company (Code, Sangho, Tel, Fax, JanPay) VALUES (?, ?, ?, ?, 0)"_s,
                   {code, sangho, tel, fax});
    }

    // Inserts the rows in the order given, which is the entry order the period report falls back
    // on within a day. CompanyName is made from the number (1 gives 상사1) and not read from
    // Company, so a row can name a supplier that has no record.
    void AddLedger(const std::vector<Ledger>& rows)
    {
        for (const Ledger& r : rows) {
            const QString date = QString::fromUtf16(r.date);
            const QString name = QString::fromUtf16(r.name);
            // The name alone marks a payment: such a row gets a NULL product code and an empty bar
            // code, every other row gets product 7.
            const bool payment = name == u"결제 처리"_s;
            // GMonth is the first seven characters of the date: 2024-03-05 is filed under 2024-03.
            db.dm->Run(
                u"INSERT INTO SangpumIn (GDate, GMonth, Companycode, CompanyName, SangpumCode, BarCode, "
                "SangpumName, Su, Danga, SumPay) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {date, date.left(7), r.company, u"상사%1"_s.arg(r.company), payment ? QVariant() : QVariant(7),
                 payment ? u""_s : u"8800000000077"_s, name, r.su, r.danga, r.sumPay});
        }
    }

    // The report's pages as pdftotext lays them out.
    QStringList Print(PreparedReport report, qint64* rows = nullptr)
    {
        const LaidOutReport laid = ReportLayout::Run(report.definition, *report.rows);
        if (rows)
            *rows = laid.rows;
        // Every call writes the same report.pdf. A second Print in one test replaces the first,
        // whose text has been read out by then.
        const QString pdf = home.File(u"report.pdf"_s);
        ReportPdf::Write(laid, pdf);
        return PdfPages(pdf);
    }

    // Returns the first line holding the word, with runs of spaces squeezed to one, so expected
    // texts don't depend on column widths. Without a match it returns an empty string, and the
    // caller's comparison fails. The word must not occur earlier on the page than in the row
    // meant.
    static QString LineOf(const QString& text, const QString& word)
    {
        for (const QString& line : text.split(u'\n'))
            if (line.contains(word))
                return line.simplified();
        return {};
    }

    // Members are destroyed in reverse order, so the database goes before the home it was opened
    // from.
    TempHome home;
    OpenedDatabase db;
};

// Checks every case twice: KindText called directly, and the kind printed in the row, so the
// report cannot drift from the function.
TEST_F(StockReportsTest, KindColumnFollowsTheSignsOfEachMovement)
{
    struct Case {
        const char16_t* name;
        int su;
        double sumPay;
        const char16_t* kind;
    } cases[] = {
        {u"구매품", 3, 3000, u"입고"},    {u"반품품", -2, -1000, u"반품"},
        {u"결제 처리", 0, 5000, u"결제"}, {u"영수량차감", 0, -700, u"반품"},  // no quantity but money back: a return
        {u"영수량영원", 0, 0, u"입고"},   {u"영수량추가", 0, 800, u"입고"},   // only the payment's own name makes a
                                                                              // payment
    };
    // All rows share one date, supplier and unit price; only name, quantity and sum differ, and
    // those are what KindText is given.
    std::vector<Ledger> rows;
    for (const Case& c : cases) {
        EXPECT_EQ(StockReports::KindText(c.su, Won(qint64(c.sumPay)), QString::fromUtf16(c.name)),
                  QString::fromUtf16(c.kind));
        rows.push_back({u"2024-03-05", 1, c.name, c.su, 1000, c.sumPay});
    }
    AddLedger(rows);
    const QString page = Print(StockReports::Period(*db.dm, QDate(2024, 3, 1), QDate(2024, 3, 31))).join(u'\n');
    for (const Case& c : cases) {
        const QString line = LineOf(page, QString::fromUtf16(c.name));
        SCOPED_TRACE(line.toStdString());
        // The supplier is matched together with the kind because the name 반품품 itself contains 반품;
        // a search for the kind alone would pass on the name.
        EXPECT_TRUE(line.contains(u" %1 상사1"_s.arg(QString::fromUtf16(c.kind))));
    }
    // A payment has no product: its code is blank, not 0.
    EXPECT_TRUE(LineOf(page, u"결제 처리"_s).startsWith(u"결제 처리"_s)) << LineOf(page, u"결제 처리"_s).toStdString();
    EXPECT_TRUE(LineOf(page, u"구매품"_s).startsWith(u"7 구매품"_s));
}

// The period takes in its first and last day, orders rows by date and then by entry, and adds
// returns and payments into one sum.
TEST_F(StockReportsTest, PeriodIncludesBothEndsInDateThenEntryOrderAndSumsEveryKind)
{
    AddSupplier(1, u"가나상사"_s, {}, {});
    // The first and last rows lie one day outside March on either side. The rows between are
    // entered out of date order, so a report in plain entry order would put 말일 ahead of the rest.
    AddLedger({
        {u"2024-02-29", 1, u"전달", 1, 100, 100},
        {u"2024-03-31", 1, u"말일", 1, 2000, 2000},
        {u"2024-03-01", 2, u"첫날하나", 3, 1000, 3000},
        {u"2024-03-01", 1, u"첫날가나", -1, 1000, -1000},  // entered later: after 첫날하나, though its name sorts first
        {u"2024-03-15", 1, u"결제 처리", 0, 0, 5000},
        {u"2024-04-01", 1, u"다음달", 1, 100, 100},
    });
    qint64 rows = 0;
    const QStringList pages = Print(StockReports::Period(*db.dm, QDate(2024, 3, 1), QDate(2024, 3, 31)), &rows);
    // An ASSERT, since first() below needs a page to exist.
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages.first();
    // Six rows were entered and the two outside March drop out.
    EXPECT_EQ(rows, 4);
    EXPECT_TRUE(page.contains(u"기간 거래내역 출력"_s));
    EXPECT_FALSE(page.contains(u"전달"_s) || page.contains(u"다음달"_s));
    // indexOf gives -1 for a missing name. Requiring first >= 0 and then a strictly rising chain
    // also proves that the other three were found.
    const qsizetype first = page.indexOf(u"첫날하나"_s), second = page.indexOf(u"첫날가나"_s),
                    payment = page.indexOf(u"결제 처리"_s), last = page.indexOf(u"말일"_s);
    EXPECT_TRUE(first >= 0 && first < second && second < payment && payment < last) << page.toStdString();
    EXPECT_EQ(LineOf(page, u"합계"_s), u"합계 9,000"_s);  // 3,000 − 1,000 + 5,000 + 2,000
    EXPECT_TRUE(LineOf(page, u"첫날가나"_s).endsWith(u"반품 상사1 -1 -1,000"_s))
        << LineOf(page, u"첫날가나"_s).toStdString();

    // No rows: an empty report with its sum of 0.
    EXPECT_EQ(LineOf(Print(StockReports::Period(*db.dm, QDate(2025, 1, 1), QDate(2025, 1, 31))).join(u'\n'), u"합계"_s),
              u"합계 0"_s);
}

TEST_F(StockReportsTest, PeriodChoiceDefaultsToThisMonthAndRefusesABadPeriod)
{
    // A leap February, a December that must not run into the next year, and a today that is itself
    // the first of the month.
    struct Month {
        QDate today, from, to;
    } months[] = {
        {QDate(2024, 2, 10), QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {QDate(2023, 12, 31), QDate(2023, 12, 1), QDate(2023, 12, 31)},
        {QDate(2024, 4, 1), QDate(2024, 4, 1), QDate(2024, 4, 30)},
    };
    for (const Month& m : months) {
        const StockReportPeriod p = StockReportPeriod::MonthOf(m.today);
        EXPECT_EQ(p.from, m.from);
        EXPECT_EQ(p.to, m.to);
    }
    // A default QDate is invalid. Each cause has its own message, so a missing start is reported
    // as such and not as a wrong order.
    struct Bad {
        QDate from, to;
        QString message;
    } bad[] = {
        {QDate(2024, 3, 2), QDate(2024, 3, 1), u"시작일이 종료일보다 늦습니다."_s},
        {QDate(), QDate(2024, 3, 1), u"시작일이 올바르지 않습니다."_s},
        {QDate(2024, 3, 1), QDate(), u"종료일이 올바르지 않습니다."_s},
    };
    for (const Bad& b : bad) {
        // The refusal has to come from Period itself, before anything is printed. ADD_FAILURE
        // doesn't leave the loop, so the remaining cases still run.
        try {
            StockReports::Period(*db.dm, b.from, b.to);
            ADD_FAILURE() << "accepted " << b.message.toStdString();
        } catch (const AppError& e) {
            EXPECT_EQ(e.message(), b.message);
        }
    }
    // One day is a period.
    EXPECT_NO_THROW(StockReportPeriod::Check(QDate(2024, 3, 1), QDate(2024, 3, 1)));
}

TEST_F(StockReportsTest, BySupplierGroupsEachSupplierAndCountsItsRowsAfresh)
{
    // The report prints its date from the Clock, so the time is pinned until the report has been
    // laid out.
    Clock::Fix(QDateTime(QDate(2024, 5, 2), QTime(9, 0)));
    // Supplier 2 is entered before supplier 1 to show that the groups follow the code. Supplier 3
    // has no ledger rows and must not get a heading.
    AddSupplier(2, u"나중상사"_s, u"02-222-2222"_s, u"02-222-2223"_s);
    AddSupplier(1, u"먼저상사"_s, u"02-111-1111"_s, u"02-111-1112"_s);
    AddSupplier(3, u"거래없음"_s, {}, {});
    AddLedger({
        {u"2024-03-02", 1, u"먼저둘", 2, 500, 1000},
        {u"2024-03-01", 2, u"나중하나", 1, 700, 700},
        {u"2024-03-01", 1, u"먼저하나", 1, 500, 500},
        {u"2024-03-09", 1, u"결제 처리", 0, 0, 1500},
        {u"2024-03-01", 9, u"지운거래처", 1, 100, 100},  // its supplier was deleted
    });
    qint64 rows = 0;
    const QStringList pages = Print(StockReports::BySupplier(*db.dm), &rows);
    Clock::Fix(std::nullopt);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages.first();
    // Five rows were entered; the one for company 9 has no Company record and isn't printed.
    EXPECT_EQ(rows, 4);
    EXPECT_TRUE(page.contains(u"거래처별 거래 내역 출력"_s));
    EXPECT_TRUE(LineOf(page, u"출력일:"_s).contains(QRegularExpression(u"출력일: 2024-05-02 .*Page 1$"_s)))
        << LineOf(page, u"출력일:"_s).toStdString();
    EXPECT_FALSE(page.contains(u"거래없음"_s) || page.contains(u"지운거래처"_s));

    // Supplier 1 first, its rows by date; then supplier 2 with a count of its own.
    const QString expected[] = {
        u"거래처 1 먼저상사 TEL: 02-111-1111 FAX: 02-111-1112"_s,
        u"2024-03-01 먼저하나 500 1 500"_s,
        u"2024-03-02 먼저둘 500 2 1,000"_s,
        u"2024-03-09 결제 처리 0 0 1,500"_s,
        u"총 3 건 입니다."_s,
        u"거래처 2 나중상사 TEL: 02-222-2222 FAX: 02-222-2223"_s,
        u"2024-03-01 나중하나 700 1 700"_s,
        u"총 1 건 입니다."_s,
    };
    // Keeps only supplier headings, dated rows and group counts. The space after 거래처 matters:
    // without it the title, which begins with 거래처별, would be picked up too.
    QStringList lines;
    for (const QString& line : page.split(u'\n')) {
        const QString l = line.simplified();
        if (!l.isEmpty() && (l.startsWith(u"거래처 "_s) || l.startsWith(u"2024-"_s) || l.startsWith(u"총 "_s)))
            lines << l;
    }
    // Comparing whole lists checks order, grouping and both counts at once: 3 for the first
    // supplier, then 1 and not 4 for the second.
    EXPECT_EQ(lines, QStringList(std::begin(expected), std::end(expected)));
}

}  // namespace
