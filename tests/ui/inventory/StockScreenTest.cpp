/*
 * Drives the stock screen and the forms behind it with keys, clicks and menu actions, then checks
 * both the display and the database. A modal form blocks the call that opens it, so a test that
 * expects one registers a WhenModal handler first; the handler inspects the form and closes it,
 * and only then does the test go on. The current supplier held by dm() links the screen to its
 * forms: selecting a row sets it, a form opened from the screen starts on it, and the screen
 * follows when a form has moved it.
 */
#include "StockFormFixture.h"

#include "ui/common/DateEdit.h"
#include "ui/common/RecordGrid.h"
#include "ui/inventory/TFrmCompany.h"
#include "ui/inventory/TFrmCompanyOutpay.h"
#include "ui/inventory/TFrmSangpum.h"
#include "ui/inventory/TFrmSangpumIO.h"
#include "ui/inventory/TFrmSangpumOut.h"
#include "ui/inventory/TFrmSangpumipgo.h"
#include "ui/inventory/TFrmSelectPrnSangIpgo.h"
#include "ui/shell/MenuForms.h"
#include "ui/shell/TFrmMain.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {
using StockScreen = StockFormTest;

// The class of the next modal dialog; it is closed at once.
template <class Form>
void ExpectModal(const char* what)
{
    // The cast gives null for a form of another class, and the failure then shows the text in
    // what. The dialog is rejected in either case, or the call that opened it would not return.
    WhenModal([what](QDialog* d) {
        EXPECT_TRUE(qobject_cast<Form*>(d)) << what;
        d->reject();
    });
}
}  // namespace

// Keys of the grids open the forms; the supplier the screen stands on is the
// one of every form opened from it.
TEST_F(StockScreen, KeysAndTheCurrentSupplier)
{
    int reports = 0;
    TFrmSangpumIO screen(dm());
    // Replaces the report dialog with a counter, so F4 can be checked below without a modal form.
    screen.SetOpenStockReports([&reports] { ++reports; });
    Show(screen);
    EXPECT_EQ(screen.Detail(u"상 호"_s)->text(), u"뷰티상사"_s);
    EXPECT_EQ(screen.Detail(u"결제잔액"_s)->text(), u"10,000"_s);
    EXPECT_EQ(screen.Tabs()->tabText(0), u"입고 내역"_s);
    EXPECT_EQ(screen.Tabs()->tabText(1), u"매장 출고"_s);

    // Rows count from 0, so row 1 is supplier 2. The selection alone must move the current
    // supplier and refill the details.
    screen.SupplierGrid()->SelectRow(1);
    EXPECT_EQ(dm().CurrentSupplier(), 2);
    EXPECT_EQ(screen.Detail(u"상 호"_s)->text(), u"헤어유통"_s);
    WhenModal([](QDialog* d) {
        auto* form = qobject_cast<TFrmSangpumipgo*>(d);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->SupplierEdit()->text(), u"헤어유통"_s);
        d->reject();
    });
    QTest::keyClick(screen.SupplierGrid(), Qt::Key_Return);

    // The register opened by Insert moves the current supplier back to 1.
    WhenModal([](QDialog* d) {
        auto* form = qobject_cast<TFrmCompany*>(d);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->Grid()->CurrentValue(u"Code"_s).toInt(), 2);
        // Row 0 is supplier 1. The register is then closed by reject, and the screen must still
        // take over the new supplier.
        form->Grid()->SelectRow(0);
        d->reject();
    });
    QTest::keyClick(screen.SupplierGrid(), Qt::Key_Insert);
    EXPECT_EQ(screen.SupplierGrid()->CurrentValue(u"Code"_s).toInt(), 1);
    EXPECT_EQ(screen.Detail(u"상 호"_s)->text(), u"뷰티상사"_s);

    // Return and Insert were sent to the supplier grid; F5 and F4 go to the other two grids to
    // show that they answer keys too.
    ExpectModal<TFrmCompanyOutpay>("F5");
    QTest::keyClick(screen.LedgerGrid(), Qt::Key_F5);
    QTest::keyClick(screen.IssueGrid(), Qt::Key_F4);
    EXPECT_EQ(reports, 1);
    ExpectModal<TFrmSangpumOut>("출고");
    screen.Button(u"출고"_s)->click();
    QTest::keyClick(screen.SupplierGrid(), Qt::Key_Escape);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_TRUE(prompter.Texts().isEmpty());
}

// Left as it comes, "출력" (F4) opens the choice of stock reports.
TEST_F(StockScreen, PrintOpensTheStockReportChoice)
{
    TFrmSangpumIO screen(dm());
    Show(screen);
    bool opened = false;
    WhenModal([&opened](QDialog* d) {
        opened = qobject_cast<TFrmSelectPrnSangIpgo*>(d) != nullptr;
        d->reject();
    });
    QTest::keyClick(screen.SupplierGrid(), Qt::Key_F4);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(prompter.Texts().isEmpty());
}

// Without suppliers "입고" and "결제" refuse and open nothing.
TEST_F(StockScreen, RefusalsWithoutSuppliers)
{
    // Deleted before the screen is built, so it loads an empty list while the current supplier is
    // still the 1 from SetUp.
    dm().Run(u"DELETE FROM Company"_s);
    TFrmSangpumIO screen(dm());
    Show(screen);
    screen.Button(u"입고"_s)->click();
    screen.Button(u"결제"_s)->click();
    EXPECT_EQ(prompter.Texts(), (QStringList{u"거래처을 등록 하신후 입고을 하세요"_s, u"등록된 거래처가 없습니다."_s}));
}

// A payment writes nothing until "적용"; the amount takes digits only.
TEST_F(StockScreen, PaymentDialog)
{
    TFrmSangpumIO screen(dm());
    Show(screen);
    WhenModal([](QDialog* d) {
        auto* pay = qobject_cast<TFrmCompanyOutpay*>(d);
        ASSERT_TRUE(pay);
        EXPECT_EQ(pay->SupplierEdit()->text(), u"뷰티상사"_s);
        // The amount is typed and then cancelled, so the checks after the click show that neither
        // a ledger row nor the balance was written.
        QTest::keyClicks(pay->AmountEdit(), u"5000"_s);
        ButtonOf(pay, u"취소"_s)->click();
    });
    screen.Button(u"결제"_s)->click();
    EXPECT_EQ(Count(u"SangpumIn"_s), 0);
    EXPECT_EQ(JanPay(1), 10000);

    WhenModal([](QDialog* d) {
        auto* pay = qobject_cast<TFrmCompanyOutpay*>(d);
        ASSERT_TRUE(pay);
        EXPECT_EQ(pay->DateField()->Date(), QDate(2026, 12, 15));
        // Emptied first, so that the typed digits are not added to whatever the field opens with.
        pay->AmountEdit()->clear();
        // Of these keys only 5, 0, 0 and 0 are kept; the letter, minus, comma and point are
        // dropped, which leaves 5000.
        QTest::keyClicks(pay->AmountEdit(), u"5a0-0,0."_s);
        EXPECT_EQ(pay->AmountEdit()->text(), u"5000"_s);
        ButtonOf(pay, u"적용"_s)->click();
    });
    screen.Button(u"결제"_s)->click();
    // 10,000 owed less 5,000 paid.
    EXPECT_EQ(JanPay(1), 5000);
    // A payment is a ledger row with quantity 0 and the amount in SumPay. The text ends in .0
    // because SQLite writes a REAL value that way when joining strings.
    EXPECT_EQ(dm().Scalar(u"SELECT SangpumName || '/' || Su || '/' || SumPay FROM SangpumIn"_s).toString(),
              u"결제 처리/0/5000.0"_s);
    EXPECT_EQ(screen.Detail(u"결제잔액"_s)->text(), u"5,000"_s);
    EXPECT_EQ(screen.LedgerGrid()->RowCount(), 1);
    // The payment belongs to supplier 1, so the ledger of supplier 2 must be empty.
    screen.SupplierGrid()->SelectRow(1);
    EXPECT_EQ(screen.LedgerGrid()->RowCount(), 0);
}

TEST_F(StockScreen, LowerPanelFollowsTheHeight)
{
    TFrmSangpumIO screen(dm());
    Show(screen);
    screen.resize(900, 700);
    // Lets the pending resize and layout events run before the panel is measured.
    QApplication::processEvents();
    // 240 pixels stay above the panel: at a height of 700 it gets 460. The real height is used in
    // case the window did not get the size asked for.
    EXPECT_EQ(screen.LowerPanel()->height(), screen.height() - 240);
}

// The menu opens the registers and, when there are products, the stock screen.
TEST_F(StockScreen, MenuItems)
{
    TFrmMain main(dm());
    main.SetCloseCheck([] {});
    MenuForms::AttachAll(main);
    ExpectModal<TFrmSangpum>("상품 등록");
    main.Action(MenuCommand::Goods)->trigger();
    ExpectModal<TFrmCompany>("거래처 등록");
    main.Action(MenuCommand::Company)->trigger();
    ExpectModal<TFrmSangpumIO>("상품관리");
    main.Action(MenuCommand::Import)->trigger();
    EXPECT_TRUE(prompter.Texts().isEmpty());
}

// The screen opens on the program's current supplier, or on the first one
// when there is none or it was deleted.
TEST_F(StockScreen, OpensOnTheCurrentSupplier)
{
    struct Case {
        int current;
        int shown;
        const char* sangho;
    };
    // 0 is no supplier and 99 is a code that no row has; both fall back to the first supplier.
    const Case cases[] = {{2, 2, "헤어유통"}, {0, 1, "뷰티상사"}, {99, 1, "뷰티상사"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        dm().SetCurrentSupplier(c.current);
        TFrmSangpumIO screen(dm());
        // The form is never shown, so the constructor alone does this. It also stores the
        // fallback, turning 0 and 99 into 1.
        EXPECT_EQ(dm().CurrentSupplier(), c.shown);
        EXPECT_EQ(screen.SupplierGrid()->CurrentValue(u"Code"_s).toInt(), c.shown);
        EXPECT_EQ(screen.Detail(u"상 호"_s)->text(), QString::fromUtf8(c.sangho));
    }
}
