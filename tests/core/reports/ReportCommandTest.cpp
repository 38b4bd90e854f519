// velmira-admin report, run as the program it is.

#include "core/visits/ClinicStyleCatalog.h"
#include "support/core/GuiApplication.h"
#include "support/core/PdfText.h"
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"

#include <gtest/gtest.h>
#include <QFile>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

static const UseGuiApplication gui;

namespace {

// Runs the admin program as a child process on a temporary home and judges it from outside: exit
// code, both output streams and the file it leaves.
class ReportCommand : public ::testing::Test {
protected:
    // The returned database is dropped at once, so the fixture holds no handle on it while the
    // program runs.
    void SetUp() override { home.Open(); }

    // Gives the catalogue two entries, the "rows: 2" of the success case. Tests that skip this
    // call run against an empty catalogue, which the command refuses with exit code 1. The local
    // handle is gone when the function returns, before Admin() starts the program.
    void AddTreatments()
    {
        const OpenedDatabase db = home.Open();
        for (const auto& [name, pay] : {std::pair{u"커트"_s, 15000}, std::pair{u"두피 관리 10회"_s, 300000}}) {
            ClinicStyle entry = ClinicStyleCatalog::NewEntry(*db.dm);
            entry.name = name;
            entry.pay = Won(pay);
            entry.su = 1;
            ClinicStyleCatalog::Add(*db.dm, entry);
        }
    }

    // The home option goes before the command word, so args begins with "report".
    ProcessResult Admin(const QStringList& args)
    {
        return RunProgram(QString::fromUtf8(VELMIRA_ADMIN_PATH), QStringList{u"--home"_s, home.Path()} + args);
    }

    TempHome home;
};

TEST_F(ReportCommand, ListsTheReportsWithTheirOptions)
{
    const ProcessResult r = Admin({u"report"_s});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The line break right after FILE.pdf matters: it shows that this report lists no further
    // options.
    EXPECT_TRUE(r.out.contains(u"treatments --out FILE.pdf\n"_s)) << r.out.toStdString();
}

TEST_F(ReportCommand, WritesThePdfAndCountsPagesAndRows)
{
    AddTreatments();
    const QString pdf = home.File(u"catalogue.pdf"_s);
    // Puts a file in the way, so the run has to replace it and not merely create one.
    WriteFileBytes(pdf, "an older file");
    const ProcessResult r = Admin({u"report"_s, u"treatments"_s, u"--out"_s, pdf});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u"pages: 1\nrows: 2\n"_s);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QStringList pages = PdfPages(pdf);  // replaced by the report
    ASSERT_EQ(pages.size(), 1);
    // The gap between the columns depends on the text extraction, hence any run of blanks between
    // name and price.
    EXPECT_TRUE(pages.first().contains(QRegularExpression(u"두피 관리 10회\\s+300,000"_s)))
        << pages.first().toStdString();
    EXPECT_TRUE(pages.first().contains(u"크리닉 종류"_s));
}

TEST_F(ReportCommand, WrongUsageExitsTwoAndWritesNothing)
{
    // With entries present, a failure can only come from the arguments and not from an empty
    // catalogue, which would exit 1 and not 2.
    AddTreatments();
    const QString pdf = home.File(u"out.pdf"_s);
    struct Case {
        QStringList args;
        // Text the error output must contain: the unknown report, the missing or unsupported
        // option, or the date as typed. 2024-01-01 is a real day and fails because this report
        // takes no --from, while 2024-02-30 is named itself.
        QString message;
    } cases[] = {
        {{u"nosuch"_s, u"--out"_s, pdf}, u"nosuch"_s},
        {{u"treatments"_s}, u"--out"_s},
        {{u"treatments"_s, u"--out"_s, pdf, u"--from"_s, u"2024-01-01"_s}, u"--from"_s},
        {{u"treatments"_s, u"--out"_s, pdf, u"--from"_s, u"2024-02-30"_s}, u"2024-02-30"_s},
        {{u"treatments"_s, u"--out"_s, pdf, u"--date"_s, u"24-3-1"_s}, u"24-3-1"_s},
        {{u"treatments"_s, u"--out"_s, pdf, u"--colour"_s, u"red"_s}, u"--colour"_s},
        {{u"treatments"_s, u"--out"_s}, u"--out"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const ProcessResult r = Admin(QStringList{u"report"_s} + c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        // The cases share this path, and it must stay absent after each of them.
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

TEST_F(ReportCommand, FailuresExitOneAndLeaveTheFileAsItWas)
{
    // An empty catalogue: the refusal's text, and the old file untouched.
    const QString pdf = home.File(u"kept.pdf"_s);
    WriteFileBytes(pdf, "an older file");
    ProcessResult r = Admin({u"report"_s, u"treatments"_s, u"--out"_s, pdf});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, u"정보가 없습니다.\n"_s);
    // No page or row counts may appear for a report that was not written.
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(ReadFileBytes(pdf), QByteArray("an older file"));

    // A folder that cannot be written (its parent is a file): the cause
    // named, no file left behind.
    AddTreatments();
    // Using a file as a folder fails whatever rights the user running the tests has, which a
    // write-protected folder would not. The entries added just before take the run past the
    // empty-catalogue refusal, so it gets as far as writing.
    const QString unwritable = home.File(u"kept.pdf/report.pdf"_s);
    r = Admin({u"report"_s, u"treatments"_s, u"--out"_s, unwritable});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(unwritable)) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(unwritable));
    EXPECT_EQ(ReadFileBytes(pdf), QByteArray("an older file"));
}

}  // namespace
