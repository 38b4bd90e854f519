/*
 * Exercises the product and supplier registers and their input dialogs on the shared stock
 * fixture, which supplies the database, the scripted prompter and the helpers for modal dialogs.
 * The dialog tests look at single fields: when they ask, how they show numbers and what a refused
 * entry leaves behind. The register tests go through add, find and delete from the keyboard and
 * compare grid, questions and tables. Replies and dialog handlers are set before the key that
 * needs them, since the key call returns after the dialog has closed.
 */
#include "StockFormFixture.h"

#include "core/inventory/ProductRegister.h"
#include "ui/common/NumberEdit.h"
#include "ui/common/RecordGrid.h"
#include "ui/common/SchemaTableModel.h"
#include "ui/common/WonEdit.h"
#include "ui/inventory/TFrmCompany.h"
#include "ui/inventory/TFrmCompanyInput.h"
#include "ui/inventory/TFrmSangpum.h"
#include "ui/inventory/TFrmSangpumInput.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {
using RegisterForms = StockFormTest;
}

// Leaving an empty "바코드" offers the shop's own barcode; a field that
// holds text is left alone.
TEST_F(RegisterForms, BarcodeQuestionOnLeavingTheField)
{
    // The expected barcodes follow EAN-13: 880, the product code padded to nine digits, then the
    // check digit. For code 1 the weighted sum is 8 + 3*8 + 3*1 = 35, which needs 5 to reach 40;
    // for code 123 it is 46, which needs 4.
    struct Case {
        const char* name;
        int code;
        QString typed;
        bool asked;
        bool yes;
        QString barcode;
        QString print;
    };
    const Case cases[] = {
        {"yes", 1, {}, true, true, u"8800000000015"_s, u"True"_s},
        {"yes, code 123", 123, {}, true, true, u"8800000001234"_s, u"True"_s},
        {"no", 1, {}, true, false, {}, u"False"_s},
        {"typed", 1, u"12345"_s, false, false, u"12345"_s, u"False"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.Clear();
        Product p;
        p.code = c.code;
        TFrmSangpumInput input(dm(), p, true);
        Show(input);
        input.BarcodeEdit()->setFocus();
        QTest::keyClicks(input.BarcodeEdit(), c.typed);
        // The "no" case scripts nothing, and the question then counts as declined.
        if (c.yes)
            prompter.AnswerYes();
        // Tab makes the field lose the focus, which is what raises the question. The focus must
        // move on whatever the answer is.
        QTest::keyClick(input.BarcodeEdit(), Qt::Key_Tab);
        EXPECT_FALSE(input.BarcodeEdit()->hasFocus());
        EXPECT_EQ(prompter.Questions().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(prompter.Questions()[0].text, u"바코드를 자동으로 생성할까요?"_s);
        }
        EXPECT_EQ(input.BarcodeEdit()->text(), c.barcode);
        // The print choice follows the generated barcode, not the mere presence of one: the typed
        // 12345 leaves it at False.
        EXPECT_EQ(input.PrnStatusCombo()->currentText(), c.print);
    }
}

// The number fields edit the bare number and take numbers only; a refused
// entry writes nothing.
TEST_F(RegisterForms, ProductNumbers)
{
    Product p = *ProductRegister::Load(dm(), 1);
    // Changes this copy alone; the stored product keeps 1,000 until the dialog is accepted.
    p.lastInPay = Won(12000);
    TFrmSangpumInput input(dm(), p, false);
    Show(input);
    EXPECT_EQ(input.windowTitle(), u"상품수정"_s);
    EXPECT_EQ(input.LastInPayEdit()->text(), u"12,000"_s);
    input.LastInPayEdit()->setFocus();
    // The thousands separator is dropped while the field has the focus, so the user edits plain
    // digits.
    EXPECT_EQ(input.LastInPayEdit()->text(), u"12000"_s);

    // The unit after the digit makes this no number. The dialog warns and stays open, and the
    // valid 12,000 in the other field is held back as well.
    input.JaegoEdit()->setText(u"7개"_s);
    input.accept();
    EXPECT_EQ(prompter.Messages(Prompter::Icon::Warning).size(), 1);
    EXPECT_EQ(input.result(), 0);
    EXPECT_EQ(ProductRegister::Load(dm(), 1)->lastInPay, Won(1000));

    // A negative stock is a valid entry. Once it is accepted, the price held back before is
    // written with it.
    input.JaegoEdit()->setText(u"-3"_s);
    input.accept();
    const Product back = *ProductRegister::Load(dm(), 1);
    EXPECT_EQ(back.jaego, -3);
    EXPECT_EQ(back.lastInPay, Won(12000));
}

// The product register: add through the dialog, find by name, delete with
// the question; "수정" on an empty register opens nothing.
TEST_F(RegisterForms, ProductRegister)
{
    // A receipt for product 2, there to show later that deleting the product leaves its receipts
    // alone.
    dm().Run(u"INSERT INTO SangpumIn (SangpumCode, SangpumName, Su) VALUES (2, '린스', 3)"_s);
    TFrmSangpum form(dm());
    Show(form);
    EXPECT_EQ(form.Grid()->RowCount(), 2);
    EXPECT_EQ(form.Grid()->Model()->headerData(0, Qt::Horizontal).toString(), u"코드"_s);

    // The handler is registered first because the Insert key opens the dialog and waits in it. The
    // proposed code 3 follows the two products already there.
    WhenModal([](QDialog* d) {
        auto* input = qobject_cast<TFrmSangpumInput*>(d);
        ASSERT_TRUE(input);
        EXPECT_EQ(input->windowTitle(), u"상품등록"_s);
        EXPECT_EQ(input->CodeEdit()->text(), u"3"_s);
        input->NameEdit()->setText(u"바디로션"_s);
        input->BarcodeEdit()->setText(u"777"_s);
        ButtonOf(input, u"적용"_s)->click();
    });
    QTest::keyClick(form.Grid(), Qt::Key_Insert);
    EXPECT_EQ(ProductRegister::Load(dm(), 3)->name, u"바디로션"_s);
    EXPECT_EQ(form.Grid()->CurrentKey().toInt(), 3);

    // Space asks for a name and moves to the nearest match: 린 leads to 린스, product 2, which is
    // then the one to be deleted.
    prompter.AnswerText(u"린"_s);
    QTest::keyClick(form.Grid(), Qt::Key_Space);
    EXPECT_EQ(prompter.All().back().text, u"상품명을 입력하세요"_s);
    EXPECT_EQ(form.Grid()->CurrentKey().toInt(), 2);

    // The delete asks only while the grid has the focus.
    QApplication::setActiveWindow(&form);
    form.Grid()->setFocus();
    // Declined first, to show that the question really guards the deletion: the count stays at
    // three until the yes below.
    prompter.AnswerNo();
    QTest::keyClick(form.Grid(), Qt::Key_Delete);
    ASSERT_EQ(prompter.Questions().size(), 1u);
    EXPECT_EQ(prompter.Questions().back().text, u"상품을 삭제 하시겠습니까?"_s);
    EXPECT_EQ(ProductRegister::Count(dm()), 3);
    prompter.AnswerYes();
    QTest::keyClick(form.Grid(), Qt::Key_Delete);
    EXPECT_FALSE(ProductRegister::Load(dm(), 2));
    EXPECT_EQ(Count(u"SangpumIn"_s), 1);

    dm().Run(u"DELETE FROM Sangpum"_s);
    // The products were removed by SQL behind the grid, so it has to read the table again before
    // the form can notice that it is empty.
    form.Grid()->Refresh();
    form.btnEditClick();  // nothing to change: no dialog opens
    EXPECT_EQ(prompter.Unanswered(), 0);
}

// The supplier register: a new supplier with its opening balance; the
// delete asks first and leaves the ledger rows.
TEST_F(RegisterForms, SupplierRegister)
{
    // The receipt stores the supplier's name itself, so it can still be read after supplier 2 is
    // gone.
    dm().Run(u"INSERT INTO SangpumIn (Companycode, CompanyName, SumPay) VALUES (2, '헤어유통', 100)"_s);
    TFrmCompany form(dm());
    Show(form);
    EXPECT_EQ(form.Grid()->CurrentValue(u"Code"_s).toInt(), 1);  // the current supplier

    WhenModal([](QDialog* d) {
        auto* input = qobject_cast<TFrmCompanyInput*>(d);
        ASSERT_TRUE(input);
        EXPECT_EQ(input->Field(u"Code"_s)->text(), u"3"_s);
        input->Field(u"Sangho"_s)->setText(u"새상사"_s);
        // Typed with its separator, the balance must be stored as the plain number 25000.
        input->JanPayEdit()->setText(u"25,000"_s);
        ButtonOf(input, u"적용"_s)->click();
    });
    QTest::keyClick(form.Grid(), Qt::Key_Insert);
    EXPECT_EQ(dm().Scalar(u"SELECT JanPay FROM Company WHERE Code = 3"_s).toLongLong(), 25000);
    // Adding a supplier also makes it the current one, in place of supplier 1.
    EXPECT_EQ(dm().CurrentSupplier(), 3);

    QApplication::setActiveWindow(&form);
    form.Grid()->setFocus();
    form.Grid()->SelectRow(1);
    prompter.AnswerYes();
    QTest::keyClick(form.Grid(), Qt::Key_Delete);
    ASSERT_EQ(prompter.Questions().size(), 1u);
    EXPECT_EQ(prompter.Questions().back().text, u"거래처를 삭제 하시겠습니까?"_s);
    // Two of three suppliers remain, and the receipt still bears the deleted one's name.
    EXPECT_EQ(Count(u"Company"_s), 2);
    EXPECT_EQ(dm().Scalar(u"SELECT CompanyName FROM SangpumIn"_s).toString(), u"헤어유통"_s);
}
