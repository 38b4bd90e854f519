// velmira-admin export and the analysis prints: the same files and sheets
// the screen makes, written from the command line and read back.

#include "AnalysisFixture.h"

#include "support/core/PdfText.h"
#include "support/core/QStringPrinter.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Runs the admin program as a separate process on the fixture's home, so each test covers argument
// parsing, exit code and messages as well as the result. Files go to a second temporary directory,
// apart from the database.
class AnalysisAdminTest : public AnalysisFixture {
protected:
    ProcessResult Admin(const QStringList& args)
    {
        // The home option goes in front of the subcommand, so no test can reach a database other
        // than the fixture's.
        return RunProgram(QString::fromUtf8(VELMIRA_ADMIN_PATH), QStringList{u"--home"_s, home.Path()} + args);
    }
    QTemporaryDir out;
};

TEST_F(AnalysisAdminTest, ExportWritesTheDataSetWithConditionsAndSort)
{
    const QString csv = out.filePath(u"customers.csv"_s);
    const ProcessResult r =
        Admin({u"export"_s, u"0"_s, csv, u"--where"_s, u"Outpay=1,000..5,000"_s, u"--sort"_s, u"Gono:desc"_s});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), u"rows: 3"_s);
    // Drops the three bytes of the UTF-8 mark, then the empty piece after the last CRLF. The head
    // and three rows remain, which makes four lines.
    const QStringList lines = QString::fromUtf8(ReadFileBytes(csv).mid(3)).split(u"\r\n"_s, Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines.at(1).startsWith(u"00003,"_s));
    EXPECT_TRUE(lines.at(3).startsWith(u"00001,"_s));
    EXPECT_TRUE(lines.at(1).contains(u"******-*******"_s));

    const QString htm = out.filePath(u"visits.htm"_s);
    // The data set is named by its text here, where the first export used its index.
    const ProcessResult v =
        Admin({u"export"_s, u"기간 크리닉 현황"_s, htm, u"--from"_s, u"2024-03-01"_s, u"--to"_s, u"2024-03-31"_s});
    ASSERT_EQ(v.exitCode, 0) << v.err.toStdString();
    EXPECT_EQ(v.out.trimmed(), u"rows: 4"_s);
}

TEST_F(AnalysisAdminTest, RefusedExportsWriteNothing)
{
    // A column the data set refuses ends with 1. A separator, an unsupported extension or an
    // unknown index ends with 2. The message must name the cause in both cases.
    struct Case {
        QStringList args;
        int exitCode;
        const char* message;
    } cases[] = {
        {{u"0"_s, u"x.csv"_s, u"--where"_s, u"Name; DROP TABLE Gomast=a..b"_s}, 1, "Name; DROP TABLE Gomast"},
        {{u"0"_s, u"x.csv"_s, u"--sort"_s, u"SangpumName"_s}, 1, "SangpumName"},
        {{u"4"_s, u"x.csv"_s}, 2, "구분선"},
        {{u"0"_s, u"x.pdf"_s}, 2, "확장자"},
        {{u"99"_s, u"x.csv"_s}, 2, "99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        QStringList args = c.args;
        // The table holds bare file names. The full path is put back into args, so the check below
        // looks at the very path the program was given.
        args[1] = out.filePath(args[1]);
        const ProcessResult r = Admin(QStringList{u"export"_s} + args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(args[1]));
    }
    // The column text carrying a DROP TABLE left the table and its four rows in place.
    EXPECT_EQ(dm().Scalar(u"SELECT count(*) FROM \"Gomast\""_s).toInt(), 4);
}

TEST_F(AnalysisAdminTest, ThePrintCarriesTitleDateAndPageNumber)
{
    struct Case {
        QStringList args;
        const char* title;
    } cases[] = {
        {{u"--set"_s, u"5"_s, u"--from"_s, u"2024-03-01"_s, u"--to"_s, u"2024-03-31"_s},
         "기간 크리닉 현황[2024-03-01~2024-03-31]"},
        {{u"--set"_s, u"회원 등록 현황"_s}, "회원 등록 현황"},
        {{u"--set"_s, u"15"_s, u"--staff"_s, u"가영"_s, u"--from"_s, u"2024-03-01"_s, u"--to"_s, u"2024-03-31"_s},
         "가영의 인센티브 합계 [2024-03-01~2024-03-31]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const QString pdf = out.filePath(u"analysis.pdf"_s);
        const ProcessResult r = Admin(QStringList{u"report"_s, u"analysis"_s, u"--out"_s, pdf} + c.args);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QString text = PdfPages(pdf).join(u'\n');
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.title))) << text.toStdString();
        EXPECT_TRUE(text.contains(u"출력일 :"_s));
        EXPECT_TRUE(text.contains(u"Page. 1"_s));
    }
    // Masked in the print as well (the narrow column may wrap the number).
    const QString pdf = out.filePath(u"customers.pdf"_s);
    ASSERT_EQ(Admin({u"report"_s, u"analysis"_s, u"--out"_s, pdf, u"--set"_s, u"0"_s}).exitCode, 0);
    const QString text = PdfPages(pdf, false).join(u'\n');
    EXPECT_TRUE(text.contains(u"****"_s));
    // These are the digits after the hyphen of a stored resident number. The mask leaves only the
    // first of them, so the whole run must not appear.
    EXPECT_FALSE(text.contains(u"2345678"_s));
    EXPECT_FALSE(text.contains(u"비밀 메모"_s));  // hidden columns are not printed
}

TEST_F(AnalysisAdminTest, LabelsLeaveTheBlanksEmptyAndChooseTheAddress)
{
    // Addresses hold 60 characters: a line wider than its label is set smaller, not cut.
    const QString wide = u"경기도 성남시 분당구 정자일로 아주긴건물이름 제일동 천이백삼십사호 맨끝단어"_s;
    // Customer 00003 gets mail at work, so the long text lands on a label that is printed.
    dm().Run(u"UPDATE \"Gomast\" SET \"Juso21\" = ? WHERE \"Gono\" = '00003'"_s, {wide});
    const QString pdf = out.filePath(u"labels.pdf"_s);
    const ProcessResult r = Admin({u"report"_s, u"labels"_s, u"--out"_s, pdf, u"--blank"_s, u"3"_s});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const std::vector<PdfWord> words = PdfWords(pdf);
    // Customers 00001, 00003, 00004 take mail: the fourth, fifth and sixth labels.
    struct Case {
        const char* gono;
        int column, row;
        const char* shown;     // the address line printed
        const char* notShown;  // the other one
    } cases[] = {
        {"00001", 1, 1, "자택2", "직장2"},  // home
        {"00003", 0, 2, "직장2", "자택2"},  // work
        {"00004", 1, 2, "직장2", "자택2"},  // no choice: work
    };
    // Finds a word by text and position together, with a small tolerance because fonts shift the
    // edges slightly.
    auto at = [&](const QString& text, double left, double top) {
        return std::any_of(words.begin(), words.end(), [&](const PdfWord& w) {
            return w.text == text && std::abs(w.left - left) < 0.6 && std::abs(w.top - top) < 0.8;
        });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gono);
        // Labels fill two columns row by row. After three blanks the fourth label is column 1, row
        // 1: left is 5 + 101.5 = 106.5 and top is 16 + 33.9 = 49.9, so number 00001 is looked for
        // at 116.9, 67.1.
        const double left = 5 + c.column * 101.5, top = 16 + c.row * 33.9;
        EXPECT_TRUE(at(QString::fromLatin1(c.gono), left + 10.4, top + 17.2));
        EXPECT_TRUE(at(QString::fromUtf8(c.shown), left + 10.0, top + 9.9));
        EXPECT_FALSE(at(QString::fromUtf8(c.notShown), left + 10.0, top + 9.9));
    }
    // Nothing printed on the three blank positions.
    for (const PdfWord& w : words)
        EXPECT_FALSE(w.top < 16 + 33.9 * 1.5 && !(w.left > 5 + 101.5 && w.top > 16 + 33.9)) << w.text.toStdString();
    const auto last =
        std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == u"맨끝단어"_s; });
    ASSERT_NE(last, words.end());
    // Customer 00003 is in the left column: label edge 5, inset 10 and text width 80 put the right
    // limit at 95, with 0.5 for rounding.
    EXPECT_LT(last->right, 5 + 10 + 80 + 0.5);
    // A data set without recipients prints no labels.
    EXPECT_EQ(Admin({u"report"_s, u"labels"_s, u"--out"_s, pdf, u"--set"_s, u"1"_s}).exitCode, 1);
}

}  // namespace
