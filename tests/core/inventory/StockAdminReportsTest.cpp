// velmira-admin report stock-period, stock-by-supplier and barcode-labels,
// run as the program.

#include "support/core/GuiApplication.h"
#include "support/core/PdfText.h"
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"

#include <gtest/gtest.h>
#include <QFile>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

// At file scope, so it is in place before any test calls the PDF helpers.
static const UseGuiApplication gui;

namespace {

// Sets up a home folder and runs the admin program on it as a separate process. The fixture keeps
// no database handle: SetUp and AddWorkingLine each open and close their own, so the rows are in
// the file before the program starts.
class StockAdminReports : public ::testing::Test {
protected:
    void SetUp() override
    {
        const OpenedDatabase db = home.Open();
        db.dm->Run(u"INSERT INTO Company (Code, Sangho, JanPay) VALUES (1, '가나상사', 0)"_s);
        // Two rows in March and one in April, so the March period reports 2 rows and the supplier
        // report 3.
        for (const auto& [date, su] :
             {std::pair{u"2024-03-01"_s, 2}, std::pair{u"2024-03-20"_s, 1}, std::pair{u"2024-04-02"_s, 4}})
            db.dm->Run(
                u"INSERT INTO SangpumIn (GDate, GMonth, Companycode, CompanyName, SangpumCode, SangpumName, "
                "Su, Danga, SumPay) VALUES (?, ?, 1, '가나상사', 1, '샴푸', ?, 1000, ?)"_s,
                {date, date.left(7), su, su * 1000});
    }

    // Not part of SetUp, because the refusal test needs to begin with an empty working list.
    void AddWorkingLine()
    {
        const OpenedDatabase db = home.Open();
        db.dm->Run(
            u"INSERT INTO SangpumInTmp (Code, BarCode, Name, Su, Danga, SumPay, SalePay, prnstatus) "
            "VALUES (1, '12345', '샴푸', 3, 1000, 3000, 12000, 1)"_s);
    }

    // The home option goes before the command's own arguments, so each run works on the test's
    // folder.
    ProcessResult Admin(const QStringList& args)
    {
        return RunProgram(QString::fromUtf8(VELMIRA_ADMIN_PATH), QStringList{u"--home"_s, home.Path()} + args);
    }

    TempHome home;
};

TEST_F(StockAdminReports, WritesEachReportAsAPdf)
{
    AddWorkingLine();
    const QString pdf = home.File(u"out.pdf"_s);
    struct Case {
        QStringList args;
        QString out;
        QString text;
    } cases[] = {
        {{u"stock-period"_s, u"--from"_s, u"2024-03-01"_s, u"--to"_s, u"2024-03-31"_s},
         u"pages: 1\nrows: 2\n"_s,
         u"기간 거래내역 출력"_s},
        {{u"stock-by-supplier"_s}, u"pages: 1\nrows: 3\n"_s, u"총 3 건 입니다."_s},
        // 4 blanks and 3 labels; a typed barcode prints as its text.
        {{u"barcode-labels"_s, u"--blank"_s, u"4"_s}, u"pages: 1\nrows: 7\n"_s, u"가격 : 12,000"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        // The exit code is asserted first with the error text as its message, since the output and
        // the PDF mean nothing after a failed run.
        const ProcessResult r = Admin(QStringList{u"report"_s} + c.args + QStringList{u"--out"_s, pdf});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, c.out);
        EXPECT_TRUE(PdfPages(pdf).join(u'\n').contains(c.text));
        // All cases write to the same path. Removing the file keeps a later case from passing on
        // the PDF of the one before.
        QFile::remove(pdf);
    }
}

TEST_F(StockAdminReports, RefusalsExitOneWithTheFormsMessage)
{
    const QString pdf = home.File(u"out.pdf"_s);
    // No working line yet, so the empty list is what refuses.
    ProcessResult r = Admin({u"report"_s, u"barcode-labels"_s, u"--out"_s, pdf});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, u"인쇄할 상품이 없습니다.\n"_s);
    AddWorkingLine();
    // With a line in the list, only the blank count, one above the limit, can be the reason.
    r = Admin({u"report"_s, u"barcode-labels"_s, u"--blank"_s, u"65"_s, u"--out"_s, pdf});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, u"라벨 공란수는 0부터 64까지 입력하세요.\n"_s);
    r = Admin(
        {u"report"_s, u"stock-period"_s, u"--from"_s, u"2024-03-31"_s, u"--to"_s, u"2024-03-01"_s, u"--out"_s, pdf});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, u"시작일이 종료일보다 늦습니다.\n"_s);
    // Checked once for the three runs, as they share the path: a refused report leaves no file
    // behind.
    EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
