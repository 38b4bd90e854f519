#include "VisitFormFixture.h"

#include "core/common/IniFile.h"
#include "core/visits/ProductLookup.h"
#include "core/visits/TreatmentLine.h"
#include "ui/common/RecordGrid.h"
#include "ui/common/WonEdit.h"
#include "ui/visits/TFrmClinicInput.h"
#include "ui/visits/TFrmClinicInput2.h"
#include "ui/visits/TFrmSalesInput.h"

#include "support/core/QStringPrinter.h"

#include <QComboBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

class VisitForm : public VisitFormTest {
protected:
    // A catalogue line of the given kind through its dialog.
    void AddTreatment(const QString& gjong)
    {
        WhenModal([gjong](QDialog* d) {
            auto* input = qobject_cast<TFrmClinicInput*>(d);
            ASSERT_TRUE(input);
            input->GjongCombo()->setCurrentText(gjong);
            ButtonOf(input, u"적용"_s)->click();
        });
        visit->CatalogueGrid()->setFocus();
        Press(visit.get(), Qt::Key_Return);
    }
    void AddProductFromGrid()
    {
        WhenModal([](QDialog* d) { ButtonOf(d, u"적용"_s)->click(); });
        visit->ProductGrid()->setFocus();
        Press(visit.get(), Qt::Key_Return);
    }
    int Lines() { return Count(u"ClinicTemp"_s) + Count(u"SalesTemp"_s); }
};

}  // namespace

// The question comes when the stored value does not cover what it must pay;
// No leaves the lines, the customer and the screen as they were.
TEST_F(VisitForm, AShortfallAnsweredNoWritesNothing)
{
    struct Case {
        const char* gjong;
        const char* button;
        bool asks;
    };
    const Case cases[] = {
        {"정액", "현금", true},    // 50,000 from a stored value of 10,000
        {"후불", "적립금", true},  // all of it is charged to the stored value
        {"후불", "외상", false},   // nothing is paid from it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gjong) + " / " + c.button);
        prompter.Clear();
        Open(kim);
        AddTreatment(QString::fromUtf8(c.gjong));
        if (c.asks)
            prompter.AnswerNo();
        visit->Button(QString::fromUtf8(c.button))->click();
        if (!c.asks) {
            EXPECT_TRUE(prompter.Questions().empty());
            EXPECT_TRUE(visit->Result().visitPosted);
            EXPECT_EQ(Count(u"Clinic"_s), 1);
            continue;
        }
        ASSERT_EQ(prompter.Questions().size(), 1u);
        EXPECT_EQ(prompter.Questions()[0].text, u"적립금액이 부족합니다.\n\n계속 진행하시겠습니까?"_s);
        EXPECT_EQ(prompter.Questions()[0].icon, Prompter::Icon::Warning);
        EXPECT_TRUE(visit->isVisible());
        EXPECT_FALSE(visit->Result().visitPosted);
        EXPECT_EQ(Count(u"Clinic"_s), 0);
        EXPECT_EQ(Lines(), 1);
        EXPECT_EQ(Load(kim).bonusJanPay, Points(10000));
        EXPECT_TRUE(visit->Button(u"현금"_s)->isEnabled());
        visit->Button(u"취소"_s)->click();
        EXPECT_EQ(Lines(), 0);
    }
}

// A settlement that fails writes nothing: the cause is shown, the screen
// stays open with every line and its buttons, and a second press, once the
// cause is gone, settles the same lines.
TEST_F(VisitForm, AFailedSettlementKeepsTheScreenAndEveryLine)
{
    dm().Run(u"CREATE TRIGGER no_sales BEFORE INSERT ON Sales BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
    Open(kim);
    AddTreatment(u"후불"_s);
    AddProductFromGrid();
    ASSERT_EQ(Lines(), 2);

    visit->Button(u"현금"_s)->click();
    ASSERT_EQ(prompter.Messages(Prompter::Icon::Error).size(), 1);
    EXPECT_TRUE(prompter.Messages(Prompter::Icon::Error)[0].contains(u"disk full"_s))
        << prompter.LastText().toStdString();
    EXPECT_TRUE(visit->isVisible());
    EXPECT_FALSE(visit->Result().visitPosted);
    for (const QString& b : {u"현금"_s, u"카드"_s, u"외상"_s, u"적립금"_s, u"취소"_s})
        EXPECT_TRUE(visit->Button(b)->isEnabled()) << b.toStdString();
    EXPECT_EQ(Count(u"Clinic"_s), 0);
    EXPECT_EQ(Count(u"Sales"_s), 0);
    EXPECT_EQ(Lines(), 2);
    EXPECT_EQ(visit->TreatmentLineGrid()->RowCount(), 1);
    EXPECT_EQ(visit->ProductLineGrid()->RowCount(), 1);
    EXPECT_EQ(visit->TotalBox(u"dspTotal"_s)->text(), u"70,000"_s);
    EXPECT_EQ(Load(kim).outpay, Won(0));
    EXPECT_EQ(dm().Scalar(u"SELECT Jaego FROM Sangpum"_s).toInt(), 3);

    dm().Run(u"DROP TRIGGER no_sales"_s);
    visit->Button(u"현금"_s)->click();
    EXPECT_FALSE(visit->isVisible());
    EXPECT_TRUE(visit->Result().visitPosted);
    EXPECT_EQ(Count(u"Clinic"_s) + Count(u"Sales"_s), 2);
    EXPECT_EQ(Lines(), 0);
}

TEST_F(VisitForm, AVisitDateThatIsNoDateWritesNothing)
{
    Open(kim);
    AddTreatment(u"후불"_s);
    visit->Vdate()->setText(u"2026-02-30"_s);
    visit->Button(u"카드"_s)->click();
    EXPECT_EQ(prompter.LastText(), u"방문일: 없는 날짜입니다 (2026-02-30)"_s);
    EXPECT_TRUE(visit->isVisible());
    EXPECT_EQ(Count(u"Clinic"_s), 0);
    EXPECT_EQ(Lines(), 1);
}

// A package use is taken when its line is added. Delete on the line gives
// it back, and so does every way of leaving the line's dialog but "적용".
TEST_F(VisitForm, PackageUsesComeBackWithTheirLine)
{
    dm().Run(u"UPDATE Registry SET JanCnt = 2"_s);
    Open(kim);

    WhenModal([](QDialog* d) { ButtonOf(d, u"적용"_s)->click(); });
    visit->PackageGrid()->setFocus();
    Press(visit.get(), Qt::Key_Return);
    EXPECT_EQ(JanCnt(package), 1);
    EXPECT_EQ(visit->PackageGrid()->CurrentValue(u"JanCnt"_s).toInt(), 1) << "the grid shows the use taken";
    ASSERT_EQ(visit->TreatmentLineGrid()->RowCount(), 1);
    EXPECT_EQ(visit->TreatmentLineGrid()->CurrentValue(u"Gjong"_s).toString(), u"선불"_s);
    visit->TreatmentLineGrid()->setFocus();
    Press(visit.get(), Qt::Key_Delete);
    EXPECT_EQ(JanCnt(package), 2);
    EXPECT_EQ(visit->TreatmentLineGrid()->RowCount(), 0);
    EXPECT_EQ(Lines(), 0);

    const std::pair<const char*, std::function<void(QDialog*)>> closings[] = {
        {"취소", [](QDialog* d) { ButtonOf(d, u"취소"_s)->click(); }},
        {"Esc", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }},
        {"title bar", [](QDialog* d) { d->close(); }},
    };
    for (const auto& [how, close] : closings) {
        SCOPED_TRACE(how);
        int heldWhileOpen = -1;
        WhenModal([&, close](QDialog* d) {
            heldWhileOpen = JanCnt(package);
            close(d);
        });
        visit->PackageGrid()->setFocus();
        Press(visit.get(), Qt::Key_Return);
        EXPECT_EQ(heldWhileOpen, 1);
        EXPECT_EQ(JanCnt(package), 2);
        EXPECT_EQ(Lines(), 0);
    }
    EXPECT_TRUE(prompter.All().empty());
}

TEST_F(VisitForm, NoUseLeftAddsNothing)
{
    const qint64 usedUp = RowStore<Package>::Insert(
        dm(), {.gono = u"00002"_s, .code = 8, .clinicName = u"팩"_s, .outCnt = 3, .janCnt = 0});
    struct Case {
        const char* what;
        qint64 customer;
    };
    for (const Case& c : {Case{"used-up package", lee}, Case{"no package at all", 0}}) {
        SCOPED_TRACE(c.what);
        prompter.Clear();
        if (c.customer == 0)
            dm().Run(u"DELETE FROM Registry WHERE No = ?"_s, {usedUp});
        Open(lee);
        visit->PackageGrid()->setFocus();
        Press(visit.get(), Qt::Key_Return);  // no dialog may open
        EXPECT_EQ(prompter.Texts(), QStringList{u"이용할 잔여 횟수가 없습니다."_s});
        EXPECT_EQ(Lines(), 0);
        visit->close();
    }
}

// Lines left by an interrupted run: another customer's are cancelled with
// their uses returned to that customer's package; the same customer's are
// taken up again.
TEST_F(VisitForm, LeftoverLinesOnOpening)
{
    const qint64 leesPackage = RowStore<Package>::Insert(
        dm(), {.gono = u"00002"_s, .code = 7, .clinicName = u"전신 관리"_s, .outCnt = 5, .janCnt = 4});
    RowStore<TreatmentLine>::Insert(
        dm(),
        {.gono = u"00002"_s, .gjong = u"선불"_s, .code = 7, .clinicName = u"전신 관리"_s, .registryNo = leesPackage});
    Open(kim);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompter.All().empty(); }));
    EXPECT_EQ(prompter.Texts(), QStringList{u"다른 고객[00002]의 저장되지 않은 내역을 취소했습니다."_s});
    EXPECT_EQ(JanCnt(leesPackage), 5);
    EXPECT_EQ(JanCnt(package), 1) << "kim's package of the same treatment keeps its use";
    EXPECT_EQ(visit->TreatmentLineGrid()->RowCount(), 0);
    visit->close();

    prompter.Clear();
    RowStore<TreatmentLine>::Insert(
        dm(), {.gono = u"00001"_s, .gjong = u"후불"_s, .code = 1, .clinicName = u"두피 케어"_s, .outPay = Won(30000)});
    Open(kim);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompter.All().empty(); }));
    EXPECT_EQ(prompter.Texts(), QStringList{u"저장되지 않은 내역을 불러왔습니다."_s});
    EXPECT_EQ(visit->TreatmentLineGrid()->RowCount(), 1);
    EXPECT_EQ(visit->TotalBox(u"dspTotal"_s)->text(), u"30,000"_s);
    EXPECT_EQ(visit->TotalBox(u"dspInpay"_s)->text(), u"30,000"_s);
}

// The search mode comes from Velmira.ini and goes back there at close. By
// name the grid follows the typing and Enter goes to it; by barcode only
// Enter looks, and an unknown code adds nothing.
TEST_F(VisitForm, ProductSearch)
{
    for (const auto& [code, name] : {std::pair{2, u"린스"_s}, std::pair{3, u"바디워시"_s}})
        RowStore<Product>::Insert(
            dm(),
            {.code = code, .barCode = u"880000000000"_s + QString::number(code), .name = name, .outPay = Won(9000)});
    ASSERT_TRUE(IniFile::Velmira().SetValue(u"FindSangpum"_s, u"0"_s, 1));
    Open(kim);
    EXPECT_TRUE(visit->ByBarcodeRadio()->isChecked());
    EXPECT_EQ(visit->ProductGrid()->model()->headerData(2, Qt::Horizontal).toString(), u"상품명"_s);

    visit->FindEdit()->setFocus();
    QTest::keyClicks(visit->FindEdit(), u"8809999"_s);
    Press(visit.get(), Qt::Key_Return);  // no dialog may open
    EXPECT_EQ(prompter.Texts(), QStringList{u"등록된 상품이 없습니다."_s});
    EXPECT_EQ(Lines(), 0);

    visit->ByNameRadio()->click();
    visit->FindEdit()->clear();
    const std::pair<QString, QString> typed[] = {{u"바"_s, u"바디워시"_s}, {u"샴"_s, u"샴푸"_s}, {u"가"_s, u"린스"_s}};
    for (const auto& [text, nearest] : typed) {
        visit->FindEdit()->setText(QString());
        visit->FindEdit()->setFocus();
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(visit->FindEdit(), &event);
        EXPECT_EQ(visit->ProductGrid()->CurrentValue(u"Name"_s).toString(), nearest) << text.toStdString();
    }
    Press(visit.get(), Qt::Key_Return);
    EXPECT_EQ(visit->focusWidget(), visit->ProductGrid());
    EXPECT_EQ(Lines(), 0);

    visit->close();
    EXPECT_EQ(IniFile::Velmira().IntValue(u"FindSangpum"_s, u"0"_s, -1), 0);
}

// Amounts of a product line are whole won as typed; a wrong one names the
// field and adds nothing. A service costs nothing whatever was typed.
TEST_F(VisitForm, ProductLineAmounts)
{
    const Product shampoo = *ProductLookup::Load(dm(), 1);
    struct Case {
        QString typed;
        QString gjong;
        std::optional<qint64> stored;  // nullopt: refused
    };
    const Case cases[] = {
        {u"1.5"_s, u"후불"_s, std::nullopt},   {u"12,000원"_s, u"후불"_s, std::nullopt},
        {u"--500"_s, u"후불"_s, std::nullopt}, {u"-1,000"_s, u"후불"_s, -1000},
        {u" 25,000 "_s, u"정액"_s, 25000},     {u"30000"_s, u"서비스"_s, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        prompter.Clear();
        dm().Run(u"DELETE FROM SalesTemp"_s);
        TFrmSalesInput input(dm(), u"00001"_s, shampoo);
        input.show();
        input.GjongCombo()->setCurrentText(c.gjong);
        input.AmountEdit()->setText(c.typed);
        ButtonOf(&input, u"적용"_s)->click();
        if (!c.stored) {
            EXPECT_TRUE(input.isVisible());
            EXPECT_TRUE(prompter.LastText().startsWith(u"\"금액\" 항목에는 원 단위 금액만 입력할 수 있습니다."_s))
                << prompter.LastText().toStdString();
            EXPECT_EQ(Count(u"SalesTemp"_s), 0);
            continue;
        }
        EXPECT_FALSE(input.isVisible());
        EXPECT_TRUE(prompter.All().empty());
        EXPECT_EQ(dm().Scalar(u"SELECT OutPay FROM SalesTemp"_s).toLongLong(), *c.stored);
        EXPECT_EQ(input.Line().gjong, c.gjong);
    }
}

// The treatment dialog offers the staff register, and its title bar's close
// adds nothing.
TEST_F(VisitForm, TreatmentDialogClosedByItsTitleBarAddsNothing)
{
    const ClinicStyle scalp = *ClinicStyleCatalog::Load(dm(), 1);
    TFrmClinicInput input(dm(), u"00001"_s, scalp);
    input.show();
    QStringList staff;
    for (int i = 0; i < input.DamdangCombo()->count(); ++i)
        staff << input.DamdangCombo()->itemText(i);
    EXPECT_EQ(staff, (QStringList{QString(), u"정미"_s, u"수아"_s}));
    EXPECT_EQ(input.GjongCombo()->currentText(), u"후불"_s);
    input.close();
    EXPECT_EQ(input.result(), QDialog::Rejected);
    EXPECT_EQ(Count(u"ClinicTemp"_s), 0);
}

// Each grid shows its own columns in its own order, with the captions that
// tell the priced treatments from the prepaid ones.
TEST_F(VisitForm, GridsShowTheirColumns)
{
    Open(kim);
    auto shown = [](RecordGrid* grid) {
        QStringList captions;
        QHeaderView* header = grid->horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (!grid->isColumnHidden(logical))
                captions << grid->model()->headerData(logical, Qt::Horizontal).toString();
        }
        return captions;
    };
    EXPECT_EQ(shown(visit->CatalogueGrid()),
              (QStringList{u"크리닉명[후불/정액 크리닉]"_s, u"금액/회"_s, u"인센티브"_s}));
    EXPECT_EQ(shown(visit->PackageGrid()),
              (QStringList{u"등록일"_s, u"크리닉명[선불 크리닉]"_s, u"잔여횟수"_s, u"등록횟수"_s, u"담당자"_s}));
    EXPECT_EQ(shown(visit->ProductGrid()), (QStringList{u"코드"_s, u"바코드"_s, u"상품명"_s, u"판매가"_s, u"입고가"_s,
                                                        u"재고"_s, u"적정재고"_s, u"출력"_s}));
    EXPECT_EQ(shown(visit->TreatmentLineGrid()),
              (QStringList{u"구분"_s, u"크리닉명"_s, u"금액"_s, u"담당자"_s, u"인센티브"_s, u"비고"_s}));
    EXPECT_EQ(shown(visit->ProductLineGrid()), (QStringList{u"구분"_s, u"상품명"_s, u"금액"_s}));

    // The chosen columns stay after the rows are read again.
    AddTreatment(u"후불"_s);
    EXPECT_EQ(shown(visit->TreatmentLineGrid()).size(), 6);
    EXPECT_EQ(visit->CatalogueGrid()->CurrentValue(u"Name"_s).toString(), u"두피 케어"_s);
    EXPECT_EQ(visit->TotalBox(u"dspClinic"_s)->text(), u"50,000"_s);
}
