/*
 * Follows money through the customer workspace: a payment on a debt, a deposit and a package, each
 * entered in a modal form opened by a function key. OnForm() ties the pieces together: it arms the
 * steps for the form, presses the key in a workspace grid and returns when the form has closed.
 * Results are then checked in three places: the database rows, the refreshed workspace and the
 * VisitResult handed to the follow-up callback. The clock is fixed so that default dates and the
 * day in that result are predictable, and it has to be released again afterwards.
 */
#include "support/core/TempHome.h"

#include "core/common/Clock.h"
#include "core/customers/CustomerStore.h"
#include "core/db/RowStore.h"
#include "core/visits/ClinicStyleCatalog.h"
#include "core/visits/Package.h"
#include "ui/common/DateEdit.h"
#include "ui/common/NumberEdit.h"
#include "ui/common/RecordGrid.h"
#include "ui/common/ScriptedPrompter.h"
#include "ui/customers/TFrmCustomer.h"
#include "ui/visits/TFrmInPay.h"
#include "ui/visits/TFrmPreInPay.h"
#include "ui/visits/TFrmPrepaid.h"

#include "support/ui/ModalDriver.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Today is 2026-12-15 10:30. One customer who owes 50,000; two staff
// members; one treatment in the catalogue.
class PaymentForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixed before the database is opened and the forms are built, so whatever they take from
        // the clock is this moment.
        Clock::Fix(QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
        db = home.Open();
        // The starting balances behind the sums below: 500,000 in outpay, 50,000 owed, 10,000
        // bonus points and 5 in incount.
        customer = CustomerStore::Insert(dm(), {.gono = u"00012"_s,
                                                .name = u"김하나"_s,
                                                .incount = 5,
                                                .outpay = Won(500000),
                                                .miPay = Won(50000),
                                                .bonusJanPay = Points(10000),
                                                .lastDate = u"2026-12-10"_s});
        dm().Run(u"INSERT INTO \"Damdang\" (code, Name) VALUES (1, '박실장'), (2, '최원장')"_s);
        // The 2.5 in damdang is a percentage: on the price of 300,000 it gives the incentive of
        // 7,500 expected in the package test.
        ClinicStyle scalp{.name = u"두피 클리닉"_s, .pay = Won(300000), .su = 10, .damdang = 2.5};
        ClinicStyleCatalog::Add(dm(), scalp);
    }
    void TearDown() override
    {
        // The workspace uses both the database and the followUps vector, so it goes first, while
        // they still exist.
        workspace.reset();
        // The fixed time lives outside this object and would otherwise carry over into the tests
        // that run next.
        Clock::Fix(std::nullopt);
    }

    Dm& dm() { return *db.dm; }
    // Dereferenced without a check, so it may only be called while the customer's row exists. It
    // loads afresh, so a call made after a form has closed sees what the form wrote.
    Customer Stored() { return *CustomerStore::Load(dm(), customer); }
    int Rows(const QString& table) { return dm().Scalar(u"SELECT count(*) FROM \"%1\""_s.arg(table)).toInt(); }

    void OpenWorkspace()
    {
        workspace = std::make_unique<TFrmCustomer>(dm(), false);
        // Keeps one entry per follow-up call in order, so size() tells how often it ran and back()
        // belongs to the form closed last.
        workspace->SetFollowUp([this](const VisitResult& r) { followUps.push_back(r); });
        Activate(workspace.get());
        workspace->CustomerGrid()->setFocus();
    }
    static void Activate(QWidget* w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        // Keys are sent to the application's focus widget, which is only dependable once the
        // window is active. ASSERT needs a function returning void, as this one does.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    static QWidget* Focused() { return QApplication::focusWidget(); }
    static void Key(int key) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key)); }
    // Hangul comes as text without a key code, the way an input method gives it.
    static void Type(const QString& text)
    {
        // Characters below 0x80 become ordinary key clicks; others, such as "최", are sent as a
        // press carrying the text. The focus widget is looked up again for each character.
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
            } else {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(QApplication::focusWidget(), &press);
            }
        }
    }
    // Presses key in the workspace grid that has the focus; form runs on the
    // form it opens.
    template <class Form>
    void OnForm(int key, QWidget* grid, const std::function<void(Form*)>& form)
    {
        // Stays false if the key opens nothing; without it the steps inside form would be skipped
        // and the test would still pass.
        bool opened = false;
        WhenModal([&](QDialog* d) {
            opened = true;
            // Null when the key opened a different form, which then fails here instead of being
            // used through the wrong type.
            auto* f = qobject_cast<Form*>(d);
            ASSERT_TRUE(f);
            QApplication::setActiveWindow(f);
            ASSERT_TRUE(QTest::qWaitForWindowActive(f));
            form(f);
            if (f->isVisible())
                f->close();  // a failed check must not leave the form open
        });
        // An earlier form may have left the workspace inactive, so activation and focus are
        // restored before the key. The click returns only after the form has closed.
        QApplication::setActiveWindow(workspace.get());
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key(key));
        EXPECT_TRUE(opened);
    }

    // Members are destroyed in reverse order, so the database opened from home is gone before home
    // itself.
    TempHome home;
    OpenedDatabase db;
    ScriptedPrompter prompter;
    qint64 customer = 0;
    std::unique_ptr<TFrmCustomer> workspace;
    std::vector<VisitResult> followUps;
};

}  // namespace

TEST_F(PaymentForms, ABadPaymentIsRefusedAndEveryWayOutButApplyWritesNothing)
{
    OpenWorkspace();
    struct Bad {
        const char* what;
        QString date;
        QString amount;
        QString kind;
        QString message;
    };
    // Every case has exactly one fault, so the message shown must come from that field: the first,
    // for example, has a valid date and amount and lacks only the kind.
    const Bad bad[] = {
        {"no kind", u"2026-12-15"_s, u"30000"_s, QString(), u"입금구분을 선택하세요"_s},
        {"a kind not offered", u"2026-12-15"_s, u"30000"_s, u"수표"_s, u"입금구분을 선택하세요"_s},
        {"a fraction of a won", u"2026-12-15"_s, u"300.5"_s, u"현금"_s,
         u"\"입금액\" 항목에는 숫자(정수)만 입력할 수 있습니다.\n입력한 값: 300.5"_s},
        {"no date", QString(), u"30000"_s, u"현금"_s, u"입 금 일: 날짜를 입력하세요"_s},
        {"a day that does not exist", u"2026-02-30"_s, u"30000"_s, u"카드"_s,
         u"입 금 일: 없는 날짜입니다 (2026-02-30)"_s},
    };
    enum class Out { TitleBar, Escape, Cancel };
    int round = 0;
    for (const Bad& b : bad) {
        for (Out out : {Out::TitleBar, Out::Escape, Out::Cancel}) {
            SCOPED_TRACE(b.what);
            SCOPED_TRACE(int(out));
            // Alternates between the two forms over 15 rounds. With three ways out per case the
            // parity shifts: case 0 runs payment, deposit, payment and case 1 deposit, payment,
            // deposit. So each case and each way out meets both forms.
            const bool deposit = (round++ % 2) == 1;
            bool stayed = false;
            QString shown;
            // Also handed to OnForm<TFrmPreInPay>, which works because a TFrmPreInPay pointer
            // converts to TFrmInPay.
            auto fill = [&](TFrmInPay* f) {
                EXPECT_EQ(f->GonoEdit()->text(), u"00012"_s);
                EXPECT_EQ(f->NameEdit()->text(), u"김하나"_s);
                f->PayDateEdit()->SetDateText(b.date);
                f->AmountEdit()->setText(b.amount);
                f->KindBox()->setEditText(b.kind);
                // Cleared just before the click, so LastText() cannot return a message from an
                // earlier round.
                prompter.Clear();
                ButtonOf(f, u"적용"_s)->click();
                stayed = f->isVisible();
                shown = prompter.LastText();
                if (out == Out::TitleBar)
                    f->close();
                else if (out == Out::Escape)
                    QTest::keyClick(f->focusWidget() ? f->focusWidget() : f, Qt::Key_Escape);
                else
                    ButtonOf(f, u"취소"_s)->click();
                EXPECT_FALSE(f->isVisible());
            };
            if (deposit)
                OnForm<TFrmPreInPay>(Qt::Key_F3, workspace->CustomerGrid(), fill);
            else
                OnForm<TFrmInPay>(Qt::Key_F5, workspace->CustomerGrid(), fill);
            EXPECT_TRUE(stayed);
            EXPECT_EQ(shown, b.message);
            ASSERT_FALSE(followUps.empty());
            // The callback does run after an abandoned form, but must say that nothing was posted.
            EXPECT_FALSE(followUps.back().visitPosted);
        }
    }
    EXPECT_EQ(followUps.size(), 15u) << "the follow-up runs after every form, posted or not";
    EXPECT_EQ(Rows(u"Sales"_s), 0);
    EXPECT_EQ(Stored().miPay, Won(50000));
    EXPECT_EQ(Stored().incount, 5);

    // The same form posts once the kind is chosen; F6, the key its hint names, opens it too.
    OnForm<TFrmInPay>(Qt::Key_F6, workspace->CustomerGrid(), [&](TFrmInPay* f) {
        EXPECT_EQ(f->windowTitle(), u"미수금 입금처리"_s);
        EXPECT_EQ(f->PayDateEdit()->DateText(), u"2026-12-15"_s);
        EXPECT_EQ(f->KindBox()->currentText(), u"현금"_s);
        f->AmountEdit()->setText(u"30,000"_s);
        // The first click on "적용" meets an empty kind and must leave the form open; the second,
        // with index 1 chosen, posts. A single row in Sales proves that only the second one wrote.
        f->KindBox()->setEditText(QString());
        ButtonOf(f, u"적용"_s)->click();
        f->KindBox()->setCurrentIndex(1);
        ButtonOf(f, u"적용"_s)->click();
    });
    EXPECT_EQ(Rows(u"Sales"_s), 1);
    EXPECT_EQ(dm().Scalar(u"SELECT Paygubun FROM \"Sales\""_s).toString(), u"카드"_s);
    // 50,000 owed less the 30,000 paid.
    EXPECT_EQ(Stored().miPay, Won(20000));
    EXPECT_TRUE(workspace->LastResult().visitPosted);
    EXPECT_EQ(workspace->LastResult().visitAmount, Won(30000));
    EXPECT_EQ(workspace->LastResult().gono, u"00012"_s);
    EXPECT_EQ(workspace->SalesGrid()->RowCount(), 1) << "the history shows the payment";
    // After the form has closed the focus is back on the grid it was opened from, so the next key
    // works without the mouse.
    EXPECT_EQ(workspace->focusWidget(), workspace->CustomerGrid());
}

TEST_F(PaymentForms, ADepositByKeyboard)
{
    OpenWorkspace();
    QStringList path;
    OnForm<TFrmPreInPay>(Qt::Key_F3, workspace->CustomerGrid(), [&](TFrmPreInPay* f) {
        EXPECT_EQ(f->windowTitle(), u"정액 등록"_s);
        // ASSERT rather than EXPECT on the focus: the keys that follow would otherwise be typed
        // into the wrong field. Leaving the lambda early is covered by OnForm(), which closes the
        // form.
        ASSERT_EQ(Focused(), f->PayDateEdit());
        Key(Qt::Key_Return);
        ASSERT_EQ(Focused(), f->DescriptionEdit());
        Type(u"정액 10만"_s);
        Key(Qt::Key_Return);
        ASSERT_EQ(Focused(), f->AmountEdit());
        Type(u"100,000"_s);
        Key(Qt::Key_Return);
        EXPECT_EQ(f->AmountEdit()->text(), u"100,000"_s);
        Key(Qt::Key_Up);  // back into the amount: its "," are gone while it is edited
        ASSERT_EQ(Focused(), f->AmountEdit());
        path << f->AmountEdit()->text();
        Key(Qt::Key_Down);
        // An editable combo box may report the focus on itself or on its inner line edit, so both
        // count.
        path << (Focused() == f->KindBox() || Focused() == f->KindBox()->lineEdit() ? u"입금구분"_s : u"?"_s);
        Key(Qt::Key_Return);
        ASSERT_EQ(Focused(), f->BonusEdit());
        Type(u"110000"_s);
        Key(Qt::Key_Return);
        ASSERT_EQ(Focused(), f->StaffBox());
        // One syllable is enough: the box completes it to "최원장", the only staff name that begins
        // with it.
        Type(u"최"_s);
        path << f->StaffBox()->currentText();
        Key(Qt::Key_Return);
        ASSERT_EQ(Focused(), f->IncentiveEdit());
        Type(u"3000"_s);
        Key(Qt::Key_Return);
        auto* apply = qobject_cast<QPushButton*>(Focused());
        ASSERT_TRUE(apply);
        ASSERT_EQ(apply->text(), u"적용"_s);
        Key(Qt::Key_Return);
    });
    EXPECT_EQ(path, (QStringList{u"100000"_s, u"입금구분"_s, u"최원장"_s}));

    QSqlQuery q = dm().Run(u"SELECT * FROM \"Sales\""_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(u"Gjong"_s).toString(), u"정액"_s);
    EXPECT_EQ(q.value(u"SangpumName"_s).toString(), u"정액 10만"_s);
    EXPECT_EQ(q.value(u"InPay"_s).toDouble(), 100000);
    // A deposit is entered as fully paid: InPay and OutPay hold the same 100,000, so no debt
    // arises.
    EXPECT_EQ(q.value(u"OutPay"_s).toDouble(), 100000);
    EXPECT_EQ(q.value(u"BonusPoint"_s).toDouble(), 110000);
    EXPECT_EQ(q.value(u"Damdang"_s).toString(), u"최원장"_s);
    EXPECT_EQ(q.value(u"Damdangpay"_s).toDouble(), 3000);
    EXPECT_EQ(q.value(u"Paygubun"_s).toString(), u"현금"_s);
    EXPECT_FALSE(q.next());
    // Ends the open SELECT before the customer is read through the same database.
    q.finish();
    const Customer after = Stored();
    // 500,000 + 100,000 for outpay and 10,000 + 110,000 for the points. The debt of 50,000 is
    // untouched, since a deposit does not pay it off.
    EXPECT_EQ(after.outpay, Won(600000));
    EXPECT_EQ(after.bonusJanPay.Value(), 120000);
    EXPECT_EQ(after.miPay, Won(50000));
    ASSERT_EQ(followUps.size(), 1u);
    EXPECT_TRUE(followUps[0].visitPosted);
    // Month and day of the fixed date, without the year: 12-15 becomes "1215".
    EXPECT_EQ(followUps[0].visitDay, u"1215"_s);
    EXPECT_EQ(followUps[0].visitAmount, Won(100000));
    EXPECT_EQ(followUps[0].visitBonus, Points(110000));
    EXPECT_EQ(workspace->Amount(u"BonusJanPay"_s)->text(), u"120,000"_s) << "the details show the new balance";
}

TEST_F(PaymentForms, APackageFromTheCatalogueThenEdited)
{
    OpenWorkspace();
    OnForm<TFrmPrepaid>(Qt::Key_F2, workspace->CustomerGrid(), [&](TFrmPrepaid* f) {
        EXPECT_EQ(f->windowTitle(), u"크리닉 등록"_s);
        EXPECT_EQ(f->GonoEdit()->text(), u"00012"_s);
        EXPECT_EQ(f->DateEdit1()->DateText(), u"2026-12-15"_s);
        ASSERT_EQ(Focused(), f->DateEdit1());
        Key(Qt::Key_Return);  // past the code, given by the catalogue
        ASSERT_EQ(Focused(), f->ClinicNameEdit());
        Key(Qt::Key_Return);  // left empty: the catalogue
        EXPECT_EQ(f->Pages()->currentWidget()->objectName(), u"clinicstyle"_s);
        ASSERT_EQ(Focused(), f->CatalogueGrid());
        Key(Qt::Key_Escape);  // back, the form still open
        ASSERT_TRUE(f->isVisible());
        EXPECT_EQ(f->Pages()->currentWidget()->objectName(), u"main"_s);
        // Escape returns to the code, one field before the name. Hence two Enters below: one to
        // the name, and one on the empty name to open the catalogue again.
        ASSERT_EQ(Focused(), f->CodeEdit());
        Key(Qt::Key_Return);
        Key(Qt::Key_Return);
        ASSERT_EQ(Focused(), f->CatalogueGrid());
        Key(Qt::Key_Return);  // take the treatment
        EXPECT_EQ(f->Pages()->currentWidget()->objectName(), u"main"_s);
        ASSERT_EQ(Focused(), f->InPayEdit());
        EXPECT_EQ(f->CodeEdit()->text(), u"1"_s);
        EXPECT_EQ(f->ClinicNameEdit()->text(), u"두피 클리닉"_s);
        EXPECT_EQ(f->OutPayEdit()->text(), u"300,000"_s);
        EXPECT_EQ(f->OutCntEdit()->text(), u"10"_s);
        EXPECT_EQ(f->JanCntEdit()->text(), u"10"_s);
        // No separator here, unlike the price above, because this field has the focus and is being
        // edited. It is prefilled with the whole price.
        EXPECT_EQ(f->InPayEdit()->text(), u"300000"_s);
        EXPECT_EQ(f->KindBox()->currentText(), u"현금"_s);
        // 2.5 percent of 300,000.
        EXPECT_EQ(f->IncentiveEdit()->text(), u"7,500"_s);
        // Replaces the prefilled 300000 rather than adding to it, as the stored inPay of 200,000
        // confirms.
        Type(u"200000"_s);
        Key(Qt::Key_Return);
        Key(Qt::Key_Return);
        ASSERT_EQ(Focused(), f->StaffBox());
        Type(u"박"_s);
        Key(Qt::Key_Return);
        Key(Qt::Key_Return);
        auto* save = qobject_cast<QPushButton*>(Focused());
        ASSERT_TRUE(save);
        ASSERT_EQ(save->text(), u"등록"_s);
        Key(Qt::Key_Return);
    });
    ASSERT_EQ(Rows(u"Registry"_s), 1);
    const qint64 no = dm().Scalar(u"SELECT No FROM \"Registry\""_s).toLongLong();
    // Dereferenced directly; the ASSERT on the row count above guarantees that there is a package
    // to load.
    Package p = *RowStore<Package>::Load(dm(), no);
    EXPECT_EQ(p.gono, u"00012"_s);
    EXPECT_EQ(p.code, 1);
    EXPECT_EQ(p.outPay, Won(300000));
    EXPECT_EQ(p.inPay, Won(200000));
    EXPECT_EQ(p.miPay, Won(100000));
    EXPECT_EQ(p.janCnt, 10);
    EXPECT_EQ(p.damdang, u"박실장"_s);
    EXPECT_EQ(p.damdangPay.Value(), 7500);
    // The full price goes into outpay, 500,000 + 300,000. Only the unpaid 100,000 is added to the
    // debt of 50,000, and incount rises from 5 to 6.
    EXPECT_EQ(Stored().outpay, Won(800000));
    EXPECT_EQ(Stored().miPay, Won(150000));
    EXPECT_EQ(Stored().incount, 6);
    ASSERT_EQ(followUps.size(), 1u);
    EXPECT_TRUE(followUps[0].visitPosted);
    EXPECT_EQ(followUps[0].visitDay, u"1215"_s);
    // The 200,000 paid on the package is not reported as the visit's amount.
    EXPECT_EQ(followUps[0].visitAmount, Won(0));
    ASSERT_EQ(workspace->PackageGrid()->RowCount(), 1);

    // F1 on the package grid: the package, with what was sold read-only.
    OnForm<TFrmPrepaid>(Qt::Key_F1, workspace->PackageGrid(), [&](TFrmPrepaid* f) {
        EXPECT_EQ(f->windowTitle(), u"크리닉 수정"_s);
        EXPECT_EQ(f->DateEdit1()->DateText(), u"2026-12-15"_s);
        // The cast gives the list a single element type; a braced list mixing QLineEdit and
        // NumberEdit pointers would not compile in a range-for.
        for (QLineEdit* fixed : {f->CodeEdit(), f->ClinicNameEdit(), static_cast<QLineEdit*>(f->OutPayEdit())})
            EXPECT_TRUE(fixed->isReadOnly());
        // Enter on the name opened the catalogue in a new package because the name was empty; here
        // it is filled and the page must stay.
        f->ClinicNameEdit()->setFocus();
        Key(Qt::Key_Return);
        EXPECT_EQ(f->Pages()->currentWidget()->objectName(), u"main"_s);
        f->JanCntEdit()->setText(u"7"_s);
        f->InPayEdit()->setText(u"250,000"_s);
        ButtonOf(f, u"등록"_s)->click();
    });
    p = *RowStore<Package>::Load(dm(), no);
    EXPECT_EQ(p.janCnt, 7);
    // 300,000 less the corrected 250,000. The customer's debt falls by the same 50,000, from
    // 150,000 to 100,000, while outpay keeps the price.
    EXPECT_EQ(p.miPay, Won(50000));
    EXPECT_EQ(Stored().miPay, Won(100000)) << "the customer's debt follows the package's";
    EXPECT_EQ(Stored().outpay, Won(800000));
    EXPECT_EQ(followUps.size(), 1u) << "a correction prints nothing on the card";
    EXPECT_EQ(workspace->PackageGrid()->CurrentValue(u"JanCnt"_s).toInt(), 7);
}

TEST_F(PaymentForms, APackageFormRefusesBadInputAndItsCloseWritesNothing)
{
    OpenWorkspace();
    QStringList shown;
    OnForm<TFrmPrepaid>(Qt::Key_F2, workspace->CustomerGrid(), [&](TFrmPrepaid* f) {
        // A name typed by hand, so no treatment is taken from the catalogue and the count and
        // price must be entered here.
        f->ClinicNameEdit()->setText(u"직접 입력"_s);
        f->OutPayEdit()->setText(u"100000"_s);
        f->KindBox()->setEditText(u"카드"_s);  // a payment's kind, not a package's
        ButtonOf(f, u"등록"_s)->click();
        shown << prompter.LastText();
        // With a valid kind chosen the check moves on to the count; the kind has to be put right
        // first, or its message would come again.
        f->KindBox()->setCurrentIndex(1);
        f->JanCntEdit()->setText(u"2.5"_s);
        ButtonOf(f, u"등록"_s)->click();
        shown << prompter.LastText();
        EXPECT_EQ(f->focusWidget(), f->JanCntEdit());
        EXPECT_TRUE(f->isVisible());
        f->close();
    });
    EXPECT_EQ(shown, (QStringList{u"입금구분을 선택하세요"_s,
                                  u"\"잔여횟수\" 항목에는 숫자(정수)만 입력할 수 있습니다.\n입력한 값: 2.5"_s}));
    EXPECT_EQ(Rows(u"Registry"_s), 0);
    EXPECT_EQ(Stored().outpay, Won(500000));
    // Closing after two refusals still triggers the follow-up once: it runs per form, not per
    // click on "등록".
    ASSERT_EQ(followUps.size(), 1u);
    EXPECT_FALSE(followUps[0].visitPosted);
}

TEST_F(PaymentForms, TheButtonsWaitForACustomer)
{
    // Removes the customer added in SetUp before the workspace opens, so it starts with an empty
    // grid. Stored() cannot be used in this test.
    dm().Run(u"DELETE FROM \"Gomast\""_s);
    OpenWorkspace();
    for (const QString& b : {u"등록"_s, u"정액"_s, u"입금"_s})
        EXPECT_FALSE(workspace->Button(b)->isEnabled()) << b.toStdString();
    // Disabled buttons alone would not stop the shortcuts, so the keys are tried on the empty grid
    // as well.
    for (int key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F5})
        QTest::keyClick(workspace->CustomerGrid(), Qt::Key(key));
    EXPECT_TRUE(followUps.empty()) << "no form opened";
    // No refresh is requested here: the open workspace has to notice the new customer and enable
    // the buttons on its own.
    CustomerStore::Insert(dm(), {.gono = u"00001"_s, .name = u"이두리"_s});
    for (const QString& b : {u"등록"_s, u"정액"_s, u"입금"_s})
        EXPECT_TRUE(workspace->Button(b)->isEnabled()) << b.toStdString();
}
