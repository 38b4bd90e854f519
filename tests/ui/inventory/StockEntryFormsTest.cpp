#include "StockFormFixture.h"

#include "core/inventory/StockSearchSetting.h"
#include "ui/common/DateEdit.h"
#include "ui/common/NumberEdit.h"
#include "ui/common/RecordGrid.h"
#include "ui/common/WonEdit.h"
#include "ui/inventory/ProductSearchPanel.h"
#include "ui/inventory/TFrmSangpumOut.h"
#include "ui/inventory/TFrmSangpumipgo.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

#include <memory>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

const QString kNotSelected = u"상품을 선택하지 않았습니다.\n\n수량을 입력할 상품을 선택하세요."_s;

class StockEntryForms : public StockFormTest {
protected:
    std::unique_ptr<TFrmSangpumipgo> OpenStockIn(std::function<void()> labels = {})
    {
        auto form = std::make_unique<TFrmSangpumipgo>(dm(), std::move(labels));
        Show(*form);
        return form;
    }
    // Adds a line of the product through the grid's current row and "추가".
    static void Add(TFrmSangpumipgo& form, int code)
    {
        ASSERT_TRUE(form.ProductGrid()->SelectKey(code));
        form.Button(u"추가"_s)->click();
    }
    QVariantList Line(int row, const QString& columns)
    {
        QSqlQuery q = dm().Run(u"SELECT %1 FROM SangpumInTmp ORDER BY No LIMIT 1 OFFSET ?"_s.arg(columns), {row});
        QVariantList values;
        if (q.next())
            for (int i = 0; i < columns.count(u',') + 1; ++i)
                values << q.value(i);
        return values;
    }
};

}  // namespace

// A scanner types the barcode into the product grid and ends with Enter:
// by barcode the product is added; by name nothing is looked up. The
// buffer is empty afterwards either way.
TEST_F(StockEntryForms, ScannerTypingIntoTheProductGrid)
{
    struct Case {
        const char* name;
        int mode;
        QString typed;
        int lines;
        QString message;
    };
    const Case cases[] = {
        {"by barcode", 0, u"8800000000022"_s, 1, {}},
        {"by name", 1, u"8800000000022"_s, 0, {}},
        {"unknown barcode", 0, u"8800000009999"_s, 0, u"등록된 상품이 없습니다."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.Clear();
        SetSearchMode(c.mode);
        auto form = OpenStockIn();
        form->ProductGrid()->setFocus();
        QTest::keyClicks(form->ProductGrid(), c.typed);
        EXPECT_EQ(TFrmSangpumipgo::ScanBuffer(), c.typed);
        QTest::keyClick(form->ProductGrid(), Qt::Key_Return);
        EXPECT_TRUE(TFrmSangpumipgo::ScanBuffer().isEmpty());
        EXPECT_EQ(Count(u"SangpumInTmp"_s), c.lines);
        if (c.lines) {
            EXPECT_EQ(Line(0, u"Code"_s), QVariantList{2});
        }
        EXPECT_EQ(prompter.Texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        form->FlatSpeedButton14Click();  // "입 고  취 소"
    }

    // Enter with nothing typed adds the grid's current product.
    SetSearchMode(1);
    auto form = OpenStockIn();
    ASSERT_TRUE(form->ProductGrid()->SelectKey(1));
    form->ProductGrid()->setFocus();
    QTest::keyClick(form->ProductGrid(), Qt::Key_Return);
    EXPECT_EQ(Line(0, u"Code, Su, Danga, SumPay"_s), (QVariantList{1, 1, 1000.0, 1000.0}));
    EXPECT_EQ(form->TotalEdit()->text(), u"1,000"_s);
}

// Enter in edtFind: by barcode it adds the product with that barcode or
// says there is none; by name it goes to the grid, where typing has already
// moved to the nearest name.
TEST_F(StockEntryForms, EnterInTheFindField)
{
    SetSearchMode(0);
    auto form = OpenStockIn();
    EXPECT_TRUE(form->Search()->ByBarcodeRadio()->isChecked());
    QLineEdit* find = form->FindEdit();
    QTest::keyClicks(find, u"8800000000015"_s);
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(Count(u"SangpumInTmp"_s), 1);
    EXPECT_TRUE(find->text().isEmpty());
    QTest::keyClicks(find, u"880"_s);
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(prompter.Texts(), QStringList{u"등록된 상품이 없습니다."_s});
    EXPECT_EQ(Count(u"SangpumInTmp"_s), 1);

    form->Search()->ByNameRadio()->click();
    EXPECT_TRUE(find->hasFocus());
    find->clear();
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, u"린"_s);  // as an input method hands it over
    QApplication::sendEvent(find, &typed);
    ASSERT_EQ(find->text(), u"린"_s);
    EXPECT_EQ(form->ProductGrid()->CurrentKey().toInt(), 2);
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_TRUE(form->ProductGrid()->hasFocus());
    EXPECT_EQ(Count(u"SangpumInTmp"_s), 1);

    // The choice is kept for next time.
    form->reject();
    EXPECT_EQ(StockSearchSetting::Read(), StockSearchSetting::Mode::ByName);
}

// The keypad builds the quantity digit by digit; "수량 입력" needs a selected
// line of the working list and sets its quantity and sum.
TEST_F(StockEntryForms, KeypadAndQuantityEntry)
{
    auto form = OpenStockIn();
    for (const char* digit : {"1", "2"})
        form->Button(QString::fromLatin1(digit))->click();
    EXPECT_EQ(form->Su(), 12);
    form->Button(u"Clear"_s)->click();
    EXPECT_EQ(form->Su(), 0);
    EXPECT_EQ(form->SuEdit()->text(), u"0"_s);

    form->Button(u"수량 입력"_s)->click();  // nothing in the list
    EXPECT_EQ(prompter.Texts(), QStringList{kNotSelected});

    Add(*form, 1);
    Add(*form, 2);
    form->FindEdit()->setFocus();  // a line exists, but none is selected
    form->Button(u"3"_s)->click();
    form->Button(u"수량 입력"_s)->click();
    EXPECT_EQ(prompter.Texts(), (QStringList{kNotSelected, kNotSelected}));
    EXPECT_EQ(Line(0, u"Su"_s), QVariantList{1});

    form->LineGrid()->setFocus();
    form->LineGrid()->SelectRow(0);
    form->Button(u"수량 입력"_s)->click();
    EXPECT_EQ(Line(0, u"Su, SumPay"_s), (QVariantList{3, 3000.0}));
    EXPECT_EQ(form->TotalEdit()->text(), u"3,500"_s);
    EXPECT_EQ(form->Su(), 0);

    // Delete in the working list removes the current line.
    form->LineGrid()->SelectRow(1);
    QTest::keyClick(form->LineGrid(), Qt::Key_Delete);
    EXPECT_EQ(Count(u"SangpumInTmp"_s), 1);
    EXPECT_EQ(form->TotalEdit()->text(), u"3,000"_s);
    EXPECT_EQ(prompter.Texts().size(), 2);
}

// A total typed over the proposed one stands until the next change of the
// list, and processing books it.
TEST_F(StockEntryForms, TypedTotalStandsUntilTheNextRecomputation)
{
    auto form = OpenStockIn();
    Add(*form, 1);
    form->TotalEdit()->setText(u"9000"_s);
    Add(*form, 2);
    EXPECT_EQ(form->TotalEdit()->text(), u"1,500"_s);
    form->TotalEdit()->setText(u"3500"_s);
    form->Button(u"상품 입고 처리"_s)->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(JanPay(1), 13500);
    EXPECT_EQ(dm().Scalar(u"SELECT SUM(SumPay) FROM SangpumIn"_s).toLongLong(), 1500);
    EXPECT_EQ(Stock(1), 11);
    EXPECT_EQ(Count(u"SangpumInTmp"_s), 0);
    EXPECT_TRUE(prompter.Texts().isEmpty());
}

// Closed by the close box, the list stays and is shown again next time,
// also after the program was restarted.
TEST_F(StockEntryForms, AListLeftByTheCloseBoxIsShownAgain)
{
    {
        auto form = OpenStockIn();
        Add(*form, 1);
        Add(*form, 2);
        form->close();
    }
    {
        auto form = OpenStockIn();
        EXPECT_EQ(form->LineGrid()->RowCount(), 2);
        EXPECT_EQ(form->TotalEdit()->text(), u"1,500"_s);
        form->close();
    }
    db.dm.reset();
    db = home.Open();
    dm().SetCurrentSupplier(1);
    auto form = OpenStockIn();
    EXPECT_EQ(form->LineGrid()->RowCount(), 2);
    form->Button(u"상품 반품 처리"_s)->click();
    EXPECT_EQ(JanPay(1), 8500);
    EXPECT_EQ(Stock(2), 4);
}

// A processing that fails says why and keeps the form and every line.
TEST_F(StockEntryForms, AFailedProcessingKeepsTheList)
{
    dm().Run(u"CREATE TRIGGER refuse BEFORE INSERT ON SangpumIn BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
    auto form = OpenStockIn();
    Add(*form, 1);
    Add(*form, 2);
    form->Button(u"상품 입고 처리"_s)->click();
    ASSERT_EQ(prompter.Messages(Prompter::Icon::Error).size(), 1);
    EXPECT_TRUE(prompter.Messages(Prompter::Icon::Error)[0].contains(u"disk full"_s));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->LineGrid()->RowCount(), 2);
    EXPECT_EQ(JanPay(1), 10000);
    EXPECT_EQ(Stock(1), 10);
}

// " 바코드 인쇄" needs lines; with them it opens the label form.
TEST_F(StockEntryForms, BarcodeLabelsNeedLines)
{
    int opened = 0;
    auto form = OpenStockIn([&opened] { ++opened; });
    form->Button(u" 바코드 인쇄"_s)->click();
    EXPECT_EQ(prompter.Texts(), QStringList{u"인쇄할 상품이 없습니다."_s});
    EXPECT_EQ(opened, 0);
    Add(*form, 1);
    form->Button(u" 바코드 인쇄"_s)->click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(prompter.Texts().size(), 1);
}

// The store-issue form: Enter in the product grid adds a line, "수량 수정"
// sets the current line's quantity, "상품 출고" books the list.
TEST_F(StockEntryForms, StoreIssueForm)
{
    SetSearchMode(1);
    TFrmSangpumOut form(dm());
    Show(form);
    EXPECT_EQ(form.DateField()->Date(), QDate(2026, 12, 15));
    EXPECT_TRUE(form.Search()->FindEdit()->hasFocus());
    ASSERT_TRUE(form.ProductGrid()->SelectKey(1));
    form.ProductGrid()->setFocus();
    QTest::keyClick(form.ProductGrid(), Qt::Key_Return);
    ASSERT_TRUE(form.ProductGrid()->SelectKey(2));
    form.Button(u"추가"_s)->click();
    EXPECT_EQ(Count(u"SangpumOutTmp"_s), 2);

    form.LineGrid()->SelectRow(0);
    form.SuEdit()->setFocus();
    form.SuEdit()->selectAll();
    QTest::keyClicks(form.SuEdit(), u"4"_s);
    QTest::keyClick(form.SuEdit(), Qt::Key_Return);
    EXPECT_EQ(dm().Scalar(u"SELECT Su FROM SangpumOutTmp WHERE Code = 1"_s).toInt(), 4);
    EXPECT_TRUE(form.Search()->FindEdit()->hasFocus());

    form.Button(u"상품 출고"_s)->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Stock(1), 6);
    EXPECT_EQ(Stock(2), 4);
    EXPECT_EQ(Count(u"SangpumOut"_s), 2);
    EXPECT_EQ(Count(u"SangpumOutTmp"_s), 0);
    EXPECT_TRUE(prompter.Texts().isEmpty());
}
