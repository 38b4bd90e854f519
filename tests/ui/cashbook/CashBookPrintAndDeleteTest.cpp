/*
 * Drives the cash book's print and period deletion forms as an operator would: open the book,
 * press its button, type the dates and press the form's own button. Because those forms are modal,
 * the handler passed to Answer is registered before the button that opens the form is clicked.
 * Results are read from the recorded previews, the prompter's messages, the number of lines left
 * and the book's grid. Both forms are also run against one shared table of bad periods.
 */
#include "CashBookFormFixture.h"

#include "core/cashbook/CashBookReports.h"
#include "ui/cashbook/TFrmAccount.h"
#include "ui/cashbook/TFrmAccountPrint.h"
#include "ui/cashbook/TFrmRebuild.h"
#include "ui/common/DateEdit.h"
#include "ui/common/RecordGrid.h"
#include "ui/common/SchemaTableModel.h"
#include "ui/reports/RecordingReportPreview.h"

#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Periods that are no period: nothing may be printed or deleted.
struct BadPeriod {
    const char* name;
    const char* from;
    const char* to;  // typed into the field
};
// Dates are typed without dashes, so "202612" fills the year and month and leaves the day blank.
// In the last case both dates are real days, and just their order is wrong.
const BadPeriod kBadPeriods[] = {
    {"empty 까지", "2026-12-01", ""},
    {"half-typed 에서", "202612", "2026-12-15"},
    {"first after last", "2026-12-15", "2026-12-01"},
};

// Replaces the field's content by typing, so the field handles the keys as it would for an
// operator. The cursor goes to the start first, because the digits must fill the date from its
// first position. Dashes are removed since the field supplies its own: "2026-12-01" is typed as
// 20261201. An empty text leaves the field blank.
void Enter(DateEdit* field, const char* typed)
{
    field->clear();
    field->setFocus();
    field->home(false);
    QTest::keyClicks(field, QString::fromLatin1(typed).remove(u'-'));
}

}  // namespace

TEST_F(CashBookForms, PrintTakesTheBooksPeriodAndShowsTheChosenReport)
{
    Code(u"0001"_s, u"매출"_s, u"수입"_s);
    // The line carries the account code added above and a date inside the printed period, so there
    // is something to show in the ledger, the totals and the cash book alike.
    dm().Run(
        u"INSERT INTO \"Account\" (No, No2, GDate, GaejungCode, GaejungName, InOutText, Inpay, Outpay, Janpay) "
        "VALUES (1, 1, '2026-12-03', '0001', '매출', '커트', 10000, 0, 10000)"_s);
    RecordingReportPreview preview;
    TFrmAccount book(dm());
    // The second date is left as the book opened it, so the period expected below also shows that
    // the print form takes both dates from the book.
    book.Date1()->SetDateText(u"2026-12-01"_s);
    Show(&book);

    struct Report {
        CashBookReports::Kind kind;
        QString title;
        QString row;  // a text of the line's row
    };
    // The totals are looked up by account name, the other two by the line's own text.
    const Report reports[] = {
        {CashBookReports::Kind::CashBook, u"현 금   출 납 부"_s, u"커트"_s},
        {CashBookReports::Kind::AccountTotals, u"계정별 합계"_s, u"매출"_s},
        {CashBookReports::Kind::AccountLedger, u"계정별 원장"_s, u"커트"_s},
    };
    QStringList groups;
    QString period;
    bool firstChosen = false;
    Answer([&](QDialog* d) {
        // A failed ASSERT here leaves just this handler, not the test. The checks after the click
        // still fail then, because groups and period stay empty.
        auto* print = Active<TFrmAccountPrint>(d);
        ASSERT_TRUE(print);
        EXPECT_EQ(print->windowTitle(), u"인쇄"_s);
        for (const QGroupBox* g : print->findChildren<QGroupBox*>())
            groups << g->title();
        period = print->FromDate()->DateText() + u"~"_s + print->ToDate()->DateText();
        firstChosen = print->Choice(CashBookReports::Kind::CashBook)->isChecked();
        // The form has to stay open after a print, since the three reports are printed from the
        // same one. The previews are then expected in the order of this table.
        for (const Report& r : reports) {
            print->Choice(r.kind)->click();
            ButtonOf(print, u"인쇄"_s)->click();
        }
        ButtonOf(print, u"닫기"_s)->click();
    });
    book.Button(u"출력"_s)->click();

    EXPECT_EQ(groups, (QStringList{u"[출력물 선택]"_s, u"[기간 설정]"_s}));
    EXPECT_EQ(period, u"2026-12-01~2026-12-15"_s);
    EXPECT_TRUE(firstChosen);
    // An ASSERT, because the loop below indexes the previews by report and would read past the end
    // if one were missing.
    ASSERT_EQ(preview.Shown().size(), std::size(reports));
    for (size_t i = 0; i < std::size(reports); ++i) {
        const QString texts = preview.Shown()[i].PageTexts(0).join(u'|');
        EXPECT_TRUE(texts.contains(reports[i].title)) << texts.toStdString();
        EXPECT_TRUE(texts.contains(reports[i].row)) << texts.toStdString();
    }
    EXPECT_TRUE(prompter.All().empty()) << prompter.LastText().toStdString();
}

TEST_F(CashBookForms, PrintWithoutAPeriodShowsTheMessageAndNothingElse)
{
    RecordingReportPreview preview;
    for (const BadPeriod& p : kBadPeriods) {
        SCOPED_TRACE(p.name);
        // Clears the message of the previous case, so that exactly one warning is expected per
        // case.
        prompter.Clear();
        TFrmAccountPrint print(dm(), u"2026-12-01"_s, u"2026-12-15"_s);
        Show(&print);
        Enter(print.FromDate(), p.from);
        Enter(print.ToDate(), p.to);
        ButtonOf(&print, u"인쇄"_s)->click();
        EXPECT_EQ(prompter.Messages(Prompter::Icon::Warning), QStringList{u"기간을 설정하세요..."_s});
        EXPECT_TRUE(preview.Shown().empty());
    }
}

TEST_F(CashBookForms, PeriodDeletionAsksThenLeavesOneSummaryLineAndTheLaterBalances)
{
    // Balances run on from line to line: 1000, then 1000 - 300 = 700, 700 + 200 = 900 and 900 + 50
    // = 950. The period deleted below covers the first three lines and leaves the fourth.
    Line(1, 1, u"2026-12-01"_s, u"첫날"_s, 1000, 0, 1000);
    Line(2, 2, u"2026-12-05"_s, u"중간"_s, 0, 300, 700);
    Line(3, 3, u"2026-12-10"_s, u"끝날"_s, 200, 0, 900);
    Line(4, 4, u"2026-12-20"_s, u"나중"_s, 50, 0, 950);
    TFrmAccount book(dm());
    book.Date1()->SetDateText(u"2026-12-01"_s);
    book.Date2()->SetDateText(u"2026-12-31"_s);
    Show(&book);

    // Answered No: the form closes and nothing is deleted.
    prompter.AnswerNo();
    bool closed = false;
    Answer([&](QDialog* d) {
        auto* rebuild = Active<TFrmRebuild>(d);
        ASSERT_TRUE(rebuild);
        EXPECT_EQ(rebuild->windowTitle(), u"기간 자료 삭제"_s);
        Enter(rebuild->FromDate(), "2026-12-01");
        Enter(rebuild->ToDate(), "2026-12-10");
        ButtonOf(rebuild, u"삭제"_s)->click();
        // Read as soon as the click returns: by then a declined question must have closed the form
        // as rejected.
        closed = !rebuild->isVisible() && rebuild->result() == QDialog::Rejected;
    });
    book.Button(u"자료삭제"_s)->click();
    EXPECT_TRUE(closed);
    ASSERT_EQ(prompter.Questions().size(), 1u);
    EXPECT_EQ(prompter.Questions()[0].text, u"선택한 기간의 자료를 삭제합니다.?\n\n삭제 할까요?."_s);
    EXPECT_EQ(Lines(), 4);

    prompter.AnswerYes();
    // The start values differ and the maximum must end above zero, so a gauge that never moves
    // fails the checks.
    int gaugeMax = 0;
    int gaugeLast = -1;
    Answer([&](QDialog* d) {
        auto* rebuild = Active<TFrmRebuild>(d);
        ASSERT_TRUE(rebuild);
        QObject::connect(rebuild->Gauge(), &QProgressBar::valueChanged, [&, rebuild](int value) {
            gaugeLast = value;
            gaugeMax = rebuild->Gauge()->maximum();
        });
        Enter(rebuild->FromDate(), "2026-12-01");
        Enter(rebuild->ToDate(), "2026-12-10");
        ButtonOf(rebuild, u"삭제"_s)->click();
    });
    book.Button(u"자료삭제"_s)->click();
    EXPECT_GT(gaugeMax, 0);
    EXPECT_EQ(gaugeLast, gaugeMax) << "the gauge ends full";

    // The book is shown again at once: the summary line, then the later line
    // with its balance as before.
    EXPECT_EQ(Column(book.Grid(), u"GaejungName"_s), (QStringList{u"자료삭제"_s, u"매출"_s}));
    EXPECT_EQ(Column(book.Grid(), u"InOutText"_s), (QStringList{u"2026-12-01~2026-12-10"_s, u"나중"_s}));
    // The summary adds up the deleted lines: 1000 + 0 + 200 = 1,200 in and 300 out. Its balance is
    // that of the last deleted line, 900, so the later line's 900 + 50 = 950 still holds.
    EXPECT_EQ(Column(book.Grid(), u"Inpay"_s), (QStringList{u"1,200"_s, u"50"_s}));
    EXPECT_EQ(Column(book.Grid(), u"Outpay"_s), (QStringList{u"300"_s, u"0"_s}));
    EXPECT_EQ(Column(book.Grid(), u"Janpay"_s), (QStringList{u"900"_s, u"950"_s}));
    EXPECT_EQ(prompter.Unanswered(), 0);
}

TEST_F(CashBookForms, PeriodDeletionWithoutAPeriodShowsTheMessageAndDeletesNothing)
{
    Line(1, 1, u"2026-12-05"_s, u"중간"_s, 1000, 0, 1000);
    for (const BadPeriod& p : kBadPeriods) {
        SCOPED_TRACE(p.name);
        prompter.Clear();
        // Yes is prepared although no question is expected. If the form did ask, the deletion
        // would go ahead and show in the checks below.
        prompter.AnswerYes();
        TFrmRebuild rebuild(dm());
        Show(&rebuild);
        Enter(rebuild.FromDate(), p.from);
        Enter(rebuild.ToDate(), p.to);
        ButtonOf(&rebuild, u"삭제"_s)->click();
        EXPECT_EQ(prompter.Messages(Prompter::Icon::Warning), QStringList{u"기간을 설정하세요..."_s});
        EXPECT_TRUE(prompter.Questions().empty());
        EXPECT_TRUE(rebuild.isVisible());
        EXPECT_EQ(Lines(), 1);
    }
}
