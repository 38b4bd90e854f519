/*
 * Runs the three attendance reports from database rows to printed page. The fixture fills a
 * temporary shop with members and rows, a report's Build turns them into a definition plus data,
 * and Print lays that out, writes a PDF and reads its text back. The tests then compare row
 * counts, the placed texts and the extracted page. The last test takes the same path through the
 * admin program, started as a separate process on the fixture's home folder.
 */
#include "StaffHome.h"

#include "core/common/AppError.h"
#include "core/reports/ReportLayout.h"
#include "core/reports/ReportPdf.h"
#include "core/staff/TFrmDailyRepInoutChk.h"
#include "core/staff/TFrmPersonRepInoutChk.h"
#include "core/staff/TFrmSumRepInoutChk.h"
#include "support/core/GuiApplication.h"
#include "support/core/PdfText.h"

#include <gtest/gtest.h>
#include <QRegularExpression>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

// Stands at file scope so that it exists before the first test runs. Qt's fonts and text layout
// rely on a GUI application object.
static const UseGuiApplication gui;

namespace {

// Two views of the same page. In placed every text is an item of its own and can be matched
// exactly, while page is extracted text whose gaps vary, so it is mostly searched with patterns.
struct Printed {
    qint64 rows = 0;
    QStringList placed;  // texts as laid out on page 1
    QString page;        // page 1 read back from the PDF
};

class AttendanceReports : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order of adding matters: a fresh register hands out the codes 1, 2 and 3, and the
        // reports are expected to list the members in this order.
        kim = shop.AddMember(u"김미용"_s);
        lee = shop.AddMember(u"이실장"_s);
        park = shop.AddMember(u"박디자이너"_s);
        // February 2024 has 29 days; 2024-02-10 is a Saturday, 02-11 a Sunday.
        Add(kim, "2024-01-31", "09:00:00", "18:00:00", 9, 0);
        Add(kim, "2024-02-01", "09:00:00", "19:30:20", 10.5, 1.5);
        Add(kim, "2024-02-10", "10:00:00", "20:00:00", 10, 1);
        // The overtime is left out here, not 0. The sums have to pass over such an empty value and
        // still give 2.50 for the month.
        Add(kim, "2024-02-11", "10:00:00", "14:00:00", 4, std::nullopt);
        Add(kim, "2024-02-29", "09:00:00", "17:00:00", 8, 0);
        // Together with the 31 January row this guards both edges of the month: either one
        // slipping into February would add 9 hours to the expected 32.50.
        Add(kim, "2024-03-01", "09:00:00", "18:00:00", 9, 0);
        Add(lee, "2024-02-10", "10:00:00", "17:45:00", 7.75, std::nullopt);
        // The only row without a clock-out, hours or overtime. It must still be listed in the day
        // book and get a line in the monthly totals.
        Add(park, "2024-02-10", "10:05:00", nullptr, std::nullopt, std::nullopt);
    }

    // Inserts a row directly, without the clock-in and clock-out rules. Hours and overtime are
    // therefore exactly what the caller passes and are not derived from the two times. A null out
    // leaves the row open, and the member's status is not touched.
    void Add(int code, const char* day, const char* in, const char* out, std::optional<double> hours,
             std::optional<double> over)
    {
        InoutChk row;
        row.code = code;
        row.name = shop.Member(code).name;
        row.gdate = QString::fromLatin1(day);
        // The first seven characters are year and month, so 2024-02-10 gives 2024-02.
        row.gmonth = row.gdate.left(7);
        row.gInTime = row.gdate + u' ' + QString::fromLatin1(in);
        row.gInStatus = u"정상"_s;
        if (out) {
            row.gOutTime = row.gdate + u' ' + QString::fromLatin1(out);
            row.gOutStatus = u"정상"_s;
        }
        row.workhour = hours;
        // Minutes are filled only when hours are given, so 7.75 becomes 465 and an empty value
        // stays empty instead of turning into 0.
        if (hours)
            row.workTime = *hours * 60;
        row.overhour = over;
        if (over)
            row.overTime = *over * 60;
        InoutChk::Insert(shop.dm(), row);
    }

    // Each report goes through layout, PDF and text extraction, so a text lost in any of these
    // steps shows up in the result. The report's rows pointer must be set, as it is dereferenced
    // at once.
    Printed Print(PreparedReport report, const char* file)
    {
        const LaidOutReport laid = ReportLayout::Run(report.definition, *report.rows);
        const QString pdf = dir.filePath(QString::fromLatin1(file));
        ReportPdf::Write(laid, pdf);
        const QStringList pages = PdfPages(pdf);
        // ASSERT_EQ cannot be used in a function that returns a value. The check therefore only
        // records the failure, and value(0) below gives an empty string if there is no page.
        EXPECT_EQ(pages.size(), 1);
        return {laid.rows, laid.PageTexts(0), pages.value(0)};
    }

    StaffHome shop;
    QTemporaryDir dir;
    int kim = 0, lee = 0, park = 0;
};

// Searches anywhere in the page. Patterns join neighbouring columns with \s+ because the extracted
// text does not promise a fixed gap, and they escape the decimal point.
bool Has(const QString& page, const QString& pattern)
{
    return page.contains(QRegularExpression(pattern));
}

}  // namespace

// 10 February is the one day on which all three members have a row, so three rows are expected
// although the table holds eight.
TEST_F(AttendanceReports, DayBookListsEveryMemberOfTheDayIncludingOneStillIn)
{
    const Printed p = Print(TFrmDailyRepInoutChk::Build(shop.dm(), QDate(2024, 2, 10)), "day.pdf");
    EXPECT_EQ(p.rows, 3);
    for (const QString& text : {u"출 퇴 근   기 록 부"_s, u"결"_s, u"재"_s, u"담당"_s, u"원장"_s, u"근무시간"_s})
        EXPECT_TRUE(p.placed.contains(text)) << text.toStdString() << " in " << p.placed.join(u'|').toStdString();
    // The heading carries no unit for minutes: the column shows hours, 10.00 for the row that
    // holds 600 minutes.
    EXPECT_FALSE(p.page.contains(u"근무시간(분)"_s));
    EXPECT_TRUE(
        Has(p.page, u"번호\\s+사원성명\\s+출근시간\\s+퇴근시간\\s+근무시간\\s+출근상황\\s+퇴근상황\\s+초과시간"_s))
        << p.page.toStdString();
    EXPECT_TRUE(Has(
        p.page, u"1\\s+김미용\\s+2024-02-10 10:00:00\\s+2024-02-10 20:00:00\\s+10\\.00\\s+정상\\s+정상\\s+1\\.00"_s))
        << p.page.toStdString();
    EXPECT_TRUE(Has(p.page, u"2\\s+이실장\\s+2024-02-10 10:00:00\\s+2024-02-10 17:45:00\\s+7\\.75"_s));
    // Not clocked out: the clock-in and its status, nothing after.
    EXPECT_TRUE(Has(p.page, u"3\\s+박디자이너\\s+2024-02-10 10:05:00\\s+정상\\s*\\n"_s)) << p.page.toStdString();
    // The time of printing changes with each run, so only its form is checked.
    EXPECT_TRUE(Has(p.page, u"출력일시 : \\d{4}-\\d{2}-\\d{2}\\s+\\d{2}:\\d{2}:\\d{2}"_s)) << p.page.toStdString();
}

// Any day of the month may serve as the reference date: the 10th brings in the rows from the 1st
// to the 29th. The member is chosen by name, not by code.
TEST_F(AttendanceReports, PersonalBookCoversTheWholeMonthOfTheReferenceDate)
{
    EXPECT_EQ(TFrmPersonRepInoutChk::Title(u"김미용"_s, QDate(2024, 2, 10)), u"김미용 02월 출퇴근 기록부"_s);
    const Printed p = Print(TFrmPersonRepInoutChk::Build(shop.dm(), QDate(2024, 2, 10), u"김미용"_s), "person.pdf");
    EXPECT_EQ(p.rows, 4);
    EXPECT_TRUE(p.placed.contains(u"김미용 02월 출퇴근 기록부"_s)) << p.placed.join(u'|').toStdString();
    EXPECT_TRUE(p.page.contains(u"2024-02-01"_s));
    EXPECT_TRUE(p.page.contains(u"2024-02-29"_s));
    EXPECT_FALSE(p.page.contains(u"2024-01-31"_s));
    EXPECT_FALSE(p.page.contains(u"2024-03-01"_s));
    EXPECT_FALSE(p.page.contains(u"17:45:00"_s));  // another member's row of the month
    // 10.5 + 10 + 4 + 8 hours; overtime 1.5 + 1 + 0 (the Sunday's is empty).
    EXPECT_TRUE(Has(p.page, u"합계\\s+32\\.50\\s+2\\.50"_s)) << p.page.toStdString();
}

// Each member with a row in the month gets one line, even without any hours. An empty overtime
// adds nothing and a sum of nothing prints as 0.00, as for the second and third member.
TEST_F(AttendanceReports, MonthlyTotalsAddHoursPerMemberAndSkipEmptyOvertime)
{
    EXPECT_EQ(TFrmSumRepInoutChk::Title(QDate(2024, 2, 10)), u"디자인너별 02월 근무 합계표"_s);
    const Printed p = Print(TFrmSumRepInoutChk::Build(shop.dm(), QDate(2024, 2, 10)), "month.pdf");
    EXPECT_EQ(p.rows, 3);
    EXPECT_TRUE(Has(p.page, u"사원 번호\\s+사원 성명\\s+근무시간\\s+초과시간\\s+메모"_s)) << p.page.toStdString();
    EXPECT_TRUE(Has(p.page, u"1\\s+김미용\\s+32\\.50\\s+2\\.50"_s)) << p.page.toStdString();
    EXPECT_TRUE(Has(p.page, u"2\\s+이실장\\s+7\\.75\\s+0\\.00"_s));
    EXPECT_TRUE(Has(p.page, u"3\\s+박디자이너\\s+0\\.00\\s+0\\.00"_s));
    EXPECT_TRUE(p.placed.contains(u"합 계"_s));
    // The label is placed with a space inside, but the pattern accepts it with or without one in
    // the extracted text. The total is 32.50 + 7.75 + 0.00 = 40.25.
    EXPECT_TRUE(Has(p.page, u"합 ?계\\s+40\\.25\\s+2\\.50"_s)) << p.page.toStdString();
}

// A report without rows must throw instead of giving an empty page. The cases are a day without
// rows, a name that is only the beginning of a member's name, and two months without rows.
TEST_F(AttendanceReports, NothingToPrintSaysSo)
{
    // Wrapped as functions so that each Build runs inside the try block below and not while the
    // array is being filled.
    const std::function<PreparedReport()> empty[] = {
        [this] { return TFrmDailyRepInoutChk::Build(shop.dm(), QDate(2024, 2, 12)); },
        [this] { return TFrmPersonRepInoutChk::Build(shop.dm(), QDate(2024, 2, 10), u"김미"_s); },
        [this] { return TFrmPersonRepInoutChk::Build(shop.dm(), QDate(2024, 4, 1), u"김미용"_s); },
        [this] { return TFrmSumRepInoutChk::Build(shop.dm(), QDate(2023, 12, 31)); },
    };
    for (const auto& build : empty) {
        try {
            build();
            // Reached only if Build returned. It records a failure without throwing, so the
            // remaining cases still run.
            ADD_FAILURE() << "printed";
        } catch (const AppError& e) {
            EXPECT_EQ(e.message(), u"정보가 없습니다."_s);
        }
    }
}

TEST_F(AttendanceReports, TheCommandPrintsEachReport)
{
    const QString admin = QString::fromUtf8(VELMIRA_ADMIN_PATH);
    // All cases write to this one file. The ASSERT on the exit code ends the test before a PDF
    // left by an earlier case could be read as the result of a failed run.
    const QString pdf = dir.filePath(u"out.pdf"_s);
    const struct {
        QStringList args;
        QString text;
    } cases[] = {
        {{u"attendance-day"_s, u"--date"_s, u"2024-02-10"_s}, u"박디자이너"_s},
        {{u"attendance-person"_s, u"--date"_s, u"2024-02-10"_s, u"--staff"_s, u"이실장"_s}, u"이실장 02월"_s},
        {{u"attendance-month"_s, u"--date"_s, u"2024-02-29"_s}, u"디자인너별 02월 근무 합계표"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const ProcessResult r = RunProgram(
            admin, QStringList{u"--home"_s, shop.HomePath(), u"report"_s} + c.args + QStringList{u"--out"_s, pdf});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(PdfPages(pdf).value(0).contains(c.text)) << PdfPages(pdf).value(0).toStdString();
    }
    // The same empty day as above, now seen from outside: the program must report the message in
    // its error output and exit with a code other than 0.
    const ProcessResult none =
        RunProgram(admin, {u"--home"_s, shop.HomePath(), u"report"_s, u"attendance-day"_s, u"--date"_s, u"2024-02-12"_s,
                           u"--out"_s, dir.filePath(u"none.pdf"_s)});
    EXPECT_NE(none.exitCode, 0);
    EXPECT_TRUE(none.err.contains(u"정보가 없습니다."_s)) << none.err.toStdString();
}
