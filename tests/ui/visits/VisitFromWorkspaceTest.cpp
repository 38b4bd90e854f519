/*
 * Drives a visit from the customer workspace down to the rows it leaves behind: once settled in
 * cash, once cancelled with Esc, and once with no customer to open it for. Dialogs nest here, from
 * greeting to visit form to line dialog, and each blocks the call that opened it. So a handler is
 * armed with WhenModal before the key or click that opens its dialog, and checks after that call
 * see the dialog already closed. Prices, bonus rates and starting balances come from the
 * VisitFormTest fixture.
 */
#include "VisitFormFixture.h"

#include "support/core/QStringPrinter.h"

#include "core/customers/CustomerListModel.h"
#include "ui/common/NumberEdit.h"
#include "ui/common/RecordGrid.h"
#include "ui/common/WonEdit.h"
#include "ui/customers/TFrmCustomer.h"
#include "ui/messaging/TFrmMessage.h"
#include "ui/visits/TFrmClinicInput.h"
#include "ui/visits/TFrmClinicInput2.h"
#include "ui/visits/TFrmSalesInput.h"

#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Hangul comes through the input method, as a committed text.
void TypeHangul(QWidget* w, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    // sendEvent delivers at once and takes no ownership, so the event can live on the stack.
    QApplication::sendEvent(w, &event);
}

// Enter through a line dialog to its "적용" and press it, picking the next
// staff name with Down on the way and typing a note when the dialog has one.
void ApplyByKeyboard(QDialog* d, const QString& note)
{
    QApplication::setActiveWindow(d);
    // Each pass handles one focused control and then sends Enter. The limit of eight ends the loop
    // when Enter never closes the dialog, so the check below can report it.
    for (int guard = 0; guard < 8 && d->isVisible(); ++guard) {
        QWidget* w = d->focusWidget();
        // A blank first item that is still selected marks a staff combo with no choice made. One
        // Down then picks 정미, the first name, while a combo preset to 수아 stays as it is.
        if (auto* combo = qobject_cast<QComboBox*>(w);
            combo && combo->itemText(0).isEmpty() && combo->currentIndex() == 0)
            QTest::keyClick(combo, Qt::Key_Down);
        else if (auto* edit = qobject_cast<QLineEdit*>(w); edit && edit->text().isEmpty())
            TypeHangul(edit, note);
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    }
    EXPECT_FALSE(d->isVisible()) << "Enter never reached \"적용\"";
}

class VisitFromWorkspace : public VisitFormTest {};

}  // namespace

// Enter on the customer shows the greeting, then the visit: a treatment, a
// package use and a scanned product, settled in cash, all by keyboard. The
// workspace then shows the new rows and the package that is used up.
TEST_F(VisitFromWorkspace, AWholeVisitByKeyboard)
{
    TFrmCustomer workspace(dm(), false);
    std::vector<VisitResult> followedUp;
    // The results are collected in a list so that a follow-up called twice, or not at all, shows
    // up in the size check.
    workspace.SetFollowUp([&](const VisitResult& r) { followedUp.push_back(r); });
    workspace.show();
    QApplication::setActiveWindow(&workspace);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&workspace));
    workspace.SelectCustomer(kim);
    workspace.CustomerGrid()->setFocus();
    ASSERT_TRUE(workspace.Button(u"크/판"_s)->isEnabled());

    bool greeted = false;
    QString shownCustomer, shownDate;
    QStringList totals;
    auto driveVisit = [&](QDialog* d) {
        auto* form = qobject_cast<TFrmClinic*>(d);
        ASSERT_TRUE(form);
        QApplication::setActiveWindow(form);
        shownCustomer = form->CustomerText();
        shownDate = form->Vdate()->DateText();
        EXPECT_EQ(form->windowTitle(), u"크리닉 / 상품판매"_s);
        // The catalogue has the focus on opening, so the first Enter below already opens the
        // treatment dialog.
        EXPECT_EQ(form->focusWidget(), form->CatalogueGrid());

        WhenModal([](QDialog* line) {
            ASSERT_TRUE(qobject_cast<TFrmClinicInput*>(line));
            ApplyByKeyboard(line, u"첫 방문"_s);
        });
        Press(form, Qt::Key_Return);

        // Tab to the packages, whose dialog comes with the package's staff.
        Press(form, Qt::Key_Tab);
        EXPECT_EQ(form->focusWidget(), form->PackageGrid());
        WhenModal([](QDialog* line) {
            auto* input = qobject_cast<TFrmClinicInput2*>(line);
            ASSERT_TRUE(input);
            EXPECT_EQ(input->DamdangCombo()->currentText(), u"수아"_s);
            ApplyByKeyboard(line, u"3회차"_s);
        });
        Press(form, Qt::Key_Return);

        // On to the search box and the barcode mode, then a scan ending in Enter.
        Press(form, Qt::Key_Tab);
        EXPECT_EQ(form->focusWidget(), form->FindEdit());
        Press(form, Qt::Key_Tab);
        EXPECT_EQ(form->focusWidget(), form->ByNameRadio());
        QApplication::setActiveWindow(form);  // arrows in a radio group follow the active window
        Press(form, Qt::Key_Right);
        EXPECT_EQ(form->focusWidget(), form->ByBarcodeRadio());
        EXPECT_TRUE(form->ByBarcodeRadio()->isChecked());
        // Shift+Tab leads back from the radio buttons to the search box, which needs the focus
        // before the scan is typed.
        QTest::keyClick(form->focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(form->focusWidget(), form->FindEdit());
        QTest::keyClicks(form->FindEdit(), u"8801234567890"_s);
        WhenModal([](QDialog* line) {
            auto* input = qobject_cast<TFrmSalesInput*>(line);
            ASSERT_TRUE(input);
            // The amount comes filled in from the product's price. ApplyByKeyboard types only into
            // empty fields, so it stays 20,000.
            EXPECT_EQ(input->AmountEdit()->text(), u"20,000"_s);
            ApplyByKeyboard(line, {});
        });
        Press(form, Qt::Key_Return);
        EXPECT_TRUE(form->FindEdit()->text().isEmpty());
        EXPECT_EQ(form->focusWidget(), form->FindEdit()) << "ready for the next scan";

        // The totals are read before the cash button is pressed, because settling closes the form.
        for (const QString& box : {u"dspTotal"_s, u"dspClinic"_s, u"dspSales"_s, u"dspInpay"_s, u"dspPreInpay"_s})
            totals << form->TotalBox(box)->text();
        form->Button(u"현금"_s)->setFocus();
        Press(form, Qt::Key_Return);
    };
    WhenModal([&](QDialog* d) {
        greeted = qobject_cast<TFrmMessage*>(d) != nullptr;
        // The visit opens once the greeting is gone, so its handler must be armed before Enter
        // dismisses the greeting.
        WhenModal(driveVisit);
        QTest::keyClick(d, Qt::Key_Return);
    });
    // This one key press returns after greeting, visit and settlement are all over.
    QTest::keyClick(workspace.CustomerGrid(), Qt::Key_Return);

    EXPECT_TRUE(greeted);
    EXPECT_TRUE(shownCustomer.contains(u"00001"_s) && shownCustomer.contains(u"김하나"_s) &&
                shownCustomer.contains(u"10,000"_s))
        << shownCustomer.toStdString();
    EXPECT_EQ(shownDate, u"2026-12-15"_s);
    // Total 70,000 is 50,000 for the treatment plus 20,000 for the shampoo. The package use adds
    // nothing, as it is prepaid.
    EXPECT_EQ(totals, (QStringList{u"70,000"_s, u"50,000"_s, u"20,000"_s, u"70,000"_s, u"0"_s}));
    // The stored value of 10,000 is far below 70,000, but paying these lines in cash does not draw
    // on it, so no shortfall question may appear.
    EXPECT_TRUE(prompter.All().empty()) << prompter.LastText().toStdString();

    // The rows as written.
    auto clinic = dm().Run(
        u"SELECT Gjong, OutPay, InPay, PayGubun, BonusPoint, Damdang, DamdangPay, Bigo, GDate FROM Clinic ORDER BY No"_s);
    QStringList rows;
    while (clinic.next()) {
        QStringList r;
        for (int i = 0; i < 9; ++i)
            r << clinic.value(i).toString();
        rows << r.join(u'|');
    }
    // The treatment earns a 5 % cash bonus, 50,000 to 2,500, and its staff member a 10 %
    // incentive, 5,000. The package use is written with zero amounts and keeps 선불 as its payment
    // kind, although the visit was settled in cash.
    EXPECT_EQ(rows, (QStringList{u"후불|50000|50000|현금|2500|정미|5000|첫 방문|2026-12-15"_s,
                                 u"선불|0|0|선불|0|수아|0|3회차|2026-12-15"_s}));
    auto sales = dm().Run(u"SELECT Gjong, PayGubun, OutPay, BonusPoint FROM Sales"_s);
    ASSERT_TRUE(sales.next());
    // The product bonus is 2 % in cash: 20,000 gives 400.
    EXPECT_EQ(QStringList({sales.value(0).toString(), sales.value(1).toString(), sales.value(2).toString(),
                           sales.value(3).toString()}),
              (QStringList{u"판매"_s, u"현금"_s, u"20000"_s, u"400"_s}));
    EXPECT_FALSE(sales.next());
    sales.finish();
    EXPECT_EQ(dm().Scalar(u"SELECT Jaego FROM Sangpum WHERE Code = 1"_s).toInt(), 2);
    const Customer after = Load(kim);
    EXPECT_EQ(after.outpay, Won(70000));
    // 10,000 at the start plus 2,500 for the treatment and 400 for the shampoo makes 12,900.
    EXPECT_EQ(after.bonusJanPay, Points(12900));
    EXPECT_EQ(after.lastDate, u"2026-12-15"_s);
    EXPECT_EQ(Count(u"ClinicTemp"_s) + Count(u"SalesTemp"_s), 0);

    // The last use retired the package; the workspace shows it all.
    EXPECT_EQ(Count(u"Registry"_s), 0);
    // The retired package carries the day of the visit, not its registration date of 2026-11-01.
    EXPECT_EQ(dm().Scalar(u"SELECT GDate FROM UsedRegistry"_s).toString(), u"2026-12-15"_s);
    EXPECT_EQ(workspace.VisitGrid()->RowCount(), 2);
    EXPECT_EQ(workspace.SalesGrid()->RowCount(), 1);
    EXPECT_EQ(workspace.PackageGrid()->RowCount(), 0);
    EXPECT_EQ(workspace.ExpiredGrid()->RowCount(), 1);
    EXPECT_EQ(workspace.Amount(u"Outpay"_s)->text(), u"70,000"_s);

    ASSERT_EQ(followedUp.size(), 1u);
    EXPECT_TRUE(followedUp[0].visitPosted);
    // Month and day of the visit date, without the year.
    EXPECT_EQ(followedUp[0].visitDay, u"1215"_s);
    EXPECT_EQ(followedUp[0].visitAmount, Won(70000));
    // Only the bonus earned in this visit, 2,500 + 400, not the new balance of 12,900.
    EXPECT_EQ(followedUp[0].visitBonus, Points(2900));
    EXPECT_EQ(followedUp[0].gono, u"00001"_s);
    EXPECT_TRUE(workspace.LastResult().visitPosted);
}

// Esc closes the visit as "취소": the lines go, the use comes back, nothing
// is posted, and the follow-up hears that nothing was.
TEST_F(VisitFromWorkspace, EscapeCancelsTheVisit)
{
    TFrmCustomer workspace(dm(), false);
    std::vector<VisitResult> followedUp;
    workspace.SetFollowUp([&](const VisitResult& r) { followedUp.push_back(r); });
    workspace.show();
    QApplication::setActiveWindow(&workspace);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&workspace));
    workspace.SelectCustomer(kim);

    // Starts at -1 so that a handler that never ran fails the check below instead of passing as
    // zero lines.
    int linesWhileOpen = -1;
    WhenModal([&](QDialog* greeting) {
        WhenModal([&](QDialog* d) {
            auto* form = qobject_cast<TFrmClinic*>(d);
            ASSERT_TRUE(form);
            form->PackageGrid()->setFocus();
            WhenModal([](QDialog* line) { ButtonOf(line, u"적용"_s)->click(); });
            Press(form, Qt::Key_Return);
            // Read between adding the line and Esc, to prove that there was something to cancel.
            linesWhileOpen = Count(u"ClinicTemp"_s);
            Press(form, Qt::Key_Escape);
        });
        // Esc on the greeting closes just the greeting; the visit form still opens after it.
        QTest::keyClick(greeting, Qt::Key_Escape);
    });
    workspace.btnVisitClick();

    EXPECT_EQ(linesWhileOpen, 1);
    EXPECT_EQ(Count(u"ClinicTemp"_s), 0);
    // The count goes from 1 to 0 when the line is added and back to 1 on cancelling.
    EXPECT_EQ(JanCnt(package), 1) << "the use is back, so the package is not retired";
    EXPECT_EQ(Count(u"Clinic"_s), 0);
    // A cancelled visit is reported once too, so a follow-up must look at visitPosted before it
    // acts on the result.
    ASSERT_EQ(followedUp.size(), 1u);
    EXPECT_FALSE(followedUp[0].visitPosted);
}

TEST_F(VisitFromWorkspace, VisitNeedsACustomer)
{
    // The fixture has already added two customers. They are removed before the workspace is built,
    // so it starts with nobody to select.
    dm().Run(u"DELETE FROM Gomast"_s);
    TFrmCustomer workspace(dm(), false);
    EXPECT_FALSE(workspace.Button(u"크/판"_s)->isEnabled());
    // Calls the handler directly, past the disabled button, to show that it also checks for a
    // customer itself.
    workspace.btnVisitClick();  // nothing opens, nothing is asked
    EXPECT_TRUE(prompter.All().empty());
}
