/*
 * Checks the number and date fields through the text they show and the value they return. Number
 * fields are tested for how they change between editing and display, which texts they accept, and
 * how a whole form is checked with a warning at the first wrong field. Date fields are tested with
 * blank, real and impossible dates.
 */
#include "ui/common/DateEdit.h"
#include "ui/common/NumberEdit.h"
#include "ui/common/ScriptedPrompter.h"

#include <gtest/gtest.h>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// A small form with the focus really moving between its fields.
struct Form {
    // Declared first because the fields below are created as its children; it also deletes them
    // when the form goes.
    QDialog dialog;
    QLineEdit* name = new QLineEdit(&dialog);
    NumberEdit* pay = new NumberEdit(&dialog);
    NumberEdit* count = new NumberEdit(&dialog);

    Form()
    {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(name);
        layout->addWidget(pay);
        layout->addWidget(count);
        pay->SetCaption(u"금액"_s);
        count->SetCaption(u"횟수"_s);
        count->SetWholeNumbers(true);
        dialog.show();
        // Focus changes reach the fields only in an active window, so the tests would be
        // unreliable without this wait.
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
};

}  // namespace

TEST(NumberEdit, DropsSeparatorsWhileEditedAndFormatsOtherwise)
{
    Form f;
    f.pay->SetValue(1234567);
    EXPECT_EQ(f.pay->text(), u"1,234,567"_s);
    f.pay->setFocus();
    EXPECT_EQ(f.pay->text(), u"1234567"_s);
    f.pay->setText(u"-45000"_s);
    // Leaving the field is what formats it, so focus is moved to the name field before the text is
    // read.
    f.name->setFocus();
    EXPECT_EQ(f.pay->text(), u"-45,000"_s);
    double v = 0;
    ASSERT_TRUE(f.pay->Value(&v));
    EXPECT_EQ(v, -45000);
}

TEST(NumberEdit, RoundingOfTheDisplayNeverChangesTheValue)
{
    Form f;
    f.pay->setFocus();
    f.pay->setText(u"12.5"_s);
    f.name->setFocus();
    // The display rounds 12.5 to 13, but the field keeps 12.5 and shows it again when editing
    // resumes. Reading the value back from the displayed text would lose the half.
    EXPECT_EQ(f.pay->text(), u"13"_s);
    EXPECT_EQ(f.pay->ValueOr(0), 12.5);
    f.pay->setFocus();
    EXPECT_EQ(f.pay->text(), u"12.5"_s);
}

TEST(NumberEdit, ReadsNumbersAndRefusesText)
{
    struct Case {
        QString text;
        bool whole;
        bool ok;
        double value;
    };
    // An empty text counts as a valid 0. With whole numbers set, 12.5 is refused, and so is
    // 3000000000, which lies above the largest 32-bit signed integer, 2147483647.
    const Case cases[] = {
        {u"1,500"_s, false, true, 1500},   {u""_s, false, true, 0},      {u"12.5"_s, false, true, 12.5},
        {u"12.5"_s, true, false, 0},       {u"만원"_s, false, false, 0}, {u"10abc"_s, false, false, 0},
        {u"3000000000"_s, true, false, 0},
    };
    for (const Case& c : cases) {
        NumberEdit e;
        e.SetWholeNumbers(c.whole);
        e.setText(c.text);
        double v = -1;
        EXPECT_EQ(e.Value(&v), c.ok) << c.text.toStdString();
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text.toStdString();
        }
    }
}

TEST(NumberEdit, CheckAllWarnsAboutTheFirstWrongFieldAndFocusesIt)
{
    // CheckAll is not handed the prompter, so it must already exist when the check runs.
    ScriptedPrompter prompter;
    Form f;
    f.pay->setText(u"1,000"_s);
    f.count->setText(u"두번"_s);
    EXPECT_FALSE(NumberEdit::CheckAll(&f.dialog));
    ASSERT_EQ(prompter.Messages(Prompter::Icon::Warning).size(), 1);
    EXPECT_TRUE(prompter.LastText().contains(u"\"횟수\" 항목에는 숫자(정수)만"_s));
    EXPECT_TRUE(f.count->hasFocus());

    f.count->setText(u"2"_s);
    EXPECT_TRUE(NumberEdit::CheckAll(&f.dialog));
    // Still the one message from the first check: a form that passes adds none.
    EXPECT_EQ(prompter.All().size(), 1u);
}

TEST(DateEdit, GivesDateTextOrTheBlankForm)
{
    DateEdit e;
    EXPECT_EQ(e.DateText(), u"    -  -  "_s);
    EXPECT_TRUE(e.IsEmpty());
    EXPECT_FALSE(e.Date().isValid());

    e.SetDate(QDate(2026, 12, 15));
    EXPECT_EQ(e.DateText(), u"2026-12-15"_s);
    EXPECT_EQ(e.Date(), QDate(2026, 12, 15));

    e.SetDateText(u"    -  -  "_s);
    EXPECT_EQ(e.DateText(), DateEdit::EmptyText());
    // The text is kept as given, so a caller must test Date().isValid() and not just whether the
    // field is filled.
    e.SetDateText(u"2026-02-30"_s);  // the right shape, not a real day
    EXPECT_EQ(e.DateText(), u"2026-02-30"_s);
    EXPECT_FALSE(e.Date().isValid());
}
