/*
 * Drives the cash book window and its entry form as a user would, then compares the grid, the
 * totals and the stored lines. Lines and codes are written straight into the fixture's fresh
 * database, often with chosen balances, before a window is opened on them. The period starts as
 * the fixed day, 2026-12-15, so lines on other days count towards the running balance but stay out
 * of the grid and the totals. Modal entry forms are handled by a callback registered before the
 * key or click that opens them, and its findings are checked after the form has closed.
 */
#include "CashBookFormFixture.h"

#include "core/cashbook/CashBook.h"
#include "core/cashbook/CashBookView.h"
#include "ui/cashbook/TFrmAccount.h"
#include "ui/cashbook/TFrmAccountInPut.h"
#include "ui/cashbook/TFrmGaejung.h"
#include "ui/common/DateEdit.h"
#include "ui/common/RecordGrid.h"
#include "ui/common/SchemaTableModel.h"
#include "ui/common/WonEdit.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Gives the texts as displayed, in the order income, expense, difference.
QStringList Totals(const TFrmAccount& book)
{
    return {book.IncomeLabel()->text(), book.ExpenseLabel()->text(), book.DifferenceLabel()->text()};
}

}  // namespace

TEST_F(CashBookForms, TheBookShowsThePeriodWithItsCaptionsButtonsAndColouredTotals)
{
    // The last argument is the running balance over the whole book: 3000, 15000, 10500, 11500.
    // Only the two middle lines fall on the fixed day.
    Line(1, 1, u"2026-12-14"_s, u"어제"_s, 3000, 0, 3000);
    Line(2, 2, u"2026-12-15"_s, u"커트"_s, 12000, 0, 15000);
    Line(3, 3, u"2026-12-15"_s, u"샴푸"_s, 0, 4500, 10500);
    Line(4, 4, u"2026-12-16"_s, u"내일"_s, 1000, 0, 11500);
    TFrmAccount book(dm());
    Show(&book);

    EXPECT_EQ(book.windowTitle(), u"금전출납부"_s);
    EXPECT_EQ(book.Date1()->DateText(), u"2026-12-15"_s);
    EXPECT_EQ(book.Date2()->DateText(), u"2026-12-15"_s);
    std::vector<QPushButton*> buttons;
    for (QPushButton* b : book.findChildren<QPushButton*>())
        buttons.push_back(b);
    // findChildren follows the object tree, not the screen, so the buttons are sorted from left to
    // right. x() is relative to the parent, which makes the order meaningful for buttons that
    // share one; the window is shown first so that the layout has placed them.
    std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    QStringList order;
    for (QPushButton* b : buttons)
        order << b->text();
    EXPECT_EQ(order, (QStringList{u"열기"_s, u"계정"_s, u"계산"_s, u"출력"_s, u"등록"_s, u"수정"_s, u"삭제"_s,
                                  u"자료삭제"_s, u"닫기"_s}));

    QStringList heads;
    const QHeaderView* header = book.Grid()->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        // Walks the positions on screen and maps each to its model column, so moved columns are
        // read in the order the user sees.
        const int column = header->logicalIndex(visual);
        if (!book.Grid()->isColumnHidden(column))
            heads << book.Grid()->model()->headerData(column, Qt::Horizontal).toString();
    }
    EXPECT_EQ(heads,
              (QStringList{u"월일"_s, u"계정코드"_s, u"계정명"_s, u"내  역"_s, u"입금"_s, u"출금"_s, u"잔금"_s}));

    // Only the period's lines, with the whole book's balances.
    EXPECT_EQ(Column(book.Grid(), u"InOutText"_s), (QStringList{u"커트"_s, u"샴푸"_s}));
    EXPECT_EQ(Column(book.Grid(), u"Inpay"_s), (QStringList{u"12,000"_s, u"0"_s}));
    // The first balance is 3,000 from the day before plus 12,000, although that earlier line is
    // not in the grid.
    EXPECT_EQ(Column(book.Grid(), u"Janpay"_s), (QStringList{u"15,000"_s, u"10,500"_s}));
    // The totals cover the period alone: 12,000 - 4,500 = 7,500, while the last balance is 10,500.
    EXPECT_EQ(Totals(book), (QStringList{u"12,000"_s, u"4,500"_s, u"7,500"_s}));
    EXPECT_EQ(book.IncomeLabel()->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(book.ExpenseLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
    // Only the green channel is compared; red and blue are left open.
    EXPECT_EQ(book.DifferenceLabel()->palette().color(QPalette::WindowText).green(), 128);
    EXPECT_FALSE(book.ProgressPanel()->isVisible());
}

TEST_F(CashBookForms, TheViewIsReadAgainOnOpenOnTheSecondDateAndOnActivation)
{
    Line(1, 1, u"2026-12-15"_s, u"커트"_s, 10000, 0, 10000);
    TFrmAccount book(dm());
    Show(&book);
    ASSERT_EQ(book.Grid()->RowCount(), 1);

    // Each step follows a line written behind the window's back.
    struct Step {
        const char* name;
        const char* day;
        std::function<void()> rerun;
    };
    // The order matters: the second step widens the period to the 16th, and the third relies on
    // that to see its own line of that day.
    const Step steps[] = {
        {"열기", "2026-12-15", [&] { book.Button(u"열기"_s)->click(); }},
        {"second date", "2026-12-16",
         [&] {
             book.Date2()->setFocus();
             book.Date2()->selectAll();
             // The digits replace the selected date, and the view must follow without Enter or a
             // button.
             Type(u"20261216"_s);
         }},
        {"activation", "2026-12-16",
         [&] {
             // The code form is closed at once; it serves only to take the activation away from
             // the book and give it back.
             Answer([](QDialog* d) { d->reject(); });
             book.Button(u"계정"_s)->click();
             QApplication::setActiveWindow(&book);
             ASSERT_TRUE(QTest::qWaitForWindowActive(&book));
         }},
    };
    qint64 no = 1;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ++no;
        // The balance is left at 0 because this test looks only at row count and income.
        Line(no, double(no), QString::fromLatin1(step.day), u"추가"_s, 1000, 0, 0);
        step.rerun();
        // Line numbers run from 1 without gaps, so the newest number is also the row count. After
        // the first step that is 2 rows and 10,000 + 1,000 = 11,000; after the third, 4 rows and
        // 13,000.
        EXPECT_EQ(book.Grid()->RowCount(), int(no));
        EXPECT_EQ(book.IncomeLabel()->text(), Won(10000 + (no - 1) * 1000).Text());
    }
    EXPECT_TRUE(prompter.All().empty()) << prompter.LastText().toStdString();
}

TEST_F(CashBookForms, TwoLinesAreEnteredByKeyboardTheFirstWithF8TheSecondWithF9)
{
    Code(u"0001"_s, u"매출"_s, u"수입"_s);
    Code(u"0002"_s, u"기타수입"_s, u"수입"_s);
    Code(u"0003"_s, u"재료비"_s, u"지출"_s);
    // "0004" is left out on purpose, so that typing 4 has no exact match.
    Code(u"0005"_s, u"임대료"_s, u"지출"_s);
    TFrmAccount book(dm());
    Show(&book);
    book.Grid()->setFocus();

    QStringList path;
    int savedAfterF8 = -1;
    // The lambda enters both lines while the Insert key further down is still being handled.
    Answer([&](QDialog* d) {
        auto* input = Active<TFrmAccountInPut>(d);
        ASSERT_TRUE(input);
        EXPECT_EQ(input->windowTitle(), u"출납"_s);
        EXPECT_EQ(input->DateField()->DateText(), u"2026-12-15"_s);
        ASSERT_EQ(Focus(), input->CodeEdit());
        // Reads the code whose row is current in the form's list, which follows the typing before
        // anything is accepted.
        const auto gridCode = [input] { return input->CodeGrid()->CurrentValue(u"GaejungCode"_s).toString(); };
        Type(u"4"_s);
        path << gridCode();  // no "0004": the next code
        Key(Qt::Key_Backspace);
        Type(u"3"_s);
        path << gridCode();
        // Return accepts the row: the short "3" becomes the full code, the name is filled in and
        // the focus moves on.
        Key(Qt::Key_Return);
        EXPECT_EQ(input->CodeEdit()->text(), u"0003"_s);
        EXPECT_EQ(input->NameEdit()->text(), u"재료비"_s);
        ASSERT_EQ(Focus(), input->TextEdit());
        Compose(u"샴푸 구입"_s);
        // Moving up and down again must not lose the composed text; the stored line is checked for
        // it at the end.
        Key(Qt::Key_Up);
        path << (Focus() == input->CodeEdit() ? u"up to code"_s : u"?"_s);
        Key(Qt::Key_Down);
        path << (Focus() == input->TextEdit() ? u"down to text"_s : u"?"_s);
        Key(Qt::Key_Return);
        ASSERT_EQ(Focus(), input->OutpayEdit()) << "an expense code goes to 지출금액";
        Type(u"5000"_s);
        Key(Qt::Key_Up);
        path << (Focus() == input->TextEdit() ? u"up to text"_s : u"?"_s);
        // The first Return goes from the text back to the amount, the second on to the continue
        // button; the 5000 typed before must survive the detour.
        Key(Qt::Key_Return);
        Key(Qt::Key_Return);
        ASSERT_EQ(Focus(), input->ContinueButton());
        // F8 saves and clears the form for another line, while F9 further down saves and closes
        // it.
        Key(Qt::Key_F8);
        // Counted while the form is still open, which proves that the line is stored at once and
        // not on closing.
        savedAfterF8 = Lines();
        EXPECT_TRUE(input->isVisible());
        ASSERT_EQ(Focus(), input->CodeEdit());
        EXPECT_TRUE(input->TextEdit()->text().isEmpty());
        EXPECT_EQ(input->DateField()->DateText(), u"2026-12-15"_s);

        Type(u"1"_s);
        // Down leaves the code field just as Return does, with the row for "1" accepted.
        Key(Qt::Key_Down);
        ASSERT_EQ(Focus(), input->TextEdit());
        Compose(u"커트"_s);
        Key(Qt::Key_Return);
        ASSERT_EQ(Focus(), input->InpayEdit()) << "an income code goes to 수입금액";
        Type(u"20000"_s);
        Key(Qt::Key_F9);
        EXPECT_FALSE(input->isVisible());
    });
    QTest::keyClick(book.Grid(), Qt::Key_Insert);

    EXPECT_EQ(path, (QStringList{u"0005"_s, u"0003"_s, u"up to code"_s, u"down to text"_s, u"up to text"_s}));
    EXPECT_EQ(savedAfterF8, 1);
    EXPECT_TRUE(prompter.All().empty()) << prompter.LastText().toStdString();
    const std::vector<CashLine> lines = CashBookView::List(dm(), u"2026-12-15"_s, u"2026-12-15"_s);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].gaejungCode, u"0003"_s);
    EXPECT_EQ(lines[0].gaejungName, u"재료비"_s);
    EXPECT_EQ(lines[0].inOutText, u"샴푸 구입"_s);
    EXPECT_EQ(lines[0].inpay, Won(0));
    EXPECT_EQ(lines[0].outpay, Won(5000));
    // The book starts empty, so the expense takes the balance to -5,000 and the income then lifts
    // it to 15,000.
    EXPECT_EQ(lines[0].janpay, Won(-5000));
    EXPECT_EQ(lines[1].gaejungCode, u"0001"_s);
    EXPECT_EQ(lines[1].gaejungName, u"매출"_s);
    EXPECT_EQ(lines[1].inpay, Won(20000));
    EXPECT_EQ(lines[1].janpay, Won(15000));
    // A newly entered line takes its own number as its entry order.
    for (const CashLine& line : lines)
        EXPECT_EQ(line.no2, double(line.no));

    // The book shows both, the last one entered current, and the new totals.
    EXPECT_EQ(Column(book.Grid(), u"InOutText"_s), (QStringList{u"샴푸 구입"_s, u"커트"_s}));
    EXPECT_EQ(book.Grid()->CurrentKey().toLongLong(), lines[1].no);
    EXPECT_EQ(Totals(book), (QStringList{u"20,000"_s, u"5,000"_s, u"15,000"_s}));
}

TEST_F(CashBookForms, AnAmountThatIsNotWholeWonIsRefusedAndNothingIsPosted)
{
    Code(u"0001"_s, u"매출"_s, u"수입"_s);
    Code(u"0002"_s, u"재료비"_s, u"지출"_s);
    struct Case {
        const char* code;
        const char* typed;
        int key;  // how the line is left: Enter in the field, or a save key
        const char* caption;
    };
    // The three texts fail in different ways: a letter, a fraction and a doubled sign. Code 1
    // leads to the income field and code 2 to the expense field, and the warning must name the
    // right one.
    const Case cases[] = {
        {"1", "12a", Qt::Key_Return, "수입금액"},
        {"1", "1.5", Qt::Key_F9, "수입금액"},
        {"2", "--3", Qt::Key_F8, "지출금액"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        prompter.Clear();
        // Opened directly and not modally, so the test keeps control after a refused save.
        TFrmAccountInPut input(dm(), CashBook::NewLine());
        Show(&input);
        Type(QString::fromLatin1(c.code));
        Key(Qt::Key_Return);
        Compose(u"내용"_s);
        Key(Qt::Key_Return);
        // The kind of the code decides which field gets the focus. If neither has it, the expense
        // field is picked and the assertion below fails.
        WonEdit* amount = Focus() == input.InpayEdit() ? input.InpayEdit() : input.OutpayEdit();
        ASSERT_EQ(Focus(), amount);
        Type(QString::fromLatin1(c.typed));
        Key(c.key);

        EXPECT_EQ(Focus(), amount) << "the field keeps the focus";
        const QStringList warnings = prompter.Messages(Prompter::Icon::Warning);
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings[0].contains(QString::fromUtf8(c.caption))) << warnings[0].toStdString();
        EXPECT_TRUE(input.isVisible());
        // Counts the whole book, so a line posted in an earlier round would show up too.
        EXPECT_EQ(Lines(), 0);
    }
}

TEST_F(CashBookForms, EditAndDeleteOnAnEmptyGridDoNothing)
{
    // Lines outside the period: the book is not empty, the grid is.
    Line(1, 1, u"2026-12-01"_s, u"지난달"_s, 5000, 0, 5000);
    TFrmAccount book(dm());
    TFrmGaejung codes(dm());
    const std::pair<const char*, QDialog*> forms[] = {{"cash book", &book}, {"account codes", &codes}};
    for (const auto& [name, form] : forms) {
        Show(form);
        auto* grid = form->findChild<RecordGrid*>();
        ASSERT_TRUE(grid);
        // Guards the test itself: with a row in the grid the actions below would have something to
        // act on.
        ASSERT_TRUE(grid->IsEmpty());
        const std::pair<const char*, std::function<void()>> actions[] = {
            {"수정", [form] { ButtonOf(form, u"수정"_s)->click(); }},
            {"삭제", [form] { ButtonOf(form, u"삭제"_s)->click(); }},
            {"Enter", [grid] { QTest::keyClick(grid, Qt::Key_Return); }},
            {"Delete", [grid] { QTest::keyClick(grid, Qt::Key_Delete); }},
        };
        for (const auto& [what, act] : actions) {
            SCOPED_TRACE(std::string(name) + " " + what);
            // A waiting Yes would confirm any delete question. That it is still pending afterwards
            // shows that none was asked.
            prompter.AnswerYes();
            EXPECT_EQ(ModalsDuring(act), 0);
            EXPECT_TRUE(prompter.All().empty()) << prompter.LastText().toStdString();
            EXPECT_EQ(prompter.Pending(), 1);
            // Discards the unused Yes so that each action starts with exactly one reply.
            prompter.Clear();
            EXPECT_TRUE(form->isVisible());
        }
        form->hide();
    }
    EXPECT_EQ(Lines(), 1);
}

TEST_F(CashBookForms, EditAndDeleteActOnTheSelectedLineEvenWhenEntryOrdersRepeat)
{
    // An imported book may repeat No2; the grid's line is still the one meant.
    Line(1, 1, u"2026-12-14"_s, u"어제"_s, 500, 0, 500);
    Line(2, 2, u"2026-12-15"_s, u"커트"_s, 1000, 0, 1500);
    // Shares entry order 2 with the line above; only the line number tells them apart.
    Line(3, 2, u"2026-12-15"_s, u"염색"_s, 2000, 0, 3500);
    TFrmAccount book(dm());
    Show(&book);
    ASSERT_EQ(Column(book.Grid(), u"InOutText"_s), (QStringList{u"커트"_s, u"염색"_s}));
    book.Grid()->SelectRow(1);
    book.Grid()->setFocus();

    QString shownText;
    Answer([&](QDialog* d) {
        auto* input = Active<TFrmAccountInPut>(d);
        ASSERT_TRUE(input);
        shownText = input->TextEdit()->text();
        input->InpayEdit()->setFocus();
        // The selection makes the typed 2500 replace the stored 2000 instead of adding to its
        // digits.
        input->InpayEdit()->selectAll();
        Type(u"2500"_s);
        Key(Qt::Key_F9);
    });
    QTest::keyClick(book.Grid(), Qt::Key_Return);
    EXPECT_EQ(shownText, u"염색"_s);
    EXPECT_EQ(Column(book.Grid(), u"Inpay"_s), (QStringList{u"1,000"_s, u"2,500"_s}));
    // The first balance carries yesterday's 500. The edited line follows with 1,500 + 2,500 =
    // 4,000.
    EXPECT_EQ(Column(book.Grid(), u"Janpay"_s), (QStringList{u"1,500"_s, u"4,000"_s}));

    // "삭제" answered No changes nothing.
    book.Grid()->SelectRow(1);
    prompter.AnswerNo();
    QTest::keyClick(book.Grid(), Qt::Key_Delete);
    ASSERT_EQ(prompter.Questions().size(), 1u);
    EXPECT_EQ(prompter.Questions()[0].text, u"내역를 삭제하시겠습니까?"_s);
    EXPECT_EQ(Lines(), 3);
    // The totals leave yesterday's 500 out: 1,000 + 2,500 = 3,500.
    EXPECT_EQ(Totals(book), (QStringList{u"3,500"_s, u"0"_s, u"3,500"_s}));

    prompter.AnswerYes();
    book.Button(u"삭제"_s)->click();
    EXPECT_EQ(Column(book.Grid(), u"InOutText"_s), QStringList{u"커트"_s});
    // The twin with the same entry order survives, with its balance unchanged.
    EXPECT_EQ(Column(book.Grid(), u"Janpay"_s), QStringList{u"1,500"_s});
    EXPECT_EQ(Totals(book), (QStringList{u"1,000"_s, u"0"_s, u"1,000"_s}));
    EXPECT_EQ(prompter.Unanswered(), 0);
}

TEST_F(CashBookForms, RecomputingShowsTheProgressPanelAndThenTheRightBalances)
{
    // The stored balances are wrong on purpose, and the line with the highest number has the
    // earliest day. Recomputing therefore has to go by date first: 500, then 10,500, then 7,500.
    Line(1, 1, u"2026-12-15"_s, u"커트"_s, 10000, 0, 0);
    Line(2, 2, u"2026-12-15"_s, u"샴푸"_s, 0, 3000, 99);
    Line(3, 3, u"2026-12-14"_s, u"어제"_s, 500, 0, 0);
    TFrmAccount book(dm());
    Show(&book);

    QStringList seen;
    // The panel is gone again once the click returns, so its state is recorded each time the bar
    // moves.
    QObject::connect(book.ProgressBar(), &QProgressBar::valueChanged, [&] {
        const auto* label = book.ProgressPanel()->findChild<QLabel*>();
        seen << (book.ProgressPanel()->isVisible() && label ? label->text() : u"hidden"_s);
    });
    book.Button(u"계산"_s)->click();

    ASSERT_FALSE(seen.isEmpty());
    // Equal entries collapse into one. A single step with the panel hidden would leave a second,
    // different entry and fail the comparison.
    seen.removeDuplicates();
    EXPECT_EQ(seen, QStringList{u"재 계산중...... 잠시만 기다려 주세요......."_s});
    EXPECT_FALSE(book.ProgressPanel()->isVisible());
    EXPECT_EQ(Column(book.Grid(), u"Janpay"_s), (QStringList{u"10,500"_s, u"7,500"_s}));
    EXPECT_TRUE(prompter.All().empty()) << prompter.LastText().toStdString();
}

TEST_F(CashBookForms, CancelAfterContinueKeepsTheSavedLineAndEveryBalanceCurrent)
{
    Code(u"0001"_s, u"매출"_s, u"수입"_s);
    Code(u"0002"_s, u"재료비"_s, u"지출"_s);
    Line(1, 1, u"2026-12-15"_s, u"커트"_s, 1000, 0, 1000);
    TFrmAccount book(dm());
    Show(&book);

    Answer([&](QDialog* d) {
        auto* input = Active<TFrmAccountInPut>(d);
        ASSERT_TRUE(input);
        input->DateField()->setFocus();
        input->DateField()->selectAll();
        // Dates the new line before the existing one, so that saving it has to change a later
        // balance.
        Type(u"20261214"_s);
        Key(Qt::Key_Return);
        ASSERT_EQ(Focus(), input->CodeEdit());
        RecordGrid* codes = input->CodeGrid();
        // Row 1 is "0002". visualRect gives viewport coordinates, which is why the mouse events go
        // to the viewport and not to the grid.
        const QModelIndex second = codes->model()->index(1, 0);
        const QPoint at = codes->visualRect(second).center();
        // As a mouse sends it: press, release, double click, release.
        QTest::mouseClick(codes->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(codes->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(codes->viewport(), Qt::LeftButton, {}, at);
        // The double click does what Return does in the code field: it takes the code over and
        // moves on to the text.
        EXPECT_EQ(input->CodeEdit()->text(), u"0002"_s);
        ASSERT_EQ(Focus(), input->TextEdit());
        Compose(u"재료"_s);
        Key(Qt::Key_Return);
        Type(u"300"_s);
        Key(Qt::Key_F8);

        // A second line begun and abandoned.
        Type(u"1"_s);
        Key(Qt::Key_Return);
        Compose(u"미완성"_s);
        Key(Qt::Key_Return);
        Type(u"999"_s);
        // Escape drops the unfinished 999 and closes the form, but the line already saved with F8
        // stays.
        Key(Qt::Key_Escape);
        EXPECT_FALSE(input->isVisible());
    });
    book.Button(u"등록"_s)->click();

    const std::vector<CashLine> lines = CashBookView::List(dm(), u"2026-12-01"_s, u"2026-12-31"_s);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].gDate, u"2026-12-14"_s);
    EXPECT_EQ(lines[0].gaejungName, u"재료비"_s);
    EXPECT_EQ(lines[0].outpay, Won(300));
    // Now the earliest line in the book, so its balance starts from nothing: 0 - 300.
    EXPECT_EQ(lines[0].janpay, Won(-300));
    EXPECT_EQ(lines[1].janpay, Won(700)) << "the later line's balance follows at once";
    // The grid still shows only the 15th, where the old line now reads 1,000 - 300 = 700.
    EXPECT_EQ(Column(book.Grid(), u"Janpay"_s), QStringList{u"700"_s});
    EXPECT_TRUE(prompter.All().empty()) << prompter.LastText().toStdString();
}
