/*
 * Drives the customer entry form, the postal code picker, the search dialog and the customer
 * workspace, mostly by key presses, against a database opened anew for each test. The FormsTest
 * helpers send keys to whatever widget has the focus, so a window must be shown and active first,
 * and a wrong focus step misdirects all later typing. Questions are answered by a ScriptedPrompter
 * filled beforehand, and a real modal dialog by an action armed before the key that opens it.
 * Results are read from the widgets, the recorded questions and the stored rows.
 */
#include "support/core/TempHome.h"

#include "core/common/Clock.h"
#include "core/common/HomeFolders.h"
#include "core/customers/CustomerListModel.h"
#include "core/customers/CustomerPhoto.h"
#include "core/customers/CustomerStore.h"
#include "core/customers/ZipcodeBook.h"
#include "core/db/Schema.h"
#include "ui/common/DateEdit.h"
#include "ui/common/NumberEdit.h"
#include "ui/common/RecordGrid.h"
#include "ui/common/SchemaTableModel.h"
#include "ui/common/ScriptedPrompter.h"
#include "ui/customers/TFrmCustomer.h"
#include "ui/customers/TFrmGoFind.h"
#include "ui/customers/TFrmGoInput.h"
#include "ui/customers/TFrmPostFind.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Gives each test its own home, database and a fixed time. Expected ages, first dates and due
// reservations in the tests depend on that time.
class FormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::Fix(QDateTime(QDate(2026, 12, 15), QTime(11, 0)));
        db = home.Open();
    }
    // Lets the clock run again, so that the fixed time does not reach into tests that run later in
    // the same process.
    void TearDown() override { Clock::Fix(std::nullopt); }

    Dm& dm() { return *db.dm; }
    // Waits until the window is active, because QApplication::focusWidget() is null while no
    // window of the program has the focus, and Key and Type need one.
    static void Show(QWidget* w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    static void Key(int key) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key)); }
    static void Type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    // Runs action on the next modal dialog once it is shown.
    static void WhenModal(std::function<void(QWidget*)> action)
    {
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [action, poll] {
            // The dialog may not be up at the first tick, so the check repeats every 10 ms. Once
            // the action has run nothing arms the timer again, so it runs once per call.
            if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible())
                action(w);
            else
                QTimer::singleShot(10, *poll);
        };
        // Arm this before the key press that opens the dialog: that press does not return until
        // the dialog closes, and only the dialog's event loop lets the timer fire.
        QTimer::singleShot(0, *poll);
    }
    // Returns the key that Load and Update take, which is not the customer number in gono.
    qint64 AddCustomer(const QString& gono, const QString& name)
    {
        return CustomerStore::Insert(dm(), {.gono = gono, .name = name});
    }

    // Members are destroyed in reverse order, so the database goes before the home it lies in.
    TempHome home;
    OpenedDatabase db;
};

}  // namespace

TEST_F(FormsTest, RegisterACustomerByKeyboardOnly)
{
    // The 0 stands for a customer without a stored row. SavedCustomer() stays 0 until a save
    // succeeds, which is how the tests tell a refused save.
    TFrmGoInput form(dm(), 0, CustomerStore::NewCustomer(dm(), u"김하나"_s), HomeFolders::ImagesDir());
    Show(&form);
    ASSERT_EQ(QApplication::focusWidget(), form.Control(u"Name"_s));
    Key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.Control(u"NameEng"_s));
    Type(u"Kim Hana"_s);
    Key(Qt::Key_Return);
    Type(u"02-555-1234"_s);
    Key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.Control(u"Handphone"_s));
    Type(u"010-1234-5678"_s);
    Key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), form.Control(u"Juno"_s));
    // The field adds the hyphen itself after the sixth digit, so the rest of the number is typed
    // without one.
    Type(u"900101"_s);
    EXPECT_EQ(static_cast<QLineEdit*>(form.Control(u"Juno"_s))->text(), u"900101-"_s);
    Key(Qt::Key_Backspace);  // the hyphen comes straight back
    EXPECT_EQ(static_cast<QLineEdit*>(form.Control(u"Juno"_s))->text(), u"900101-"_s);
    Type(u"1234568"_s);
    Key(Qt::Key_Return);
    // Lets the event loop run, so that work the form put off until after the key press is done
    // before the fields are read.
    QTest::qWait(20);
    // Sex and birthday come from the number: 900101 is the date, and the 1 after the hyphen means
    // a man born in the 1900s.
    EXPECT_EQ(static_cast<QComboBox*>(form.Control(u"Sex"_s))->currentText(), u"남"_s);
    EXPECT_EQ(form.BirthdayEdit()->DateText(), u"1990-01-01"_s);
    ASSERT_EQ(QApplication::focusWidget(), form.Control(u"bEm"_s));
    Key(Qt::Key_Down);  // "양"
    // A solar birthday keeps its month and day and takes the year of the fixed clock: 1990-01-01
    // gives 2026-01-01.
    EXPECT_EQ(static_cast<QLineEdit*>(form.Control(u"ybirthDay"_s))->text(), u"2026-01-01"_s);
    Key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.Control(u"Nai"_s));
    Key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.AnniversaryEdit());
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.Control(u"Juso12"_s));
    Key(Qt::Key_F9);
    ASSERT_NE(form.SavedCustomer(), 0);

    // Reads the stored row back instead of asking the form. The assertion above guarantees there
    // is a key to load before the result is dereferenced.
    const Customer c = *CustomerStore::Load(dm(), form.SavedCustomer());
    EXPECT_EQ(c.gono, u"00001"_s);
    EXPECT_EQ(c.name, u"김하나"_s);
    EXPECT_EQ(c.nameEng, u"Kim Hana"_s);
    EXPECT_EQ(c.juno, u"900101-1234568"_s);
    EXPECT_EQ(c.sex, u"남"_s);
    EXPECT_EQ(c.birthDay, u"1990-01-01"_s);
    EXPECT_EQ(c.bEm, u"양"_s);
    // The age counts the year of birth as one: 2026 - 1990 + 1 = 37.
    EXPECT_EQ(c.nai, 37);
    // An empty date is stored as its input mask with blanks for the digits, not as an empty text.
    // Code that looks for missing dates has to expect this form.
    EXPECT_EQ(c.marryDay, u"    -  -  "_s);
    EXPECT_EQ(c.incount, 1);
    EXPECT_EQ(c.firstDate, u"2026-12-15"_s);
    EXPECT_EQ(c.dmyn, u"발송함"_s);
}

TEST_F(FormsTest, WrongResidentNumberEmptiesSexAndBirthday)
{
    TFrmGoInput form(dm(), 0, CustomerStore::NewCustomer(dm(), u"이두리"_s), HomeFolders::ImagesDir());
    Show(&form);
    // Sex and birthday are filled first, so that finding them empty later proves the wrong number
    // cleared them.
    form.BirthdayEdit()->SetDateText(u"1985-03-15"_s);
    static_cast<QComboBox*>(form.Control(u"Sex"_s))->setCurrentIndex(1);
    form.Control(u"Juno"_s)->setFocus();
    // The last digit is a check digit. The weighted sum of the first twelve is 212, which leaves 3
    // when divided by 11, so 11 - 3 = 8 would be right and 9 is wrong.
    Type(u"8503152345679"_s);
    Key(Qt::Key_Return);
    QTest::qWait(20);
    EXPECT_EQ(static_cast<QComboBox*>(form.Control(u"Sex"_s))->currentIndex(), -1);
    EXPECT_TRUE(form.BirthdayEdit()->IsEmpty());
    // The wrong number does not hold the focus: Return still moves on to the next field.
    EXPECT_EQ(QApplication::focusWidget(), form.Control(u"bEm"_s));
}

TEST_F(FormsTest, ImpossibleDatesAreRefusedAndTheFocusStays)
{
    // Declared before the form, so it is already the current prompter when the form is built and
    // outlives it.
    ScriptedPrompter prompter;
    TFrmGoInput form(dm(), 0, CustomerStore::NewCustomer(dm(), u"정다운"_s), HomeFolders::ImagesDir());
    Show(&form);
    const struct {
        DateEdit* edit;
        QString typed;
        QString message;
    } cases[] = {
        {form.BirthdayEdit(), u"20230230"_s, u"생일: 없는 날짜입니다 (2023-02-30)"_s},
        {form.BirthdayEdit(), u"19991345"_s, u"생일: 없는 날짜입니다 (1999-13-45)"_s},
        {form.AnniversaryEdit(), u"202402"_s, u"기념일: 없는 날짜입니다 (2024-02-  )"_s},  // left half typed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        prompter.Clear();
        c.edit->setFocus();
        c.edit->clear();
        // Clearing leaves the mask in place, so the cursor is set to its start for the digits to
        // fill it from the year on.
        c.edit->setCursorPosition(0);
        Type(c.typed);
        Key(Qt::Key_Return);
        QTest::qWait(20);
        // Compares the whole list, so a second warning for the same Return would fail as well.
        EXPECT_EQ(prompter.Messages(Prompter::Icon::Warning), QStringList{c.message});
        EXPECT_EQ(QApplication::focusWidget(), c.edit);

        // Saving refuses it too, and stores nothing.
        prompter.Clear();
        Key(Qt::Key_F9);
        EXPECT_EQ(prompter.Messages(Prompter::Icon::Warning), QStringList{c.message});
        EXPECT_EQ(form.SavedCustomer(), 0);
        EXPECT_EQ(CustomerStore::Count(dm()), 0);
        // Empties the field again. The next case may use the other date field, and a bad date left
        // here would be reported by its save.
        c.edit->clear();
    }

    // A real date and the empty date pass, in the usual Enter order.
    prompter.Clear();
    form.BirthdayEdit()->setFocus();
    form.BirthdayEdit()->setCursorPosition(0);
    // 2024 is a leap year, so February 29 exists, unlike the February 30 refused above.
    Type(u"20240229"_s);
    Key(Qt::Key_Return);
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), form.Control(u"bEm"_s));
    form.AnniversaryEdit()->setFocus();
    Key(Qt::Key_Return);
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), form.Control(u"mEm"_s));
    EXPECT_TRUE(prompter.Texts().isEmpty()) << prompter.Texts().join(u" | "_s).toStdString();
    Key(Qt::Key_F9);
    ASSERT_NE(form.SavedCustomer(), 0);
    const Customer saved = *CustomerStore::Load(dm(), form.SavedCustomer());
    EXPECT_EQ(saved.birthDay, u"2024-02-29"_s);
    EXPECT_EQ(saved.marryDay, u"    -  -  "_s);
}

TEST_F(FormsTest, LunarBirthdayGivesThisYearsSolarDate)
{
    TFrmGoInput form(dm(), 0, CustomerStore::NewCustomer(dm(), u"박세리"_s), HomeFolders::ImagesDir());
    Show(&form);
    // Lunar 12-20 of this year falls into next January, so last lunar year's is taken.
    form.BirthdayEdit()->SetDateText(u"1980-12-20"_s);
    form.Control(u"bEm"_s)->setFocus();
    // The first Down picks the solar entry, as in the registration test, and the second reaches
    // the lunar one.
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    ASSERT_EQ(static_cast<QComboBox*>(form.Control(u"bEm"_s))->currentText(), u"음"_s);
    EXPECT_EQ(static_cast<QLineEdit*>(form.Control(u"ybirthDay"_s))->text(), u"2026-02-07"_s);

    // An empty birthday changes nothing.
    TFrmGoInput other(dm(), 0, CustomerStore::NewCustomer(dm(), u"최"_s), HomeFolders::ImagesDir());
    Show(&other);
    other.Control(u"bEm"_s)->setFocus();
    Key(Qt::Key_Down);
    EXPECT_EQ(static_cast<QLineEdit*>(other.Control(u"ybirthDay"_s))->text(), QString());
}

TEST_F(FormsTest, ZipPickerFillsBothAddressLines)
{
    // Both entries contain the text searched for below. They differ in code and in the last value,
    // so the filled fields show which one was picked.
    ZipcodeBook::Insert(dm(), {0, u"135080"_s, u"서울"_s, u"강남구"_s, u"역삼동"_s, {}, {}, {}, u"역삼우체국"_s});
    ZipcodeBook::Insert(dm(), {0, u"135081"_s, u"서울"_s, u"강남구"_s, u"역삼1동"_s, {}, {}, {}, {}});
    ScriptedPrompter prompter;
    TFrmGoInput form(dm(), 0, CustomerStore::NewCustomer(dm(), u"김"_s), HomeFolders::ImagesDir());
    Show(&form);
    form.Control(u"Post1"_s)->setFocus();
    static_cast<QLineEdit*>(form.Control(u"Post1"_s))->setText(u"없는동"_s);  // typed through the input method
    // Without a match the form only shows a message. No modal action is armed here, so an opened
    // picker would have nobody to close it.
    Key(Qt::Key_Return);
    EXPECT_EQ(prompter.LastText(), u"자료가 없습니다."_s);

    static_cast<QLineEdit*>(form.Control(u"Post1"_s))->setText(u"역삼"_s);
    int rowsShown = 0;
    // rowsShown is captured by reference and keeps its 0 if the action never runs, which the check
    // after the key press would report.
    WhenModal([&rowsShown](QWidget* w) {
        auto* picker = qobject_cast<TFrmPostFind*>(w);
        ASSERT_NE(picker, nullptr);
        rowsShown = picker->Grid()->rowCount();
        QTest::keyClick(picker->Grid(), Qt::Key_Down);
        QTest::keyClick(picker->Grid(), Qt::Key_Return);
    });
    Key(Qt::Key_Return);
    EXPECT_EQ(rowsShown, 2);
    EXPECT_EQ(static_cast<QLineEdit*>(form.Control(u"Post1"_s))->text(), u"135080"_s);
    // The two trailing blanks belong to the expected text: the line is not trimmed when parts of
    // the address are empty.
    EXPECT_EQ(static_cast<QLineEdit*>(form.Control(u"Juso11"_s))->text(), u"서울 강남구 역삼동  "_s);
    EXPECT_EQ(static_cast<QLineEdit*>(form.Control(u"Juso12"_s))->text(), u"역삼우체국"_s);
    // Asks the form rather than the application, since the form may not be the active window again
    // right after the picker closes. Show() then activates it for the next keys.
    EXPECT_EQ(form.focusWidget(), form.Control(u"Juso12"_s));
    Show(&form);

    // A zip code typed as digits only moves on.
    static_cast<QLineEdit*>(form.Control(u"Post1"_s))->setText(u"135-080"_s);
    form.Control(u"Post1"_s)->setFocus();
    Key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.Control(u"Juso12"_s));
}

TEST_F(FormsTest, SearchByEachKindRemembersTheKind)
{
    AddCustomer(u"00007"_s, u"김하나"_s);
    // The list of members names the fields to write. The name is not in it and stays, so the name
    // search below can still find this customer.
    CustomerStore::Update(dm(), AddCustomer(u"00008"_s, u"이김씨"_s),
                          {.tel1 = u"02-555-0001"_s, .handphone = u"010-9999-0001"_s},
                          {&Customer::tel1, &Customer::handphone});
    ScriptedPrompter prompter;
    struct Case {
        CustomerSearch::Kind kind;
        QString text;
        int rows;
    } cases[] = {{CustomerSearch::HomePhone, u"555"_s, 1},
                 {CustomerSearch::MobilePhone, u"9999"_s, 1},
                 {CustomerSearch::Name, u"김"_s, 2}};
    // Searching 김 finds two customers because the text may stand anywhere in the name: first in
    // 김하나, second in 이김씨.
    for (const Case& c : cases) {
        TFrmGoFind find(dm());
        Show(&find);
        // The radio buttons are picked by position, so their order in the dialog must match the
        // values of CustomerSearch::Kind. Index 3 further down, the customer number, relies on the
        // same order.
        find.findChildren<QRadioButton*>().at(int(c.kind))->click();
        EXPECT_EQ(QApplication::focusWidget(), find.TextEdit());
        find.TextEdit()->setText(c.text);  // Korean comes through the input method
        // Return in the text field searches, empties the field and passes the focus to the
        // results. That is why the next Return selects a customer instead of searching again.
        Key(Qt::Key_Return);
        EXPECT_EQ(find.ResultGrid()->model()->rowCount(), c.rows) << c.text.toStdString();
        EXPECT_TRUE(find.TextEdit()->text().isEmpty());
        Key(Qt::Key_Return);  // the grid has the focus: select
        EXPECT_NE(find.SelectedCustomer(), 0);
        // A second dialog object starts with the kind used last, so the choice is kept outside the
        // dialog.
        TFrmGoFind again(dm());
        EXPECT_EQ(again.Kind(), c.kind);
    }

    TFrmGoFind byNumber(dm());
    Show(&byNumber);
    byNumber.findChildren<QRadioButton*>().at(3)->click();
    Type(u"12"_s);
    Key(Qt::Key_Return);
    EXPECT_EQ(prompter.LastText(), u"행당고객번호가 없습니다."_s);
    Type(u"x7"_s);
    byNumber.btnFindClick();
    EXPECT_EQ(prompter.LastText(), u"고객번호를 잘못 입력하였습니다."_s);
    // A short number stands for its five-digit form: 7 finds 00007. A hit by number accepts the
    // dialog at once, with no row to choose.
    byNumber.TextEdit()->setText(u"7"_s);
    byNumber.btnFindClick();
    EXPECT_EQ(byNumber.SelectedCustomer(), CustomerStore::FindByGono(dm(), u"00007"_s));
    EXPECT_EQ(byNumber.result(), QDialog::Accepted);
}

TEST_F(FormsTest, NewWithAnExistingNameAnsweredNo)
{
    // Stored in the reverse of name order, so the first row checked at the end does not simply
    // follow the order of insertion.
    AddCustomer(u"00002"_s, u"이두리"_s);
    AddCustomer(u"00001"_s, u"김하나"_s);
    ScriptedPrompter prompter;
    // Answers are queued in the order of the questions: first the name typed for the new customer,
    // then No to registering a second one with that name.
    prompter.AnswerText(u"김하나"_s).AnswerNo();
    TFrmCustomer workspace(dm(), false);
    Show(&workspace);
    EXPECT_EQ(workspace.CountLabel()->text(), u"등록수: 2"_s);
    QTest::keyClick(workspace.CustomerGrid(), Qt::Key_Insert);
    EXPECT_TRUE(prompter.Texts().contains(u"같은 이름이 이미 있습니다.\n\n 등록하시겠습니까?"_s));
    EXPECT_EQ(CustomerStore::Count(dm()), 2);
    // After the No, the list is sorted by name, with the existing customer of that name in its
    // first row.
    EXPECT_EQ(workspace.Customers()->CurrentOrder(), CustomerListModel::Order::Name);
    EXPECT_EQ(workspace.Customers()->Value(0, u"Name"_s).toString(), u"김하나"_s);
    EXPECT_EQ(prompter.Unanswered(), 0);
}

TEST_F(FormsTest, RestrictedOperatorCannotDeleteByButtonOrKey)
{
    AddCustomer(u"00001"_s, u"김하나"_s);
    ScriptedPrompter prompter;
    {
        TFrmCustomer workspace(dm(), true);
        Show(&workspace);
        EXPECT_FALSE(workspace.Button(u"삭제"_s)->isEnabled());
        QTest::keyClick(workspace.CustomerGrid(), Qt::Key_Delete);
        // Calls the handler directly, past the disabled button. The restriction has to hold in the
        // handler too, and it must stop before any question is asked.
        workspace.btnDeleteClick();
        EXPECT_TRUE(prompter.Texts().isEmpty());
        EXPECT_EQ(CustomerStore::Count(dm()), 1);
    }
    // Queued only now, so that the restricted workspace above had no Yes to use if it had asked.
    prompter.AnswerYes();
    TFrmCustomer workspace(dm(), false);
    Show(&workspace);
    QTest::keyClick(workspace.CustomerGrid(), Qt::Key_Delete);
    EXPECT_EQ(prompter.LastText(), u"고객의 모든정보가 삭제됩니다.\n\n삭제할 까요?"_s);
    EXPECT_EQ(CustomerStore::Count(dm()), 0);
    EXPECT_EQ(workspace.CountLabel()->text(), u"등록수: 0"_s);
}

TEST_F(FormsTest, DeleteQuestionsDefaultToNoAndNoKeepsEverything)
{
    const qint64 no = AddCustomer(u"00001"_s, u"김하나"_s);
    // One row in each history table is enough: a count of 1 after a question shows that its No
    // deleted nothing.
    dm().Run(u"INSERT INTO \"Registry\" (Gono, GDate, ClinicName, JanCnt) VALUES ('00001', '2026-12-01', '염색', 3)"_s);
    dm().Run(
        u"INSERT INTO \"Clinic\" (Gono, GDate, GTime, ClinicName) VALUES ('00001', '2026-12-01', '10:00', '커트')"_s);
    dm().Run(
        u"INSERT INTO \"Sales\" (Gono, GDate, SangpumName, OutPay) VALUES ('00001', '2026-12-01', '샴푸', 9000)"_s);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString source = home.Path() + u"/face.jpg"_s;
    ASSERT_TRUE(picture.save(source));
    CustomerPhoto::Store(dm(), no, HomeFolders::ImagesDir(), source);

    ScriptedPrompter prompter;
    TFrmCustomer workspace(dm(), false);
    Show(&workspace);
    auto rows = [this](const char* table) {
        return dm().Scalar(u"SELECT count(*) FROM \"%1\""_s.arg(QString::fromLatin1(table))).toInt();
    };
    // One kind of deletion: the widget that gets the Delete key, the exact question expected and
    // the table whose row must survive.
    struct Case {
        QWidget* focus;  // nullptr: the photo's own delete button
        QString question;
        const char* table;
    };
    const Case cases[] = {
        {workspace.PackageGrid(), u"등록된 내용이 삭제됩니다.\n\n삭제할 까요?"_s, "Registry"},
        {workspace.VisitGrid(), u"시술한  내역이 삭제됩니다.\n\n삭제할 까요?"_s, "Clinic"},
        {workspace.SalesGrid(), u"상품판매  내용이 삭제됩니다.\n\n삭제할 까요?"_s, "Sales"},
        {workspace.CustomerGrid(), u"고객의 모든정보가 삭제됩니다.\n\n삭제할 까요?"_s, "Gomast"},
        {nullptr, u"회원의 사진를 삭제합니다.\n\n삭제 할까요?"_s, "Gomast"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question.toStdString());
        // Clears the previous case's records before the new answer is queued, so that exactly one
        // question is on record afterwards.
        prompter.Clear();
        prompter.AnswerNo();
        if (c.focus) {
            // A history grid is reached through its tab.
            auto* tabs = workspace.findChild<QTabWidget*>();
            // Selects the page that is the grid or contains it, because a widget on a hidden page
            // cannot take the focus. A grid that lies in no tab leaves the tabs as they are.
            for (int i = 0; tabs && i < tabs->count(); ++i)
                if (tabs->widget(i) == c.focus || tabs->widget(i)->isAncestorOf(c.focus))
                    tabs->setCurrentIndex(i);
            c.focus->setFocus();
            QTest::keyClick(c.focus, Qt::Key_Delete);
        } else {
            workspace.btnPhotoDeleteClick();
        }
        const auto asked = prompter.Questions();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, c.question);
        // This is the default button, so pressing Enter without reading deletes nothing.
        EXPECT_EQ(asked[0].answer, Prompter::Default::No);
        EXPECT_EQ(rows(c.table), 1);
    }
    // The row count in Gomast cannot reveal a lost photo, so the file is looked up through the
    // path still stored with the customer.
    EXPECT_FALSE(CustomerPhoto::PhotoFile(HomeFolders::ImagesDir(), CustomerStore::Load(dm(), no)->imgpath).isEmpty());
}

TEST_F(FormsTest, AnAmountIsRewrittenOnlyAfterAQuestion)
{
    const qint64 no = AddCustomer(u"00001"_s, u"김하나"_s);
    CustomerStore::Update(dm(), no, {.outpay = Won(150000), .miPay = Won(60000)},
                          {&Customer::outpay, &Customer::miPay});
    ScriptedPrompter prompter;
    TFrmCustomer workspace(dm(), false);
    Show(&workspace);
    // The order of the cases matters. The refused change leaves 60,000 in place, which the second
    // question must name as the old amount, and only that second case stores 999.
    const struct {
        const char16_t* field;
        bool yes;
        QString question;
        double stored;
        QString shown;
    } cases[] = {
        {u"MiPay", false, u"미수금액을 60,000에서 999(으)로 바꾸시겠습니까?"_s, 60000, u"60,000"_s},
        {u"MiPay", true, u"미수금액을 60,000에서 999(으)로 바꾸시겠습니까?"_s, 999, u"999"_s},
        {u"Outpay", false, u"매출금액을 150,000에서 999(으)로 바꾸시겠습니까?"_s, 150000, u"150,000"_s},
    };
    for (const auto& c : cases) {
        const QString field = QString::fromUtf16(c.field);
        SCOPED_TRACE(field.toStdString() + (c.yes ? " yes" : " no"));
        prompter.Clear();
        c.yes ? prompter.AnswerYes() : prompter.AnswerNo();
        NumberEdit* edit = workspace.Amount(field);
        ASSERT_TRUE(edit);
        QTest::mouseClick(edit, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), edit);
        // Selects the whole amount so that the typed digits replace it instead of being added to
        // it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        Type(u"999"_s);
        Key(Qt::Key_Return);
        const auto asked = prompter.Questions();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, c.question);
        EXPECT_EQ(asked[0].answer, Prompter::Default::No);
        // Compares the stored amount, found by field name, because the text in the field alone
        // would not show whether anything was written.
        EXPECT_EQ(Customer::Binding().Get(*CustomerStore::Load(dm(), no), field).toDouble(), c.stored);
        // Moving the focus away must not ask again. It also shows the result in the field: the old
        // amount after No, the new one after Yes.
        workspace.CustomerGrid()->setFocus();
        EXPECT_EQ(edit->text(), c.shown);
        EXPECT_EQ(prompter.Questions().size(), 1u) << "leaving the field does not ask again";
    }

    // Leaving the field unchanged asks nothing.
    prompter.Clear();
    // Focus and Return without typing: only a changed amount leads to a question.
    QTest::mouseClick(workspace.Amount(u"BonusJanPay"_s), Qt::LeftButton);
    Key(Qt::Key_Return);
    workspace.CustomerGrid()->setFocus();
    EXPECT_TRUE(prompter.Texts().isEmpty());
}

TEST_F(FormsTest, WorkspaceAt1366x768ShowsPackagesAndWholeColumns)
{
    // The blank birthday mask and the full resident number are there for the checks of the
    // customer list at the end.
    CustomerStore::Insert(dm(), {.gono = u"00001"_s,
                                 .name = u"김하나"_s,
                                 .juno = u"900101-1234567"_s,
                                 .birthDay = u"    -  -  "_s,
                                 .firstDate = u"2026-10-15"_s});
    for (int i = 0; i < 5; ++i)
        dm().Run(
            u"INSERT INTO \"Registry\" (Gono, GDate, GTime, GWeek, Code, ClinicName, OutCnt, JanCnt, OutPay) "
            "VALUES ('00001', '2026-10-15', '10:30', '목', 12, '두피 스케일링', 10, 7, 300000)"_s);
    TFrmCustomer workspace(dm(), false);
    workspace.resize(1366, 768);
    Show(&workspace);
    // The layout may force a window to be larger than asked, and the measurements below would then
    // say nothing about this size.
    ASSERT_EQ(workspace.size(), QSize(1366, 768));

    RecordGrid* packages = workspace.PackageGrid();
    ASSERT_EQ(packages->RowCount(), 5);
    // The viewport leaves out the header, so at least four of the five rows are visible in full.
    EXPECT_GE(packages->viewport()->height(), 4 * packages->rowHeight(0));
    const QFontMetrics metrics = packages->fontMetrics();
    for (const QString& field : {u"GDate"_s, u"ClinicName"_s, u"JanCnt"_s}) {
        // Columns are looked up by schema field, so the test does not depend on their order. The
        // -1 stays when the field is missing and stops the test below.
        int column = -1;
        for (int c = 0; c < packages->model()->columnCount(); ++c)
            if (packages->Model()->ColumnField(c)->Name() == field)
                column = c;
        ASSERT_GE(column, 0) << field.toStdString();
        // Positions are relative to the viewport: a negative one means scrolled off to the left,
        // and one whose right edge passes the viewport width is cut off.
        const int left = packages->columnViewportPosition(column);
        EXPECT_GE(left, 0) << field.toStdString();
        EXPECT_LE(left + packages->columnWidth(column), packages->viewport()->width())
            << field.toStdString() << " is visible without scrolling";
        const QString shown = packages->model()->index(0, column).data().toString();
        EXPECT_GE(packages->columnWidth(column), metrics.horizontalAdvance(shown)) << shown.toStdString();
    }

    // The customer list: the resident number masked and whole, a date whole,
    // an empty date empty.
    QTableView* list = workspace.CustomerGrid();
    // Finds a column by its caption and gives -1 when there is none.
    auto columnOf = [list](const QString& caption) {
        for (int c = 0; c < list->model()->columnCount(); ++c)
            if (list->model()->headerData(c, Qt::Horizontal).toString() == caption)
                return c;
        return -1;
    };
    const int juno = columnOf(u"주민번호"_s), first = columnOf(u"등록일"_s), birthday = columnOf(u"생일"_s);
    ASSERT_TRUE(juno >= 0 && first >= 0 && birthday >= 0);
    EXPECT_EQ(list->model()->index(0, juno).data().toString(), u"900101-1******"_s);
    EXPECT_EQ(list->model()->index(0, birthday).data().toString(), QString());
    // Measures the text as shown, so the resident number needs room for its masked form.
    for (int column : {juno, first}) {
        const QString shown = list->model()->index(0, column).data().toString();
        EXPECT_GE(list->columnWidth(column), list->fontMetrics().horizontalAdvance(shown)) << shown.toStdString();
    }
}

TEST_F(FormsTest, WorkspaceFollowsTheCurrentCustomer)
{
    const qint64 first = AddCustomer(u"00001"_s, u"김하나"_s);
    const qint64 second = AddCustomer(u"00002"_s, u"이두리"_s);
    dm().Run(
        u"INSERT INTO \"Clinic\" (Gono, GDate, GTime, ClinicName) VALUES ('00002', '2026-12-01', '10:00', '염색'),"
        " ('00002', '2026-12-10', '10:00', '커트')"_s);
    // At 11:20 the reservation is 20 minutes after the fixed time of 11:00, and the reservation
    // button is marked as due.
    dm().Run(u"INSERT INTO \"Yeyak\" (Name, YDate, YTime) VALUES ('김', '2026-12-15', '11:20')"_s);
    TFrmCustomer workspace(dm(), false);
    Show(&workspace);
    EXPECT_EQ(workspace.CurrentCustomer(), first);
    EXPECT_TRUE(workspace.VisitGrid()->IsEmpty());
    EXPECT_TRUE(workspace.Button(u"예약"_s)->property("due").toBool());
    QTest::keyClick(workspace.CustomerGrid(), Qt::Key_Down);
    EXPECT_EQ(workspace.CurrentCustomer(), second);
    ASSERT_EQ(workspace.VisitGrid()->RowCount(), 2);
    // The visit of 12-10 was inserted last and is the current row, so the newest visit comes
    // first.
    EXPECT_EQ(workspace.VisitGrid()->CurrentValue(u"ClinicName"_s).toString(), u"커트"_s);
    // A change made elsewhere shows at once.
    CustomerStore::Update(dm(), second, {.name = u"이두리2"_s}, {&Customer::name});
    // The test sends no notification itself: an update through CustomerStore is enough for the
    // open list to show the new name.
    EXPECT_EQ(workspace.Customers()->Value(1, u"Name"_s).toString(), u"이두리2"_s);
}

TEST_F(FormsTest, HistoryTabsBehindAreBuiltWhenFirstShownOrAsked)
{
    AddCustomer(u"00001"_s, u"김하나"_s);
    AddCustomer(u"00002"_s, u"이두리"_s);
    // The sale and the expired package belong to the second customer only, so a row count of 0 or
    // 1 tells whose rows a grid shows.
    dm().Run(
        u"INSERT INTO \"Sales\" (Gono, GDate, Gjong, SangpumName) VALUES ('00002', '2026-12-01', '판매', '샴푸')"_s);
    dm().Run(u"INSERT INTO \"UsedRegistry\" (Gono, GDate, ClinicName) VALUES ('00002', '2026-11-01', '염색 10회')"_s);
    TFrmCustomer workspace(dm(), false);
    Show(&workspace);
    // Counting the grids in the workspace shows which ones exist: two at first, three after the
    // tab is opened, four after the hidden one is asked for.
    EXPECT_EQ(workspace.findChildren<RecordGrid*>().size(), 2) << "the packages and the visits only";

    // Moves to the second customer before the tab is opened, so the new grid has to start with the
    // customer of that moment and not the first one.
    QTest::keyClick(workspace.CustomerGrid(), Qt::Key_Down);
    auto* tabs = workspace.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(1);
    // Counted before SalesGrid() is called, since asking for a grid can build it too and would
    // hide whether opening the tab did so.
    ASSERT_EQ(workspace.findChildren<RecordGrid*>().size(), 3);
    RecordGrid* sales = workspace.SalesGrid();
    EXPECT_TRUE(sales->isVisible());
    ASSERT_EQ(sales->RowCount(), 1) << "the current customer's rows";
    EXPECT_EQ(sales->CurrentValue(u"SangpumName"_s).toString(), u"샴푸"_s);

    // Built, it follows the current customer like the others.
    QTest::keyClick(workspace.CustomerGrid(), Qt::Key_Up);
    EXPECT_EQ(sales->RowCount(), 0);
    QTest::keyClick(workspace.CustomerGrid(), Qt::Key_Down);
    EXPECT_EQ(sales->RowCount(), 1);

    // Asked for while its tab is hidden, a grid is built with the rows of now.
    RecordGrid* expired = workspace.ExpiredGrid();
    EXPECT_EQ(workspace.findChildren<RecordGrid*>().size(), 4);
    EXPECT_EQ(workspace.ExpiredGrid(), expired) << "built once";
    EXPECT_EQ(expired->RowCount(), 1);
    // The workspace's keys work in it: Esc closes the workspace.
    expired->setFocus();
    QTest::keyClick(expired, Qt::Key_Escape);
    EXPECT_FALSE(workspace.isVisible());
}
