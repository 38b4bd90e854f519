/*
 * Drives the reservation list, its entry form and the customer picker with key presses and clicks,
 * then checks what the widgets show and what reached the Yeyak table. Each test gets its own
 * database and a clock fixed at 2026-12-15, the day the list and the entry form start from. Forms
 * opened by the code under test are modal, so a test hands Answer a handler first and only then
 * triggers the key or click that opens the form. Message boxes go to the scripted prompter, whose
 * answers must likewise be queued before the question comes up.
 */
#include "support/core/TempHome.h"

#include "core/common/Clock.h"
#include "core/customers/CustomerStore.h"
#include "core/reservations/ReservationBook.h"
#include "ui/common/DateEdit.h"
#include "ui/common/RecordGrid.h"
#include "ui/common/SchemaTableModel.h"
#include "ui/common/ScriptedPrompter.h"
#include "ui/customers/TFrmCustomer.h"
#include "ui/messaging/TFrmXroshot.h"
#include "ui/reports/RecordingReportPreview.h"
#include "ui/reservations/TFrmYeyak.h"
#include "ui/reservations/TFrmYeyakInput.h"
#include "ui/reservations/TFrmYeyakSelect.h"

#include "support/ui/ModalDriver.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

class ReservationForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::Fix(QDateTime(QDate(2026, 12, 15), QTime(11, 0)));
        db = home.Open();
    }
    // TearDown also runs after a failed ASSERT in a test body, so the fixed time cannot leak into
    // later tests.
    void TearDown() override { Clock::Fix(std::nullopt); }

    Dm& dm() { return *db.dm; }
    // Key, Type and Compose send to the application's focus widget, which is null while no window
    // is active; hence the wait before any input.
    static void Show(QWidget* w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // The target is looked up on each call, so successive keys follow the focus as the form moves
    // it.
    static void Key(int key) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key)); }
    static void Type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    // Hangul comes through the input method, which hands over whole syllables.
    static void Compose(const QString& text)
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    }
    static QWidget* Focus() { return QApplication::focusWidget(); }
    // A dialog opened by the code under test, made the active window so keys reach it.
    template <class Form>
    static Form* Active(QDialog* d)
    {
        // EXPECT is used because gtest's fatal assertions need a void function. The cast gives
        // null for a dialog of another class, so callers check the result before using it.
        QApplication::setActiveWindow(d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        return qobject_cast<Form*>(d);
    }
    // Runs action on the next dialog and closes it if the action left it
    // open (a failed step must not leave the test waiting forever).
    static void Answer(std::function<void(QDialog*)> action)
    {
        // The action is copied because the handler runs after Answer has returned. Locals that the
        // action captures by reference must still live when the dialog opens.
        WhenModal([action](QDialog* d) {
            action(d);
            if (d->isVisible())
                d->reject();
        });
    }
    // Writes the row directly, without the form's checks or padding, so a test can store values
    // such as " 9:30". Columns not named here keep their defaults.
    void Stored(const QString& name, const QString& day, const QString& time)
    {
        dm().Run(u"INSERT INTO \"Yeyak\" (Name, YDate, YTime) VALUES (?, ?, ?)"_s, {name, day, time});
    }
    int Count() { return dm().Scalar(u"SELECT count(*) FROM \"Yeyak\""_s).toInt(); }
    // Names come in grid row order, so comparing the result checks the sorting as well as the
    // selection of rows.
    static QStringList Names(RecordGrid* grid)
    {
        QStringList names;
        for (int row = 0; row < grid->RowCount(); ++row)
            names << grid->Model()->Value(row, u"Name"_s).toString();
        return names;
    }

    // Members are destroyed in reverse order, so the database opened from home goes away before
    // home itself.
    TempHome home;
    OpenedDatabase db;
    ScriptedPrompter prompter;
};

}  // namespace

TEST_F(ReservationForms, TheWorkspaceOpensTheListOnTodayByButtonAndF4)
{
    CustomerStore::Insert(dm(), {.gono = u"00001"_s, .name = u"김하나"_s});
    // The neighbouring days must be left out, and today's afternoon booking is stored before the
    // morning one so that insertion order cannot pass for time order.
    Stored(u"어제"_s, u"2026-12-14"_s, u"10:00"_s);
    Stored(u"오늘 오후"_s, u"2026-12-15"_s, u"14:00"_s);
    Stored(u"오늘 아침"_s, u"2026-12-15"_s, u"09:00"_s);
    Stored(u"내일"_s, u"2026-12-16"_s, u"10:00"_s);
    TFrmCustomer workspace(dm(), false);
    Show(&workspace);
    ASSERT_TRUE(workspace.Button(u"예약"_s)->isEnabled());

    const std::pair<const char*, std::function<void()>> openers[] = {
        {"button", [&] { workspace.Button(u"예약"_s)->click(); }},
        {"F4", [&] { QTest::keyClick(workspace.CustomerGrid(), Qt::Key_F4); }},
    };
    for (const auto& [how, open] : openers) {
        SCOPED_TRACE(how);
        // The checks live inside the handler and would be skipped silently if no dialog opened;
        // seen turns that case into a failure.
        bool seen = false;
        Answer([&](QDialog* d) {
            auto* list = Active<TFrmYeyak>(d);
            ASSERT_TRUE(list);
            seen = true;
            EXPECT_EQ(list->windowTitle(), u"예약"_s);
            EXPECT_TRUE(list->isMaximized());
            EXPECT_EQ(list->SDate()->DateText(), u"2026-12-15"_s);
            EXPECT_EQ(list->EDate()->DateText(), u"2026-12-15"_s);
            EXPECT_EQ(Names(list->Grid()), (QStringList{u"오늘 아침"_s, u"오늘 오후"_s}));
            EXPECT_TRUE(list->Button(u"메세지"_s)->isEnabled());
            // open() blocks until the list closes. The key goes to the grid, and Answer's reject
            // covers a list that stays open.
            QTest::keyClick(list->Grid(), Qt::Key_Escape);
        });
        open();
        EXPECT_TRUE(seen);
    }
}

TEST_F(ReservationForms, AReservationIsEnteredByKeyboardWithThePicker)
{
    CustomerStore::Insert(
        dm(), {.gono = u"00001"_s, .name = u"김하나"_s, .tel1 = u"02-111-0001"_s, .handphone = u"010-1111-0001"_s});
    CustomerStore::Insert(dm(), {.gono = u"00002"_s, .name = u"김두리"_s});
    CustomerStore::Insert(dm(), {.gono = u"00003"_s, .name = u"이세나"_s});
    // Only customer 00001 gets a package. Its ClinicName and Damdang also exist as rows of the two
    // lookup tables below, and picking this customer should select them in the form's boxes.
    dm().Run(u"INSERT INTO \"Registry\" (Gono, ClinicName, JanCnt, Damdang) VALUES ('00001', '염색', 4, '정실장')"_s);
    dm().Run(u"INSERT INTO \"Clinicstyle\" (code, Name) VALUES (1, '커트'), (2, '염색')"_s);
    dm().Run(u"INSERT INTO \"Damdang\" (code, Name) VALUES (1, '최원장'), (2, '정실장')"_s);
    TFrmYeyak list(dm());
    Show(&list);
    list.Grid()->setFocus();

    QStringList path;
    QStringList pickerNames;
    // This handler covers the entry form opened by the Insert key further down. The picker opens
    // while it is still running, so a second Answer is nested inside.
    Answer([&](QDialog* d) {
        auto* input = Active<TFrmYeyakInput>(d);
        ASSERT_TRUE(input);
        EXPECT_EQ(input->windowTitle(), u"예약 추가"_s);
        EXPECT_EQ(input->GDateEdit()->DateText(), u"2026-12-15"_s);
        EXPECT_EQ(input->ClinicBox()->count(), 2);
        ASSERT_EQ(Focus(), input->YDateEdit());
        // Selecting everything makes the typed digits replace the preset date; they are typed
        // without hyphens.
        input->YDateEdit()->selectAll();
        Type(u"20261218"_s);
        Key(Qt::Key_Return);
        ASSERT_EQ(Focus(), input->TimeEdit());
        // The cursor goes to the first hour digit and Right skips it, so 930 fills the rest and
        // the field shows "_9:30". It is stored as "09:30".
        input->TimeEdit()->home(false);
        Key(Qt::Key_Right);  // the first hour digit is left blank
        Type(u"930"_s);
        path << input->TimeEdit()->displayText();
        Key(Qt::Key_Return);
        ASSERT_EQ(Focus(), input->NameEdit());
        // This syllable begins two of the three customer names, so the picker must list those two
        // and leave out 이세나.
        Compose(u"김"_s);
        Key(Qt::Key_Return);
        ASSERT_EQ(Focus(), input->SearchButton());
        Answer([&](QDialog* p) {
            auto* picker = Active<TFrmYeyakSelect>(p);
            ASSERT_TRUE(picker);
            EXPECT_EQ(picker->windowTitle(), u"고객 선택"_s);
            for (int row = 0; row < picker->CustomerGrid()->model()->rowCount(); ++row)
                pickerNames << picker->CustomerGrid()->model()->index(row, 1).data().toString();
            EXPECT_EQ(picker->PackageGrid()->model()->rowCount(), 0) << "김두리 has no package";
            EXPECT_EQ(Focus(), picker->CustomerGrid());
            // Down moves from 김두리 to 김하나, and the package grid must follow the current customer;
            // Return then picks that customer.
            QTest::keyClick(picker->CustomerGrid(), Qt::Key_Down);
            EXPECT_EQ(picker->PackageGrid()->model()->index(0, 0).data().toString(), u"염색"_s);
            QTest::keyClick(picker->CustomerGrid(), Qt::Key_Return);
        });
        Key(Qt::Key_Return);
        // The picker was the active window, so the entry form has to be activated again before
        // focus is checked and more keys are sent.
        Active<TFrmYeyakInput>(input);
        EXPECT_EQ(input->NameEdit()->text(), u"김하나"_s);
        EXPECT_EQ(input->ClinicBox()->currentText(), u"염색"_s);
        EXPECT_EQ(input->DamdangBox()->currentText(), u"정실장"_s);
        ASSERT_EQ(Focus(), input->TelEdit());
        // Return walks through the fields in this order. Focus may sit on a child of a combo box,
        // such as its line edit, so an ancestor counts as a match. Results are collected in path,
        // where a "?" shows which step went astray.
        for (QWidget* next : std::initializer_list<QWidget*>{input->HandphoneEdit(), input->ClinicBox(),
                                                             input->DamdangBox(), input->BigoEdit()}) {
            Key(Qt::Key_Return);
            path << (next->isAncestorOf(Focus()) || next == Focus() ? u"ok"_s : u"?"_s);
        }
        // Up goes back one field and Down returns to the remark field, which must have the focus
        // for the text composed next.
        Key(Qt::Key_Up);
        path << (input->DamdangBox()->isAncestorOf(Focus()) || Focus() == input->DamdangBox() ? u"up"_s : u"?"_s);
        Key(Qt::Key_Down);
        Compose(u"창가 자리"_s);
        EXPECT_EQ(Count(), 0) << "nothing is written before 적용";
        // The first Return leaves the remark field for the apply button, the second presses it.
        Key(Qt::Key_Return);
        auto* apply = qobject_cast<QPushButton*>(Focus());
        ASSERT_TRUE(apply);
        EXPECT_EQ(apply->text(), u"적용"_s);
        Key(Qt::Key_Return);
    });
    QTest::keyClick(list.Grid(), Qt::Key_Insert);

    // The customers were inserted with 김하나 first, so this order comes from the names and not from
    // the customer numbers.
    EXPECT_EQ(pickerNames, (QStringList{u"김두리"_s, u"김하나"_s}));
    EXPECT_EQ(path, (QStringList{u"_9:30"_s, u"ok"_s, u"ok"_s, u"ok"_s, u"ok"_s, u"up"_s}));
    EXPECT_TRUE(prompter.All().empty()) << prompter.LastText().toStdString();
    // The booking is read back through its own day, 2026-12-18, a Friday, which is why yWeek is
    // expected to be 금. gDate is the fixed current day, not the booked one.
    const std::vector<Reservation> rows = ReservationBook::List(dm(), u"2026-12-18"_s, u"2026-12-18"_s);
    ASSERT_EQ(rows.size(), 1u);
    const Reservation& r = rows[0];
    EXPECT_EQ(r.name, u"김하나"_s);
    EXPECT_EQ(r.tel, u"02-111-0001"_s);
    EXPECT_EQ(r.handphone, u"010-1111-0001"_s);
    EXPECT_EQ(r.clinicName, u"염색"_s);
    EXPECT_EQ(r.damdang, u"정실장"_s);
    EXPECT_EQ(r.bigo, u"창가 자리"_s);
    EXPECT_EQ(r.gDate, u"2026-12-15"_s);
    EXPECT_EQ(r.yTime, u"09:30"_s);
    EXPECT_EQ(r.yWeek, u"금"_s);
    // The list still shows its period; the new booking lies outside it.
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(list.Grid()->IsEmpty());
}

TEST_F(ReservationForms, AnIncompleteTimeIsRefusedAsTypedAndCancelWritesNothing)
{
    TFrmYeyak list(dm());
    Show(&list);
    bool stayed = false;
    QString kept;
    Answer([&](QDialog* d) {
        auto* input = Active<TFrmYeyakInput>(d);
        ASSERT_TRUE(input);
        input->NameEdit()->setText(u"김하나"_s);
        input->TimeEdit()->setFocus();
        input->TimeEdit()->home(false);
        // One digit at the start leaves the field at "1_:__", which is not a complete time.
        Type(u"1"_s);
        ButtonOf(input, u"적용"_s)->click();
        // Both values are taken before the cancel click, since that click closes the form. They
        // show that the refusal kept the form open and the typed text unchanged.
        stayed = input->isVisible();
        kept = input->TimeEdit()->displayText();
        ButtonOf(input, u"취소"_s)->click();
    });
    list.Button(u"예약"_s)->click();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(kept, u"1_:__"_s);
    EXPECT_EQ(prompter.Messages(Prompter::Icon::Warning), QStringList{u"예약시간을 정확히 입력하세요."_s});
    EXPECT_EQ(Count(), 0);
}

TEST_F(ReservationForms, EditAndCancelActOnTheCurrentRow)
{
    // The hour is stored with a leading blank in place of the zero, and the row still has to come
    // ahead of 10:00.
    Stored(u"김하나"_s, u"2026-12-15"_s, u" 9:30"_s);
    Stored(u"이두리"_s, u"2026-12-15"_s, u"10:00"_s);
    TFrmYeyak list(dm());
    Show(&list);
    ASSERT_EQ(Names(list.Grid()), (QStringList{u"김하나"_s, u"이두리"_s}));

    // An old row with a one-digit hour is shown and saved padded.
    QString shownTime;
    Answer([&](QDialog* d) {
        auto* input = Active<TFrmYeyakInput>(d);
        ASSERT_TRUE(input);
        EXPECT_EQ(input->windowTitle(), u"예약 수정"_s);
        shownTime = input->TimeEdit()->displayText();
        // Applying without touching a field shows that the padded time goes back to the table even
        // when the user changes nothing.
        ButtonOf(input, u"적용"_s)->click();
    });
    QTest::keyClick(list.Grid(), Qt::Key_F1);
    EXPECT_EQ(shownTime, u"09:30"_s);
    EXPECT_EQ(dm().Scalar(u"SELECT YTime FROM \"Yeyak\" WHERE Name = '김하나'"_s).toString(), u"09:30"_s);

    // Row 1 is 이두리. Deleting it must leave 김하나, which shows that the earlier edit did not change
    // the order.
    list.Grid()->SelectRow(1);
    // The answer is queued before the key because the question is asked while the key press is
    // being handled. After a No both rows must remain.
    prompter.AnswerNo();
    QTest::keyClick(list.Grid(), Qt::Key_Delete);
    ASSERT_EQ(prompter.Questions().size(), 1u);
    EXPECT_EQ(prompter.Questions()[0].text, u"예약을 취소 합니다.\n\n취소  할까요?"_s);
    EXPECT_EQ(Count(), 2);

    prompter.AnswerYes();
    QTest::keyClick(list.Grid(), Qt::Key_Delete);
    EXPECT_EQ(Names(list.Grid()), QStringList{u"김하나"_s});

    // Deleted elsewhere while the list still shows it.
    dm().Run(u"DELETE FROM \"Yeyak\""_s);
    prompter.AnswerYes();
    // No row is selected here: after the previous delete the remaining row has become the current
    // one. Its record is gone, so the user is warned and the list is reloaded, leaving it empty.
    QTest::keyClick(list.Grid(), Qt::Key_Delete);
    EXPECT_EQ(prompter.Messages(Prompter::Icon::Warning), QStringList{ReservationBook::GoneMessage});
    EXPECT_TRUE(list.Grid()->IsEmpty());
    EXPECT_EQ(prompter.Unanswered(), 0);
}

TEST_F(ReservationForms, PrintHandsThePreviewThePeriodsTitleAndRows)
{
    // Two bookings sit on the first and last day of the period, which both count, and the third
    // lies one day past it. That gives two rows and a total of 2.
    Stored(u"첫날손님"_s, u"2026-03-01"_s, u"10:30"_s);
    Stored(u"말일손님"_s, u"2026-03-31"_s, u"18:00"_s);
    Stored(u"사월손님"_s, u"2026-04-01"_s, u"09:00"_s);
    RecordingReportPreview preview;
    TFrmYeyak list(dm());
    // The period also supplies the title: 1 to 31 March 2026 becomes "(0301~0331)".
    list.SetPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
    Show(&list);
    ASSERT_TRUE(list.Button(u"출력"_s)->isEnabled());
    list.Button(u"출력"_s)->click();
    ASSERT_EQ(preview.Shown().size(), 1u);
    const LaidOutReport& shown = preview.Last();
    EXPECT_EQ(shown.title, u"(0301~0331) 일  예약자 명단"_s);
    EXPECT_EQ(shown.rows, 2);
    const QStringList texts = shown.PageTexts(0);
    EXPECT_TRUE(texts.contains(u"첫날손님"_s));
    EXPECT_TRUE(texts.contains(u"말일손님"_s));
    EXPECT_FALSE(texts.contains(u"사월손님"_s));
    EXPECT_TRUE(texts.contains(u"총 예약자 수 : 2"_s)) << texts.join(u'|').toStdString();
}

// "메세지" hands the message form the people booked in the period; an empty
// period says so and opens nothing.
TEST_F(ReservationForms, MessageOpensTheMessageFormOnThePeriodsPeople)
{
    // Inserted directly because Stored does not set the phone columns, which the message form
    // reads.
    dm().Run(u"INSERT INTO \"Yeyak\" (Name, YDate, YTime, Tel, Handphone) VALUES (?, ?, ?, ?, ?)"_s,
             {u"김 예약"_s, u"2026-03-02"_s, u"10:00"_s, u"02-123-4567"_s, u"010-1234-5678"_s});
    dm().Run(u"INSERT INTO \"Yeyak\" (Name, YDate, YTime, Tel, Handphone) VALUES (?, ?, ?, ?, ?)"_s,
             {u"사월손님"_s, u"2026-04-01"_s, u"09:00"_s, u""_s, u"010-9999-0000"_s});
    TFrmYeyak list(dm());
    // Neither booking falls in May, so the click must end in a message. No Answer is queued, since
    // no form should open.
    list.SetPeriod(QDate(2026, 5, 1), QDate(2026, 5, 31));
    Show(&list);
    list.Button(u"메세지"_s)->click();
    EXPECT_EQ(prompter.Texts(), QStringList{u"발송할 명단이 없습니다."_s});

    list.SetPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
    QStringList row;
    Answer([&](QDialog* d) {
        // A plain cast is enough here: the handler only clicks buttons and reads cells, so the
        // form need not be the active window.
        auto* form = qobject_cast<TFrmXroshot*>(d);
        ASSERT_TRUE(form);
        // The grid is read only after this click, which brings the list into it; one row means the
        // April booking was left out.
        form->ReadListButton()->click();
        QTableWidget* grid = form->Grid();
        ASSERT_EQ(grid->rowCount(), 1);
        // Columns 2 to 4 hold the name, the mobile number and the telephone number, in that order.
        // The name loses its blank and the numbers their hyphens, so "010-1234-5678" arrives as
        // "01012345678".
        for (int column = 2; column < 5; ++column)
            row << grid->item(0, column)->text();
        form->CloseButton()->click();
    });
    list.Button(u"메세지"_s)->click();
    EXPECT_EQ(row, (QStringList{u"김예약"_s, u"01012345678"_s, u"021234567"_s}));
}
