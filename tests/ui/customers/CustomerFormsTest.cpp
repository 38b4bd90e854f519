#include "support/core/TempHome.h"

#include "core/common/Clock.h"
#include "core/common/HomeFolders.h"
#include "core/customers/CustomerListModel.h"
#include "core/customers/CustomerStore.h"
#include "core/customers/ZipcodeBook.h"
#include "ui/common/DateEdit.h"
#include "ui/common/RecordGrid.h"
#include "ui/common/ScriptedPrompter.h"
#include "ui/customers/TFrmCustomer.h"
#include "ui/customers/TFrmGoFind.h"
#include "ui/customers/TFrmGoInput.h"
#include "ui/customers/TFrmPostFind.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::Fix(QDateTime(QDate(2026, 12, 15), QTime(11, 0)));
        db = home.Open();
    }
    void TearDown() override { Clock::Fix(std::nullopt); }

    Dm& dm() { return *db.dm; }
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
            if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible())
                action(w);
            else
                QTimer::singleShot(10, *poll);
        };
        QTimer::singleShot(0, *poll);
    }
    qint64 AddCustomer(const QString& gono, const QString& name)
    {
        return CustomerStore::Insert(dm(), {{u"Gono"_s, gono}, {u"Name"_s, name}});
    }

    TempHome home;
    OpenedDatabase db;
};

}  // namespace

TEST_F(FormsTest, RegisterACustomerByKeyboardOnly)
{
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
    Type(u"900101"_s);
    EXPECT_EQ(static_cast<QLineEdit*>(form.Control(u"Juno"_s))->text(), u"900101-"_s);
    Key(Qt::Key_Backspace);  // the hyphen comes straight back
    EXPECT_EQ(static_cast<QLineEdit*>(form.Control(u"Juno"_s))->text(), u"900101-"_s);
    Type(u"1234568"_s);
    Key(Qt::Key_Return);
    QTest::qWait(20);
    EXPECT_EQ(static_cast<QComboBox*>(form.Control(u"Sex"_s))->currentText(), u"남"_s);
    EXPECT_EQ(form.BirthdayEdit()->DateText(), u"1990-01-01"_s);
    ASSERT_EQ(QApplication::focusWidget(), form.Control(u"bEm"_s));
    Key(Qt::Key_Down);  // "양"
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

    const QVariantMap c = CustomerStore::Load(dm(), form.SavedCustomer());
    EXPECT_EQ(c.value(u"Gono"_s).toString(), u"00001"_s);
    EXPECT_EQ(c.value(u"Name"_s).toString(), u"김하나"_s);
    EXPECT_EQ(c.value(u"NameEng"_s).toString(), u"Kim Hana"_s);
    EXPECT_EQ(c.value(u"Juno"_s).toString(), u"900101-1234568"_s);
    EXPECT_EQ(c.value(u"Sex"_s).toString(), u"남"_s);
    EXPECT_EQ(c.value(u"BirthDay"_s).toString(), u"1990-01-01"_s);
    EXPECT_EQ(c.value(u"bEm"_s).toString(), u"양"_s);
    EXPECT_EQ(c.value(u"Nai"_s).toInt(), 37);
    EXPECT_EQ(c.value(u"MarryDay"_s).toString(), u"    -  -  "_s);
    EXPECT_EQ(c.value(u"Incount"_s).toDouble(), 1);
    EXPECT_EQ(c.value(u"FirstDate"_s).toString(), u"2026-12-15"_s);
    EXPECT_EQ(c.value(u"Dmyn"_s).toString(), u"발송함"_s);
}

TEST_F(FormsTest, WrongResidentNumberEmptiesSexAndBirthday)
{
    TFrmGoInput form(dm(), 0, CustomerStore::NewCustomer(dm(), u"이두리"_s), HomeFolders::ImagesDir());
    Show(&form);
    form.BirthdayEdit()->SetDateText(u"1985-03-15"_s);
    static_cast<QComboBox*>(form.Control(u"Sex"_s))->setCurrentIndex(1);
    form.Control(u"Juno"_s)->setFocus();
    Type(u"8503152345679"_s);
    Key(Qt::Key_Return);
    QTest::qWait(20);
    EXPECT_EQ(static_cast<QComboBox*>(form.Control(u"Sex"_s))->currentIndex(), -1);
    EXPECT_TRUE(form.BirthdayEdit()->IsEmpty());
    EXPECT_EQ(QApplication::focusWidget(), form.Control(u"bEm"_s));
}

TEST_F(FormsTest, LunarBirthdayGivesThisYearsSolarDate)
{
    TFrmGoInput form(dm(), 0, CustomerStore::NewCustomer(dm(), u"박세리"_s), HomeFolders::ImagesDir());
    Show(&form);
    // Lunar 12-20 of this year falls into next January, so last lunar year's is taken.
    form.BirthdayEdit()->SetDateText(u"1980-12-20"_s);
    form.Control(u"bEm"_s)->setFocus();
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
    ZipcodeBook::Insert(dm(), {0, u"135080"_s, u"서울"_s, u"강남구"_s, u"역삼동"_s, {}, {}, {}, u"역삼우체국"_s});
    ZipcodeBook::Insert(dm(), {0, u"135081"_s, u"서울"_s, u"강남구"_s, u"역삼1동"_s, {}, {}, {}, {}});
    ScriptedPrompter prompter;
    TFrmGoInput form(dm(), 0, CustomerStore::NewCustomer(dm(), u"김"_s), HomeFolders::ImagesDir());
    Show(&form);
    form.Control(u"Post1"_s)->setFocus();
    static_cast<QLineEdit*>(form.Control(u"Post1"_s))->setText(u"없는동"_s);  // typed through the input method
    Key(Qt::Key_Return);
    EXPECT_EQ(prompter.LastText(), u"자료가 없습니다."_s);

    static_cast<QLineEdit*>(form.Control(u"Post1"_s))->setText(u"역삼"_s);
    int rowsShown = 0;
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
    EXPECT_EQ(static_cast<QLineEdit*>(form.Control(u"Juso11"_s))->text(), u"서울 강남구 역삼동  "_s);
    EXPECT_EQ(static_cast<QLineEdit*>(form.Control(u"Juso12"_s))->text(), u"역삼우체국"_s);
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
    CustomerStore::Update(dm(), AddCustomer(u"00008"_s, u"이김씨"_s),
                          {{u"Tel1"_s, u"02-555-0001"_s}, {u"Handphone"_s, u"010-9999-0001"_s}});
    ScriptedPrompter prompter;
    struct Case {
        CustomerSearch::Kind kind;
        QString text;
        int rows;
    } cases[] = {{CustomerSearch::HomePhone, u"555"_s, 1},
                 {CustomerSearch::MobilePhone, u"9999"_s, 1},
                 {CustomerSearch::Name, u"김"_s, 2}};
    for (const Case& c : cases) {
        TFrmGoFind find(dm());
        Show(&find);
        find.findChildren<QRadioButton*>().at(int(c.kind))->click();
        EXPECT_EQ(QApplication::focusWidget(), find.TextEdit());
        find.TextEdit()->setText(c.text);  // Korean comes through the input method
        Key(Qt::Key_Return);
        EXPECT_EQ(find.ResultGrid()->rowCount(), c.rows) << c.text.toStdString();
        EXPECT_TRUE(find.TextEdit()->text().isEmpty());
        Key(Qt::Key_Return);  // the grid has the focus: select
        EXPECT_NE(find.SelectedCustomer(), 0);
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
    byNumber.TextEdit()->setText(u"7"_s);
    byNumber.btnFindClick();
    EXPECT_EQ(byNumber.SelectedCustomer(), CustomerStore::FindByGono(dm(), u"00007"_s));
    EXPECT_EQ(byNumber.result(), QDialog::Accepted);
}

TEST_F(FormsTest, NewWithAnExistingNameAnsweredNo)
{
    AddCustomer(u"00002"_s, u"이두리"_s);
    AddCustomer(u"00001"_s, u"김하나"_s);
    ScriptedPrompter prompter;
    prompter.AnswerText(u"김하나"_s).AnswerNo();
    TFrmCustomer workspace(dm(), false);
    Show(&workspace);
    EXPECT_EQ(workspace.CountLabel()->text(), u"등록수: 2"_s);
    QTest::keyClick(workspace.CustomerGrid(), Qt::Key_Insert);
    EXPECT_TRUE(prompter.Texts().contains(u"같은 이름이 이미 있습니다.\n\n 등록하시겠습니까?"_s));
    EXPECT_EQ(CustomerStore::Count(dm()), 2);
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
        workspace.btnDeleteClick();
        EXPECT_TRUE(prompter.Texts().isEmpty());
        EXPECT_EQ(CustomerStore::Count(dm()), 1);
    }
    prompter.AnswerYes();
    TFrmCustomer workspace(dm(), false);
    Show(&workspace);
    QTest::keyClick(workspace.CustomerGrid(), Qt::Key_Delete);
    EXPECT_EQ(prompter.LastText(), u"고객의 모든정보가 삭제됩니다.\n\n삭제할 까요?"_s);
    EXPECT_EQ(CustomerStore::Count(dm()), 0);
    EXPECT_EQ(workspace.CountLabel()->text(), u"등록수: 0"_s);
}

TEST_F(FormsTest, WorkspaceFollowsTheCurrentCustomer)
{
    const qint64 first = AddCustomer(u"00001"_s, u"김하나"_s);
    const qint64 second = AddCustomer(u"00002"_s, u"이두리"_s);
    dm().Run(
        u"INSERT INTO \"Clinic\" (Gono, GDate, GTime, ClinicName) VALUES ('00002', '2026-12-01', '10:00', '염색'),"
        " ('00002', '2026-12-10', '10:00', '커트')"_s);
    dm().Run(u"INSERT INTO \"Yeyak\" (Name, YDate, YTime) VALUES ('김', '2026-12-15', '11:20')"_s);
    TFrmCustomer workspace(dm(), false);
    Show(&workspace);
    EXPECT_EQ(workspace.CurrentCustomer(), first);
    EXPECT_TRUE(workspace.VisitGrid()->IsEmpty());
    EXPECT_TRUE(workspace.Button(u"예약"_s)->property("due").toBool());
    QTest::keyClick(workspace.CustomerGrid(), Qt::Key_Down);
    EXPECT_EQ(workspace.CurrentCustomer(), second);
    ASSERT_EQ(workspace.VisitGrid()->RowCount(), 2);
    EXPECT_EQ(workspace.VisitGrid()->CurrentValue(u"ClinicName"_s).toString(), u"커트"_s);
    // A change made elsewhere shows at once.
    CustomerStore::Update(dm(), second, {{u"Name"_s, u"이두리2"_s}});
    EXPECT_EQ(workspace.Customers()->Value(1, u"Name"_s).toString(), u"이두리2"_s);
}
