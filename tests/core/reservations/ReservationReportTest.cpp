/*
 * Checks the reservation report from its title to the text of the finished PDF. One path calls the
 * classes directly: Build makes the definition and rows, ReportLayout places them, ReportPdf
 * writes the file and PdfPages reads it back. The other runs the admin program as a separate
 * process on the same home and judges its exit code, output and file. Both draw on the five
 * reservations stored by SetUp.
 */
#include "core/reports/ReportLayout.h"
#include "core/reports/ReportPdf.h"
#include "core/reservations/TFrmRepYeyak.h"
#include "support/core/GuiApplication.h"
#include "support/core/PdfText.h"
#include "support/core/TempHome.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

// Constructed before the tests run, so whatever it sets up is in place for all of them; Qt's font
// handling needs a GUI application object.
static const UseGuiApplication gui;

namespace {

class ReservationReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A local handle, released when SetUp returns. The direct test opens the home again, and
        // the command test leaves that to the admin process.
        OpenedDatabase db = home.Open();
        // March 1 and March 31 sit on the edges of the period, while February 28 and April 1 lie
        // one day outside it. The rows are not in date order, so the report has to sort them
        // itself.
        const struct {
            const char *name, *tel, *day, *time, *clinic, *bigo;
        } rows[] = {
            {"말일손님", "02-555-0031", "2026-03-31", "18:00", "염색", ""},
            {"첫날손님", "02-555-0001", "2026-03-01", "10:30", "두피 케어", "창가"},
            {"사월손님", "02-555-0401", "2026-04-01", "09:00", "커트", ""},
            {"한자리", "", "2026-03-01", " 9:30", "펌", ""},
            {"이월손님", "", "2026-02-28", "11:00", "커트", ""},
        };
        for (const auto& r : rows)
            db.dm->Run(
                u"INSERT INTO \"Yeyak\" (Name, Tel, YDate, YTime, ClinicName, Bigo, Damdang) "
                "VALUES (?, ?, ?, ?, ?, ?, '최원장')"_s,
                {QString::fromUtf8(r.name), QString::fromUtf8(r.tel), QString::fromUtf8(r.day),
                 QString::fromUtf8(r.time), QString::fromUtf8(r.clinic), QString::fromUtf8(r.bigo)});
    }

    // The --home pair goes in front of the caller's arguments so that the separate process works
    // on the rows stored by SetUp.
    ProcessResult Admin(const QStringList& args)
    {
        return RunProgram(QString::fromUtf8(VELMIRA_ADMIN_PATH), QStringList{u"--home"_s, home.Path()} + args);
    }

    TempHome home;
};

}  // namespace

TEST(ReservationReportTitle, NamesThePeriodByMonthAndDay)
{
    // The year does not appear in the title: 2026-12-30 to 2027-01-02 gives 1230~0102, with the
    // start larger than the end. A single day is still written as a range.
    const struct {
        QDate from, to;
        QString title;
    } cases[] = {
        {QDate(2026, 3, 1), QDate(2026, 3, 31), u"(0301~0331) 일  예약자 명단"_s},
        {QDate(2026, 12, 15), QDate(2026, 12, 15), u"(1215~1215) 일  예약자 명단"_s},
        {QDate(2026, 12, 30), QDate(2027, 1, 2), u"(1230~0102) 일  예약자 명단"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFrmRepYeyak::Title(c.from, c.to), c.title);
}

TEST_F(ReservationReport, PrintsThePeriodInListOrderWithTheCount)
{
    OpenedDatabase db = home.Open();
    PreparedReport report = TFrmRepYeyak::Build(*db.dm, QDate(2026, 3, 1), QDate(2026, 3, 31));
    const LaidOutReport laid = ReportLayout::Run(report.definition, *report.rows);
    // Five rows are stored and two fall outside March, which leaves three.
    EXPECT_EQ(laid.rows, 3);
    const QString pdf = home.File(u"march.pdf"_s);
    ReportPdf::Write(laid, pdf);
    const QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages.first();
    // The exact texts as laid out (the PDF reader folds runs of blanks).
    const QStringList placed = laid.PageTexts(0);
    EXPECT_TRUE(placed.contains(u"(0301~0331) 일  예약자 명단"_s)) << placed.join(u'|').toStdString();
    EXPECT_TRUE(placed.contains(u"비   고"_s));
    // Here and in the row pattern below, the time is expected after the note. That is the order in
    // which the text is read back from the PDF, so moving a column can break both patterns.
    EXPECT_TRUE(page.contains(
        QRegularExpression(u"고객성명\\s+전화번호\\s+이동전화\\s+클리닉명\\s+예약일\\s+담당자\\s+비 +고\\s+시간"_s)))
        << page.toStdString();
    // By day, then time as stored: the blank hour digit sorts first.
    const qsizetype one = page.indexOf(u"한자리"_s), first = page.indexOf(u"첫날손님"_s),
                    last = page.indexOf(u"말일손님"_s);
    // indexOf gives -1 for a missing text. The first position being at least 0 and the others
    // strictly rising therefore proves that all three names are present.
    EXPECT_TRUE(one >= 0 && one < first && first < last) << page.toStdString();
    EXPECT_TRUE(
        page.contains(QRegularExpression(u"첫날손님\\s+02-555-0001\\s+두피 케어\\s+2026-03-01\\s+최원장\\s+"
                                         u"창가\\s+10:30"_s)))
        << page.toStdString();
    EXPECT_FALSE(page.contains(u"사월손님"_s));
    EXPECT_FALSE(page.contains(u"이월손님"_s));
    EXPECT_TRUE(page.contains(QRegularExpression(u"총 예약자 수 :\\s*3"_s))) << page.toStdString();
}

TEST_F(ReservationReport, TheCommandPrintsTheRowsOfItsPeriod)
{
    const QString pdf = home.File(u"out.pdf"_s);
    const ProcessResult r = Admin(
        {u"report"_s, u"reservations"_s, u"--out"_s, pdf, u"--from"_s, u"2026-03-01"_s, u"--to"_s, u"2026-03-01"_s});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // From and to are the same day and both ends count, so the two reservations of March 1 are
    // printed. The whole output is compared, so any extra line fails the test.
    EXPECT_EQ(r.out, u"pages: 1\nrows: 2\n"_s);
    const QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    // The title is laid out with two blanks after 일; one is expected here because the PDF reader
    // folds them.
    EXPECT_TRUE(pages.first().contains(u"(0301~0301) 일 예약자 명단"_s)) << pages.first().toStdString();
    EXPECT_TRUE(pages.first().contains(u"첫날손님"_s));
    EXPECT_FALSE(pages.first().contains(u"말일손님"_s));
    EXPECT_TRUE(pages.first().contains(QRegularExpression(u"총 예약자 수 :\\s*2"_s)));

    // Without a report name the command prints its usage lines; the output is split so that one
    // whole line has to match.
    const QStringList listed = Admin({u"report"_s}).out.split(u'\n');
    EXPECT_TRUE(listed.contains(u"reservations --out FILE.pdf [--from YYYY-MM-DD] [--to YYYY-MM-DD]"_s))
        << Admin({u"report"_s}).out.toStdString();

    const QString other = home.File(u"other.pdf"_s);
    // An option this report does not take, a day that is not in the calendar and a date in another
    // format must each end with exit code 2.
    const QStringList wrong[] = {
        {u"report"_s, u"reservations"_s, u"--out"_s, other, u"--staff"_s, u"최원장"_s},
        {u"report"_s, u"reservations"_s, u"--out"_s, other, u"--from"_s, u"2026-02-30"_s},
        {u"report"_s, u"reservations"_s, u"--out"_s, other, u"--to"_s, u"31/03/2026"_s},
    };
    for (const QStringList& args : wrong) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        EXPECT_EQ(Admin(args).exitCode, 2);
        // All cases share this path, so a refused command must stop before it creates the output
        // file.
        EXPECT_FALSE(QFile::exists(other));
    }
}
