// The label dialog and the ledger report choice, on a real database with
// the previews recorded.

#include "support/core/TempHome.h"

#include "core/common/Clock.h"
#include "ui/common/DateEdit.h"
#include "ui/common/ScriptedPrompter.h"
#include "ui/inventory/TFrmBarPrint.h"
#include "ui/inventory/TFrmSelectPrnSangIpgo.h"
#include "ui/reports/RecordingReportPreview.h"

#include "support/ui/ModalDriver.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Runs the forms on a real database in a temporary home. The members are destroyed in reverse
// order, so db goes before the home folder it was opened in.
class StockPrintForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        // February of a leap year: the month ends on the 29th, which the default period of the
        // report choice must get right.
        Clock::Fix(QDateTime(QDate(2024, 2, 10), QTime(11, 0)));
        db = home.Open();
    }
    void TearDown() override { Clock::Fix(std::nullopt); }

    Dm& dm() { return *db.dm; }
    void AddLine(const QString& barcode, const QString& name, int su)
    {
        // The unit cost is 500, so SumPay is su * 500: a quantity of 3 gives 1,500. SalePay is the
        // same 12000 on each line, which lets a test find the labels by one price text.
        dm().Run(
            u"INSERT INTO SangpumInTmp (Code, BarCode, Name, Su, Danga, SumPay, SalePay, prnstatus) "
            "VALUES (1, ?, ?, ?, 500, ?, 12000, 1)"_s,
            {barcode, name, su, su * 500});
    }
    int QueuedLabels() { return dm().Scalar(u"SELECT count(*) FROM Barcode"_s).toInt(); }

    TempHome home;
    OpenedDatabase db;
    ScriptedPrompter prompter;
    RecordingReportPreview preview;
};

// Nothing is added to SangpumInTmp here, so the message must be the only thing the user gets.
TEST_F(StockPrintForms, LabelPrintRefusesAnEmptyWorkingListAndOpensNothing)
{
    // Should a dialog open after all, it is closed so the test fails
    // instead of waiting.
    bool opened = false;
    QTimer guard;
    guard.setSingleShot(true);
    // The timer can fire only while an event loop runs, as it does inside a modal dialog. If Open
    // returns at once, guard is destroyed unfired and opened stays false.
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            d->reject();
        }
    });
    guard.start(1000);
    TFrmBarPrint::Open(dm(), nullptr);
    EXPECT_FALSE(opened);
    EXPECT_EQ(prompter.Texts(), QStringList{u"인쇄할 상품이 없습니다."_s});
    EXPECT_TRUE(preview.Shown().empty());
}

TEST_F(StockPrintForms, LabelPrintQueuesTheBlanksAndLabelsAndShowsTheSheet)
{
    AddLine(u"8800000000015"_s, u"샴푸"_s, 3);
    AddLine(u"12345"_s, u"린스"_s, 2);  // typed, not EAN-13
    // Registered before Open, because Open does not return until the dialog has closed.
    WhenModal([](QDialog* d) {
        auto* form = qobject_cast<TFrmBarPrint*>(d);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), u"바코드 출력"_s);
        EXPECT_EQ(form->BlanksEdit()->minimum(), 0);
        EXPECT_EQ(form->BlanksEdit()->maximum(), 64);
        EXPECT_EQ(form->BlanksEdit()->value(), 0);
        // Blank labels come on top of the quantities, for a sheet already partly used: the queue
        // gets these 4 as well as 3 + 2.
        form->BlanksEdit()->setValue(4);
        QTest::mouseClick(ButtonOf(form, u"출력"_s), Qt::LeftButton);
        // The click has done the whole run and closed the form, but the object still exists inside
        // Open, so its bars can be read.
        EXPECT_FALSE(form->isVisible());
        // Two lines were worked through. The labels bar also ends at 2, which matches the quantity
        // of the last line and not the total of 5.
        EXPECT_EQ(form->LinesBar()->value(), 2);
        EXPECT_EQ(form->LabelsBar()->value(), 2);
    });
    TFrmBarPrint::Open(dm(), nullptr);
    // 4 blanks + 3 labels + 2 labels = 9 rows.
    EXPECT_EQ(QueuedLabels(), 9);
    // Before the sheet, the one product that prints without bars is named.
    EXPECT_EQ(prompter.Texts(), QStringList{u"바코드가 올바르지 않아 막대 없이 인쇄됩니다:\n린스 (12345)"_s});
    ASSERT_EQ(preview.Shown().size(), 1u);
    EXPECT_EQ(preview.Last().rows, 9);
    // Blanks carry no price, so 3 + 2 = 5 of the 9 rows show it. The line without a valid barcode
    // still gets its labels.
    EXPECT_EQ(preview.Last().PageTexts(0).count(u"가격 : 12,000"_s), 5);
}

TEST_F(StockPrintForms, ReportChoiceOpensOnThisMonthAndShowsTheChosenReport)
{
    dm().Run(u"INSERT INTO Company (Code, Sangho, JanPay) VALUES (1, '가나상사', 0)"_s);
    // One purchase on the day before the month and one on each edge of it. GMonth is the first
    // seven characters of the date, so 2024-01-31 gives 2024-01.
    for (const QString& date : {u"2024-01-31"_s, u"2024-02-01"_s, u"2024-02-29"_s})
        dm().Run(
            u"INSERT INTO SangpumIn (GDate, GMonth, Companycode, CompanyName, SangpumName, Su, Danga, SumPay) "
            "VALUES (?, ?, 1, '가나상사', '샴푸', 1, 100, 100)"_s,
            {date, date.left(7)});

    // The period report counts the two February rows, both edges included. The supplier report
    // counts all three, so it is not limited by the dates in the form.
    struct Case {
        bool bySupplier;
        QString title;
        qint64 rows;
    } cases[] = {{false, u"기간 거래내역 출력"_s, 2}, {true, u"거래처별 거래 내역 출력"_s, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        // Each case needs its own form, since a successful print closes it.
        TFrmSelectPrnSangIpgo form(dm());
        form.show();
        EXPECT_EQ(form.windowTitle(), u"출력 선택"_s);
        EXPECT_EQ(form.StartEdit()->DateText(), u"2024-02-01"_s);
        EXPECT_EQ(form.EndEdit()->DateText(), u"2024-02-29"_s);
        (c.bySupplier ? form.SupplierChoice() : form.PeriodChoice())->setChecked(true);
        QTest::mouseClick(ButtonOf(&form, u"출력"_s), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(preview.Last().title, c.title);
        EXPECT_EQ(preview.Last().rows, c.rows);
    }
}

// The start, 02-20, lies after the end, 02-01. The form must stay open so that the dates can be
// corrected, and no preview may appear.
TEST_F(StockPrintForms, AReversedPeriodIsRefusedAndTheDialogStays)
{
    TFrmSelectPrnSangIpgo form(dm());
    form.show();
    form.StartEdit()->SetDateText(u"2024-02-20"_s);
    form.EndEdit()->SetDateText(u"2024-02-01"_s);
    QTest::mouseClick(ButtonOf(&form, u"출력"_s), Qt::LeftButton);
    EXPECT_EQ(prompter.Texts(), QStringList{u"시작일이 종료일보다 늦습니다."_s});
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(preview.Shown().empty());
}

}  // namespace
