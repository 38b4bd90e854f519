/*
 * Exercises the analysis screen as an operator would: choosing data sets, setting conditions,
 * sorting, summing, arranging columns, printing and saving. Tests go through the form's handlers
 * or its menu actions and check the grid, the count and the lines describing conditions and sort
 * order. Commands on a column act on the grid's current one, so SetCurrentColumn comes first.
 * Dialogs are answered by the fixture's helpers, while file prompts and messages are recorded by
 * the scripted prompter and prints by the recording preview.
 */
#include "AnalysisFixture.h"

#include "core/analysis/AnalysisDataSet.h"
#include "core/common/IniFile.h"
#include "core/reports/ReportPdf.h"
#include "ui/analysis/TFrmDspSum.h"
#include "ui/analysis/TFrmFillter.h"
#include "ui/common/DateEdit.h"

#include "support/core/PdfText.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

TEST_F(AnalysisTest, OpensOnTheCurrentMonthAndKeepsThePeriodTheOperatorSets)
{
    TFrmAnalyze& f = Open();
    EXPECT_EQ(f.windowTitle(), u"분석"_s);
    EXPECT_EQ(f.SDate()->DateText(), u"2026-12-01"_s);
    EXPECT_EQ(f.EDate()->DateText(), u"2026-12-31"_s);
    // The count includes the separators, which take up an index like any other item.
    EXPECT_EQ(f.ItemBox()->count(), 21);
    EXPECT_EQ(f.ItemBox()->currentIndex(), -1);
    EXPECT_EQ(f.ItemBox()->placeholderText(), u"선택하세요"_s);
    EXPECT_EQ(f.ItemBox()->maxVisibleItems(), 25);
    EXPECT_EQ(f.CountText(), u"0"_s);

    f.SDate()->SetDateText(u"2026-11-01"_s);
    f.EDate()->SetDateText(u"2026-11-30"_s);
    Choose(0);
    f.Grid()->SetCurrentColumn(u"Name"_s);
    Condition(u"김"_s, u"김"_s, false);  // a dialog comes and goes
    // Showing the form again must not put the current month back over the operator's period.
    f.hide();
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.SDate()->DateText(), u"2026-11-01"_s);
    EXPECT_EQ(f.EDate()->DateText(), u"2026-11-30"_s);
}

TEST_F(AnalysisTest, EnablingFollowsTheDataSetShownForAll21Items)
{
    TFrmAnalyze& f = Open();
    // Per item: conditions and sort, labels. Separators are marked by -1.
    struct Expect {
        int conditions;
        bool labels;
    };
    // Indexed by item number; the separators sit at 4, 10, 13 and 18. For the rest, 1 means that
    // conditions and sorting are offered and 0 that they are not.
    const Expect table[21] = {
        {1, true},  {1, false}, {1, false}, {1, false},  {-1, false}, {1, true},  {1, true},
        {1, false}, {1, false}, {0, false}, {-1, false}, {1, true},   {1, true},  {-1, false},
        {0, false}, {0, false}, {1, false}, {1, false},  {-1, false}, {0, false}, {0, false},
    };
    auto* items = qobject_cast<QStandardItemModel*>(f.ItemBox()->model());
    ASSERT_TRUE(items);
    // Item 0 is no separator, so previous holds a real item before it is first used as an index
    // into the table.
    int previous = -1;
    for (int i = 0; i < 21; ++i) {
        SCOPED_TRACE(i);
        // The staff name matters for item 15 only; Choose ignores it for the others.
        Choose(i, u"박실장"_s);
        const bool separator = table[i].conditions < 0;
        EXPECT_EQ(items->item(i)->isEnabled(), !separator);
        // At i = 4, for example, item 3 is still shown, so the enabling is checked against the row
        // of item 3.
        const int shown = separator ? previous : i;
        // A separator runs nothing: the list goes back to the data set shown.
        EXPECT_EQ(f.ShownItem(), shown);
        EXPECT_EQ(f.ItemBox()->currentIndex(), shown);
        const Expect& e = table[size_t(shown)];
        // The menu's actions are brought up to date here, as they would be before the menu opens.
        f.UpdatePopup();
        for (const QString& caption : {u"조건지정"_s, u"필드 정렬"_s, u"오름차순 정렬"_s, u"내림차순 정렬"_s})
            EXPECT_EQ(f.MenuAction(caption)->isEnabled(), e.conditions == 1) << caption.toStdString();
        EXPECT_EQ(f.MenuAction(u"우편 라벨 인쇄"_s)->isEnabled(), e.labels);
        // Messages and e-mail go to the data sets that list people, like the labels.
        EXPECT_EQ(f.MenuAction(u"메세지 전송"_s)->isEnabled(), e.labels);
        EXPECT_EQ(f.Button(u"메세지"_s)->isEnabled(), e.labels);
        EXPECT_EQ(f.MenuAction(u"이메일 전송"_s)->isEnabled(), e.labels);
        EXPECT_EQ(f.Button(u"이메일"_s)->isEnabled(), e.labels);
        EXPECT_TRUE(f.Button(u"인쇄"_s)->isEnabled());
        previous = shown;
    }
    // Running through the list must raise no message or prompt, not even on separators.
    EXPECT_EQ(prompter.All().size(), 0u) << prompter.Texts().join(u'\n').toStdString();
}

TEST_F(AnalysisTest, TheListIsChosenByKeyboardAndSkipsSeparators)
{
    TFrmAnalyze& f = Open();
    f.ItemBox()->setFocus();
    // Nothing is selected at first (index -1), so four presses pass 0, 1 and 2 and end on 3.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(f.ItemBox(), Qt::Key_Down);
    EXPECT_EQ(f.ShownItem(), 3);
    QTest::keyClick(f.ItemBox(), Qt::Key_Down);  // over the separator
    EXPECT_EQ(f.ShownItem(), 5);
    EXPECT_EQ(f.ItemBox()->currentText(), u"기간 크리닉 현황"_s);
    // The two December treatments: the item was really run, not just highlighted.
    EXPECT_EQ(f.CountText(), u"2"_s);
}

TEST_F(AnalysisTest, ConditionsNarrowReplaceCombineAndCancelChangesNothing)
{
    TFrmAnalyze& f = Open();
    Choose(0);
    EXPECT_EQ(f.CountText(), u"3"_s);
    f.Grid()->SetCurrentColumn(u"Outpay"_s);

    // Both bounds belong to the range, so 1,000 and 2,000 stay and 3,000 goes. The separators
    // typed here are dropped before comparing, as the condition line shows.
    Condition(u"1,000"_s, u"2,000"_s);
    EXPECT_EQ(Column(u"Name"_s), (QStringList{u"김하나"_s, u"이두리"_s}));
    EXPECT_EQ(f.ConditionLines(), QStringList{u"매출금액  :  (\"1000 <= 조건 <= 2000\")"_s});

    // A second condition on the same column replaces the first.
    f.Grid()->SetCurrentColumn(u"Outpay"_s);
    // Had the first range stayed in force, only 2,000 would pass both; the customer with 3,000
    // proves that it was replaced.
    Condition(u"2,000"_s, u"5,000"_s);
    EXPECT_EQ(Column(u"Name"_s), (QStringList{u"이두리"_s, u"박세나"_s}));
    EXPECT_EQ(f.ConditionLines(), QStringList{u"매출금액  :  (\"2000 <= 조건 <= 5000\")"_s});

    // One on another column combines with it.
    f.Grid()->SetCurrentColumn(u"Name"_s);
    // The spaces are trimmed from the bound. The last Hangul syllable closes the range, so it
    // takes in two-syllable names beginning with the first bound, and the customer with 3,000
    // sorts before it.
    Condition(u" 이 "_s, u"이힣"_s);
    EXPECT_EQ(Column(u"Name"_s), QStringList{u"이두리"_s});
    EXPECT_EQ(f.ConditionLines(),
              (QStringList{u"매출금액  :  (\"2000 <= 조건 <= 5000\")"_s, u"성명  :  (\"이 <= 조건 <= 이힣\")"_s}));
    EXPECT_EQ(f.CountText(), u"1"_s);

    // "취소" runs the data set again as it was.
    f.Grid()->SetCurrentColumn(u"Gono"_s);
    // If this condition were applied despite the cancel, no row would be left, as 00003 does not
    // meet the name range.
    Condition(u"00003"_s, u"00003"_s, false);
    EXPECT_EQ(Column(u"Name"_s), QStringList{u"이두리"_s});
    EXPECT_EQ(f.ConditionLines().size(), 2);

    f.menuFilterClearClick();
    EXPECT_EQ(f.CountText(), u"3"_s);
    EXPECT_TRUE(f.ConditionLines().isEmpty());

    // Choosing a data set again starts without conditions.
    f.Grid()->SetCurrentColumn(u"Outpay"_s);
    // Typed without a separator this time, and it matches 3,000 all the same.
    Condition(u"3000"_s, u"3000"_s);
    EXPECT_EQ(f.CountText(), u"1"_s);
    f.btnOpenClick();
    EXPECT_EQ(f.CountText(), u"3"_s);
    EXPECT_TRUE(f.ConditionLines().isEmpty());
}

TEST_F(AnalysisTest, SortsByTheCurrentColumnKeepingTheConditions)
{
    TFrmAnalyze& f = Open();
    Choose(0);
    f.Grid()->SetCurrentColumn(u"Outpay"_s);
    // An empty upper bound leaves the range open: 2,000 and 3,000 pass, 1,000 does not.
    Condition(u"1,500"_s, u""_s);
    f.Grid()->SetCurrentColumn(u"Outpay"_s);
    f.menuSortDescClick();
    EXPECT_EQ(Column(u"Name"_s), (QStringList{u"박세나"_s, u"이두리"_s}));
    EXPECT_EQ(f.SortLine(), u"내림차순 정렬: [ 매출금액 ]"_s);
    EXPECT_EQ(f.ConditionLines().size(), 1);
    f.Grid()->SetCurrentColumn(u"Name"_s);
    // Sorting by name happens to give the same order as the descending amounts, so the sort line
    // is what shows that the second sort took effect.
    f.menuSortAscClick();
    EXPECT_EQ(Column(u"Name"_s), (QStringList{u"박세나"_s, u"이두리"_s}));
    EXPECT_EQ(f.SortLine(), u"오름차순 정렬: [ 성명 ]"_s);
}

TEST_F(AnalysisTest, SumAndAverageComeFromTheWholeDataSet)
{
    TFrmAnalyze& f = Open();
    struct Case {
        int item;
        const char16_t* field;
        const char16_t* title;
        const char16_t* sum;
        const char16_t* average;
    };
    // The second: no treatments in November, so no rows at all.
    const Case cases[] = {
        {0, u"Outpay", u"필드명[매출금액]", u"6,000", u"2,000"},
        {5, u"OutPay", u"필드명[금액]", u"0", u"0"},
    };
    // The period limits the treatments of item 5 but not the customer list of item 0, whose sum
    // stays at 6,000.
    f.SDate()->SetDateText(u"2026-11-01"_s);
    f.EDate()->SetDateText(u"2026-11-30"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Choose(c.item);
        f.Grid()->SetCurrentColumn(QString::fromUtf16(c.field));
        f.UpdatePopup();
        ASSERT_TRUE(f.MenuAction(u"선택필드 합계/평균"_s)->isEnabled());
        bool shown = false;
        Answer([&](QDialog* d) {
            auto* sum = qobject_cast<TFrmDspSum*>(d);
            // A failed assertion leaves only the lambda; shown then stays false and the check
            // after the trigger reports it too.
            ASSERT_TRUE(sum);
            shown = true;
            EXPECT_EQ(sum->windowTitle(), QString::fromUtf16(c.title));
            EXPECT_EQ(sum->SumText(), QString::fromUtf16(c.sum));
            EXPECT_EQ(sum->AverageText(), QString::fromUtf16(c.average));
        });
        // Goes through the menu action, not the handler, so the action's connection is tested as
        // well.
        f.MenuAction(u"선택필드 합계/평균"_s)->trigger();
        EXPECT_TRUE(shown);
    }
    // Only numeric columns sum.
    f.Grid()->SetCurrentColumn(u"ClinicName"_s);
    f.UpdatePopup();
    EXPECT_FALSE(f.MenuAction(u"선택필드 합계/평균"_s)->isEnabled());
}

TEST_F(AnalysisTest, EachDataSetKeepsItsOwnLayout)
{
    TFrmAnalyze& f = Open();
    Choose(0);
    // Field names are compared without regard to case, because their spelling can differ between
    // the test and the data set.
    ASSERT_TRUE(f.Grid()->VisibleFields().contains(u"Juno"_s, Qt::CaseInsensitive));
    EXPECT_FALSE(f.Grid()->VisibleFields().contains(u"Memo"_s, Qt::CaseInsensitive));  // hidden by the data set
    f.Grid()->SetCurrentColumn(u"Juno"_s);
    // Hidden without being fixed, yet it stays hidden after a visit to another data set and back.
    f.menuHideClick();
    const QStringList customerColumns = f.Grid()->VisibleFields();
    EXPECT_FALSE(customerColumns.contains(u"Juno"_s, Qt::CaseInsensitive));

    Choose(2);
    const QStringList productColumns = f.Grid()->VisibleFields();
    // The second data set must not inherit the hidden column or any other layout of the first.
    EXPECT_EQ(productColumns,
              (QStringList{u"Code"_s, u"BarCode"_s, u"Name"_s, u"OutPay"_s, u"LastInPay"_s, u"Jaego"_s, u"Jukjung"_s}));
    Choose(0);
    EXPECT_EQ(f.Grid()->VisibleFields(), customerColumns);
    Choose(2);
    EXPECT_EQ(f.Grid()->VisibleFields(), productColumns);

    // A column moved and kept with "고정" stays moved across runs and screens.
    QHeaderView* header = f.Grid()->horizontalHeader();
    // moveSection takes visual positions, while ColumnIndex gives the logical one, so visualIndex
    // translates between them.
    header->moveSection(header->visualIndex(f.Model()->Rows()->ColumnIndex(u"Jaego"_s)), 0);
    f.btnFixClick();
    f.btnCloseClick();
    // Builds a new form and destroys the old one, so f must not be used from here on; the rest
    // goes through form.
    Open();
    Choose(2);
    EXPECT_EQ(form->Grid()->VisibleFields().value(0), u"Jaego"_s);

    // Hiding without "고정" lasts until the data set runs again.
    form->Grid()->SetCurrentColumn(u"Name"_s);
    form->menuHideClick();
    form->Grid()->SetCurrentColumn(u"Jaego"_s);
    // Sorting runs the data set again, which restores the last fixed layout and with it the hidden
    // column.
    form->menuSortAscClick();
    EXPECT_TRUE(form->Grid()->VisibleFields().contains(u"Name"_s));
    form->Grid()->SetCurrentColumn(u"Name"_s);
    form->menuHideClick();
    // Brings back more than what was just hidden: the check below also finds a column missing from
    // the default layout above.
    form->menuShowClick();
    EXPECT_TRUE(form->Grid()->VisibleFields().contains(u"Name"_s));
    EXPECT_TRUE(form->Grid()->VisibleFields().contains(u"prnstatus"_s, Qt::CaseInsensitive));
    // A column can count as visible and still have no width, so the width is checked too.
    EXPECT_GT(form->Grid()->columnWidth(form->Model()->Rows()->ColumnIndex(u"Name"_s)), 0);
}

TEST_F(AnalysisTest, ACancelledStaffChoiceEmptiesTheGrid)
{
    TFrmAnalyze& f = Open();
    Choose(0);
    ASSERT_EQ(f.CountText(), u"3"_s);
    // With no staff name the fixture rejects the dialog. The customer list shown before must not
    // remain under the new choice.
    Choose(15);
    EXPECT_FALSE(f.Model()->IsOpen());
    EXPECT_EQ(f.ShownItem(), -1);
    EXPECT_EQ(f.CountText(), u"0"_s);
    EXPECT_FALSE(f.Button(u"인쇄"_s)->isEnabled());
    // Print and export find nothing to do.
    f.btnPrintClick();
    f.btnSaveClick();
    EXPECT_TRUE(preview.Shown().empty());
    EXPECT_TRUE(prompter.All().empty());

    Choose(15, u"박실장"_s);
    // This data set uses the sort line to name the chosen staff member.
    EXPECT_EQ(f.SortLine(), u"담당자 : [박실장]"_s);
    // The data set adds a total row after the two treatments, so index 2 holds 2,000 + 8,000 =
    // 10,000.
    EXPECT_EQ(Column(u"ClinicName"_s), (QStringList{u"커트"_s, u"펌"_s, u"합계"_s}));
    EXPECT_EQ(Column(u"DamdangPay"_s).value(2), u"10,000"_s);
}

TEST_F(AnalysisTest, LabelsOpenOnlyForANonEmptyMailingList)
{
    TFrmAnalyze& f = Open();
    Choose(0);
    // Stays false unless the label dialog really opens.
    bool opened = false;
    Answer([&](QDialog* d) {
        opened = true;
        EXPECT_EQ(d->windowTitle(), u"DM 라벨 출력"_s);
    });
    f.MenuAction(u"우편 라벨 인쇄"_s)->trigger();
    EXPECT_TRUE(opened);

    // Narrowed to the customer who takes no mail: the list is empty.
    f.Grid()->SetCurrentColumn(u"Gono"_s);
    // The grid still has one row here, so what stops the labels is the customer's mail setting,
    // not an empty data set.
    Condition(u"00002"_s, u"00002"_s);
    ASSERT_EQ(f.CountText(), u"1"_s);
    // DialogsOpenedBy is used since WhenModal would fail the test when nothing opens.
    EXPECT_EQ(DialogsOpenedBy([&] { f.menuLabelClick(); }), 0);
    EXPECT_TRUE(prompter.All().empty());
}

TEST_F(AnalysisTest, ThePopupMenuOpensByShiftF10OnTheGrid)
{
    TFrmAnalyze& f = Open();
    Choose(0);
    f.Grid()->setFocus();
    for (const auto& [key, mods] : {std::pair{Qt::Key_F10, Qt::ShiftModifier}, {Qt::Key_Menu, Qt::NoModifier}}) {
        QWidget* popup = nullptr;
        // Set before the key is sent, because the open menu holds up keyClick until it is closed.
        // The lambda notes which popup is active and closes it so that the test can go on.
        QTimer::singleShot(50, [&] {
            popup = QApplication::activePopupWidget();
            if (popup)
                popup->close();
        });
        QTest::keyClick(f.Grid(), key, mods);
        EXPECT_EQ(popup, f.PopupMenu());
    }
}

TEST_F(AnalysisTest, ThePrintHasTheTitleTheDateAndPageNumbers)
{
    TFrmAnalyze& f = Open();
    struct Case {
        int item;
        const char16_t* title;
    };
    // One title with the period, one for a data set that has none, and one that names the staff
    // member as well.
    const Case cases[] = {
        {5, u"기간 크리닉 현황[2026-12-01~2026-12-31]"},
        {2, u"상품 등록 현황"},
        {15, u"박실장의 인센티브 합계 [2026-12-01~2026-12-31]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Choose(c.item, u"박실장"_s);
        // Hides the remarks column before printing, to show that the print follows the grid's
        // visible columns.
        if (c.item == 5) {
            f.Grid()->SetCurrentColumn(u"Bigo"_s);
            f.menuHideClick();
        }
        f.btnPrintClick();
        // Last() needs at least one report, so the test stops here if nothing was shown.
        ASSERT_FALSE(preview.Shown().empty());
        const QString pdf = home.File(u"print.pdf"_s);
        // The report is written as a PDF and its text read back, so the checks cover what ends up
        // on the page. Each round overwrites the same file.
        ReportPdf::Write(preview.Last(), pdf);
        const QString text = PdfPages(pdf).join(u'\n');
        EXPECT_TRUE(text.contains(QString::fromUtf16(c.title))) << text.toStdString();
        // The print date comes from the fixed clock, not from the day the test runs.
        EXPECT_TRUE(text.contains(u"출력일 : 2026-12-15"_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"Page. 1"_s)) << text.toStdString();
        if (c.item == 5) {
            EXPECT_TRUE(text.contains(u"펌"_s));
            EXPECT_FALSE(text.contains(u"첫 방문"_s));  // its column is hidden
        }
    }
}

TEST_F(AnalysisTest, SavingAppliesTheChosenTypeAndItsExtension)
{
    TFrmAnalyze& f = Open();
    Choose(0);
    struct Case {
        const char16_t* typed;
        int type;
        const char16_t* written;
    };
    // The type is an index into the filter list, counted from 0: 1 is csv and 4 is xlsx. A missing
    // extension is added, so list becomes list.csv. One already there is recognised in capitals
    // too and kept as typed, so LIST.CSV does not become LIST.CSV.csv.
    const Case cases[] = {
        {u"list", 1, u"list.csv"},
        {u"LIST.CSV", 1, u"LIST.CSV"},
        {u"a.XLSX", 4, u"a.XLSX"},
        {u"note", 0, u"note.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        prompter.Clear();
        prompter.AnswerFile(home.File(QString::fromUtf16(c.typed)), c.type);
        f.btnSaveClick();
        // The file prompt is the only entry; an error message would make it two.
        ASSERT_EQ(prompter.All().size(), 1u) << prompter.Texts().join(u'\n').toStdString();
        EXPECT_EQ(prompter.All()[0].filter,
                  u"Text files (*.txt);;Comma separated values (*.csv);;HTML file (*.htm);;Rich Text Format "
                  "(*.rtf);;Microsoft Excel Workbook (*.xlsx)"_s);
        EXPECT_TRUE(QFile::exists(home.File(QString::fromUtf16(c.written))));
    }
    // The CSV begins with the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding of the Korean text.
    EXPECT_TRUE(ReadFileBytes(home.File(u"list.csv"_s)).startsWith("\xEF\xBB\xBF"));

    // A file that cannot be written: the message names it; nothing is left.
    prompter.Clear();
    // The folder does not exist, so the file cannot be created. The message must carry the
    // completed name list.csv, not the typed one.
    const QString blocked = home.File(u"no-such-folder/list"_s);
    prompter.AnswerFile(blocked, 1);
    f.btnSaveClick();
    ASSERT_EQ(prompter.Messages(Prompter::Icon::Error).size(), 1);
    EXPECT_TRUE(prompter.Messages(Prompter::Icon::Error)[0].contains(u"list.csv"_s));
    EXPECT_FALSE(QFile::exists(blocked + u".csv"_s));
}
