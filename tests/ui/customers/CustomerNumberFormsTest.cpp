/*
 * Changes a customer's number in the register form and checks what reaches the database. Two
 * customers are stored, and the visits of the first are tied to it by the number itself, so a
 * change of number has to carry them along or be refused as a whole. Each test opens the form,
 * types a number and saves with F9, then compares the form's result, the scripted prompter's
 * messages and the stored rows.
 */
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"

#include "core/common/Clock.h"
#include "core/common/HomeFolders.h"
#include "core/customers/CustomerStore.h"
#include "ui/common/ScriptedPrompter.h"
#include "ui/customers/TFrmGoInput.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// The register form's "고객번호" is the first field it walks through; a
// number typed there must never give two customers one number.
class NumberForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed time makes the form see the same day on every run.
        Clock::Fix(QDateTime(QDate(2026, 12, 15), QTime(11, 0)));
        db = home.Open();
        first = CustomerStore::Insert(dm(), {.gono = u"00012"_s, .name = u"김하나"_s});
        CustomerStore::Insert(dm(), {.gono = u"00099"_s, .name = u"이두리"_s});
        // Both visits belong to 00012 and none to 00099, so the two counts tell whether visits
        // stayed, moved or were mixed with another customer's.
        dm().Run(
            u"INSERT INTO \"Clinic\" (Gono, GDate, ClinicName) VALUES ('00012', '2026-12-01', '커트'), "
            "('00012', '2026-12-10', '염색')"_s);
    }
    // The fixed time is set through a static call and outlives the fixture; left in place it would
    // reach the tests that run afterwards.
    void TearDown() override { Clock::Fix(std::nullopt); }

    Dm& dm() { return *db.dm; }
    int Visits(const QString& gono)
    {
        return dm().Scalar(u"SELECT count(*) FROM \"Clinic\" WHERE Gono = ?"_s, {gono}).toInt();
    }
    // Types a number over the one shown and saves with F9.
    static void TypeNumberAndSave(TFrmGoInput& form, const QString& number)
    {
        form.show();
        QApplication::setActiveWindow(&form);
        // Keyboard focus needs an active window. A failed assertion here leaves just this helper,
        // and the calling test goes on to its own checks.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QWidget* gono = form.Control(u"Gono"_s);
        gono->setFocus();
        // Selecting the old number first lets the typed one replace it instead of being added to
        // it.
        QTest::keyClick(gono, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(gono, number);
        QTest::keyClick(gono, Qt::Key_F9);
    }

    TempHome home;
    OpenedDatabase db;
    // The key Insert returned. It stays the same when the number changes, so the tests load the
    // customer by it.
    qint64 first = 0;
};

}  // namespace

TEST_F(NumberForms, AnotherCustomersNumberIsRefusedAndNothingSaved)
{
    ScriptedPrompter prompter;
    TFrmGoInput form(dm(), first, {}, HomeFolders::ImagesDir());
    TypeNumberAndSave(form, u"00099"_s);
    EXPECT_EQ(prompter.LastText(), u"이미 있는 번호입니다.\n\n다른 번호를 입력하세요"_s);
    // Zero means that the form has saved no customer. It also stays open with the focus back in
    // the number field, ready for another entry.
    EXPECT_EQ(form.SavedCustomer(), 0);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form.Control(u"Gono"_s));
    EXPECT_EQ(CustomerStore::Load(dm(), first)->gono, u"00012"_s);
    // Had the visits been moved before the number was refused, 00012 would have lost its two and
    // 00099 would own them.
    EXPECT_EQ(Visits(u"00012"_s), 2);
    EXPECT_EQ(Visits(u"00099"_s), 0);
}

TEST_F(NumberForms, AFreeNumberTakesTheVisitsAlong)
{
    ScriptedPrompter prompter;
    TFrmGoInput form(dm(), first, {}, HomeFolders::ImagesDir());
    TypeNumberAndSave(form, u"00077"_s);
    EXPECT_TRUE(prompter.All().empty()) << prompter.LastText().toStdString();
    // The same row is kept under its new number; no second customer is created.
    EXPECT_EQ(form.SavedCustomer(), first);
    EXPECT_EQ(CustomerStore::Load(dm(), first)->gono, u"00077"_s);
    EXPECT_EQ(Visits(u"00077"_s), 2);
    EXPECT_EQ(Visits(u"00012"_s), 0);
}

TEST_F(NumberForms, ANewCustomerWithANumberInUseIsNotStored)
{
    ScriptedPrompter prompter;
    // Key 0 opens the form for a customer not stored yet, here prepared with a number that is
    // already taken.
    TFrmGoInput form(dm(), 0, CustomerStore::NewCustomerWithGono(dm(), u"00099"_s), HomeFolders::ImagesDir());
    TypeNumberAndSave(form, u"00099"_s);
    EXPECT_EQ(prompter.LastText(), u"이미 있는 번호입니다.\n\n다른 번호를 입력하세요"_s);
    EXPECT_EQ(form.SavedCustomer(), 0);
    EXPECT_EQ(CustomerStore::Count(dm()), 2);

    // The automatic number is free by construction.
    TFrmGoInput next(dm(), 0, CustomerStore::NewCustomer(dm(), u"박세리"_s), HomeFolders::ImagesDir());
    next.show();
    QTest::keyClick(next.Control(u"Name"_s), Qt::Key_F9);
    ASSERT_NE(next.SavedCustomer(), 0);
    // The new number is one above the highest in use, 00099, and does not fill the gap after
    // 00012.
    EXPECT_EQ(CustomerStore::Load(dm(), next.SavedCustomer())->gono, u"00100"_s);
}
