/*
 * Checks the sale of packages from the chosen treatment to the stored rows and the customer's
 * totals. TakeTreatment fills a package in memory, RegisterPackage stores it and raises turnover
 * and debt, and EditPackage moves the debt by the difference. Each test gets a fresh fixture with
 * one customer who already owes money and a second who owns nothing yet. Both the package row and
 * the customer row are read back after a call, since the two must change together or not at all.
 */
#include "support/core/TempHome.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/customers/CustomerDeletes.h"
#include "core/customers/CustomerStore.h"
#include "core/db/RowStore.h"
#include "core/visits/ClinicStyleCatalog.h"
#include "core/visits/PackageSales.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Today is 2026-12-15 10:30. The customer owes 50,000 from 500,000 of
// turnover and was last in on 2026-12-10.
class PackageSalesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is fixed before anything is stored, because registration stamps the package
        // with the current time.
        Clock::Fix(QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
        db = home.Open();
        customer = CustomerStore::Insert(dm(), Start());
        other = CustomerStore::Insert(dm(), {.gono = u"00013"_s, .name = u"이두리"_s});
    }
    // The clock is set through a static call and not through the fixture, so it has to be released
    // here or the next test would inherit this time.
    void TearDown() override { Clock::Fix(std::nullopt); }

    static Customer Start()
    {
        return {.gono = u"00012"_s,
                .name = u"김하나"_s,
                .incount = 5,
                .outpay = Won(500000),
                .miPay = Won(50000),
                .lastDate = u"2026-12-10"_s};
    }
    Dm& dm() { return *db.dm; }
    // Number 0 stands for the main customer. The result of Load is dereferenced unchecked, so the
    // row must exist.
    Customer Stored(qint64 no = 0) { return *CustomerStore::Load(dm(), no ? no : customer); }
    Package StoredPackage(qint64 no) { return *RowStore<Package>::Load(dm(), no); }
    int Packages() { return dm().Scalar(u"SELECT count(*) FROM \"Registry\""_s).toInt(); }
    // A 10-use course of 300,000 with 200,000 paid.
    static Package Course(const QString& date = u"2026-12-15"_s)
    {
        // The owner, time, weekday, month and MiPay stay unset because RegisterPackage works them
        // out; here MiPay becomes 300,000 - 200,000 = 100,000.
        Package p;
        p.gDate = date;
        p.code = 7;
        p.clinicName = u"클리닉 10회"_s;
        p.outPay = Won(300000);
        p.inPay = Won(200000);
        p.outCnt = 10;
        p.janCnt = 10;
        p.payGubun = u"현금"_s;
        p.damdang = u"박실장"_s;
        p.damdangPay = Points(7500);
        return p;
    }
    // Registers for the main customer and returns the new row's number, which later edits and
    // deletes need. An AppError passes through to the caller.
    qint64 Register(const Package& p)
    {
        qint64 no = 0;
        PackageSales::RegisterPackage(dm(), customer, p, &no);
        return no;
    }

    TempHome home;
    OpenedDatabase db;
    qint64 customer = 0;
    qint64 other = 0;
};

}  // namespace

TEST_F(PackageSalesTest, ATreatmentGivesTheFullCourseAndAnUnroundedIncentive)
{
    Package start;
    start.gDate = u"2026-12-15"_s;
    start.damdang = u"박실장"_s;
    start.payGubun = u"신용카드"_s;
    // The payment of 1 and the card kind are there to be overwritten: choosing a treatment resets
    // both.
    start.inPay = Won(1);
    const Package p = PackageSales::TakeTreatment(
        start, ClinicStyle{.code = 7, .name = u"두피 클리닉"_s, .pay = Won(12345), .su = 6, .damdang = 3});
    EXPECT_EQ(p.code, 7);
    EXPECT_EQ(p.clinicName, u"두피 클리닉"_s);
    EXPECT_EQ(p.outPay, Won(12345));
    EXPECT_EQ(p.inPay, Won(12345)) << "paid in full unless changed";
    EXPECT_EQ(p.outCnt, 6);
    EXPECT_EQ(p.janCnt, 6);
    // The incentive is 3 percent of the price, 12,345 * 3 / 100 = 370.35, and keeps its fraction.
    EXPECT_DOUBLE_EQ(p.damdangPay.Value(), 370.35);
    EXPECT_EQ(p.payGubun, u"현금"_s);
    EXPECT_EQ(p.gDate, u"2026-12-15"_s) << "the registration day stays";
    EXPECT_EQ(p.damdang, u"박실장"_s) << "the staff member stays";
}

TEST_F(PackageSalesTest, RegistrationAddsThePriceAndWhatIsOwed)
{
    struct Case {
        const char* what;
        Package package;
        QString weekday;
        qint64 packageMiPay;
        qint64 outpay;
        qint64 miPay;
        double incount;
        QString lastDate;
    };
    // Paying 350,000 for a price of 300,000 gives a MiPay of -50,000. It is not cut off at zero,
    // so it also lowers the customer's older debt: 50,000 - 50,000 = 0.
    Package overpaid = Course();
    overpaid.inPay = Won(350000);
    Package noUses = Course(u"2026-12-20"_s);
    noUses.janCnt = 0;
    noUses.payGubun = u"신용카드"_s;
    // Turnover rises by the full price in each case, 500,000 + 300,000, however much was paid. A
    // visit is counted when the package's date is later than the last visit, so 2026-12-01 leaves
    // both the count of 5 and the date 2026-12-10 alone.
    const Case cases[] = {
        {"part-paid on a new day", Course(), u"화"_s, 100000, 800000, 150000, 6, u"2026-12-15"_s},
        {"dated before the last visit", Course(u"2026-12-01"_s), u"화"_s, 100000, 800000, 150000, 5, u"2026-12-10"_s},
        {"paid above the price", overpaid, u"화"_s, -50000, 800000, 0, 6, u"2026-12-15"_s},
        {"no uses left, by card, on a later day", noUses, u"일"_s, 100000, 800000, 150000, 6, u"2026-12-20"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from no packages and the starting customer; otherwise turnover
        // and debt would add up from case to case.
        dm().Run(u"DELETE FROM \"Registry\""_s);
        CustomerStore::UpdateAllBut(dm(), customer, Start(), {});

        Package sent = c.package;
        sent.gono = u"99999"_s;  // the customer decides whose it is
        qint64 no = 0;
        const VisitResult result = PackageSales::RegisterPackage(dm(), customer, sent, &no);

        ASSERT_EQ(Packages(), 1);
        const Package p = StoredPackage(no);
        EXPECT_EQ(p.gono, u"00012"_s);
        EXPECT_EQ(p.gDate, c.package.gDate);
        EXPECT_EQ(p.gMonth, c.package.gDate.left(7));
        // The time comes from the clock even when the date is another day, while month and weekday
        // follow the package's date.
        EXPECT_EQ(p.gTime, u"10:30"_s);
        EXPECT_EQ(p.gWeek, c.weekday);
        EXPECT_EQ(p.miPay, Won(c.packageMiPay));
        EXPECT_EQ(p.outCnt, c.package.outCnt);
        EXPECT_EQ(p.janCnt, c.package.janCnt);
        EXPECT_EQ(p.payGubun, c.package.payGubun);
        EXPECT_EQ(p.damdangPay, c.package.damdangPay);

        const Customer after = Stored();
        EXPECT_EQ(after.outpay, Won(c.outpay));
        EXPECT_EQ(after.miPay, Won(c.miPay));
        EXPECT_EQ(after.incount, c.incount);
        EXPECT_EQ(after.lastDate, c.lastDate);

        EXPECT_TRUE(result.visitPosted);
        // The day in the result is month and day without a separator, so 2026-12-15 gives 1215.
        EXPECT_EQ(result.visitDay, c.package.gDate.mid(5, 2) + c.package.gDate.mid(8, 2));
        // The price is reported neither as a visit amount nor as a bonus, although it does raise
        // the customer's turnover.
        EXPECT_EQ(result.visitAmount, Won(0));
        EXPECT_EQ(result.visitBonus, Points(0));
        EXPECT_EQ(result.gono, u"00012"_s);
    }
}

TEST_F(PackageSalesTest, EditingMovesTheCustomersDebtByTheChangeSoADeleteUndoesAll)
{
    const qint64 no = Register(Course());
    ASSERT_EQ(Stored().miPay, Won(150000));
    const Customer registered = Stored();

    struct Step {
        qint64 inPay;
        qint64 packageMiPay;
        qint64 customerMiPay;
    };
    // The steps build on each other. Paying 250,000 takes the package from 100,000 owed to 50,000
    // and the customer from 150,000 to 100,000; paying 350,000 takes off another 100,000, leaving
    // 0; going back to 200,000 adds 150,000.
    const Step steps[] = {{250000, 50000, 100000}, {350000, -50000, 0}, {200000, 100000, 150000}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.inPay);
        Package edited = StoredPackage(no);
        edited.inPay = Won(s.inPay);
        edited.janCnt = 4;
        edited.outCnt = 12;
        edited.gDate = u"2026-12-14"_s;
        edited.payGubun = u"신용카드"_s;
        edited.damdang = u"최원장"_s;
        // Read-only on the form: a caller that changes them changes nothing.
        edited.code = 99;
        edited.clinicName = u"다른 것"_s;
        edited.outPay = Won(1);
        const VisitResult result = PackageSales::EditPackage(dm(), customer, no, edited);

        const Package p = StoredPackage(no);
        EXPECT_EQ(p.miPay, Won(s.packageMiPay));
        EXPECT_EQ(p.inPay, Won(s.inPay));
        EXPECT_EQ(p.janCnt, 4);
        EXPECT_EQ(p.outCnt, 12);
        EXPECT_EQ(p.gDate, u"2026-12-14"_s);
        // The weekday is worked out again from the edited date; 2026-12-14 is a Monday.
        EXPECT_EQ(p.gWeek, u"월"_s);
        EXPECT_EQ(p.payGubun, u"신용카드"_s);
        EXPECT_EQ(p.damdang, u"최원장"_s);
        EXPECT_EQ(p.code, 7);
        EXPECT_EQ(p.clinicName, u"클리닉 10회"_s);
        EXPECT_EQ(p.outPay, Won(300000));

        const Customer after = Stored();
        EXPECT_EQ(after.miPay, Won(s.customerMiPay));
        EXPECT_EQ(after.outpay, registered.outpay) << "the price cannot change";
        EXPECT_EQ(after.incount, registered.incount) << "an edit is no visit";
        EXPECT_EQ(after.lastDate, registered.lastDate);
        EXPECT_TRUE(result.visitPosted);
        EXPECT_EQ(result.visitDay, u"1214"_s);
    }

    // This edit leaves 20,000 owed on the package and 70,000 on the customer. The delete must take
    // off the current 20,000 to reach 50,000; the 100,000 owed at registration would give -30,000.
    Package edited = StoredPackage(no);
    edited.inPay = Won(280000);
    PackageSales::EditPackage(dm(), customer, no, edited);
    CustomerDeletes::DeletePackage(dm(), customer, no);
    EXPECT_EQ(Stored().miPay, Won(50000)) << "back to the debt before the package";
    EXPECT_EQ(Stored().outpay, Won(500000));
}

TEST_F(PackageSalesTest, BadInputOrSomeoneElsesPackageChangesNothing)
{
    const qint64 no = Register(Course());
    // The second customer gets a real package, so the ownership case fails on the owner and not on
    // a missing row.
    const qint64 theirs = [&] {
        qint64 n = 0;
        PackageSales::RegisterPackage(dm(), other, Course(), &n);
        return n;
    }();
    const Customer before = Stored();
    const Package kept = StoredPackage(no);

    struct Bad {
        const char* what;
        std::function<void()> run;
        QString message;
    };
    auto withKind = [](const QString& kind) {
        Package p = Course();
        p.payGubun = kind;
        return p;
    };
    // Sets the payment to zero, so an edit that got through by mistake would show in InPay and in
    // the debt.
    auto changed = [&](Package p) {
        p.inPay = Won(0);
        return p;
    };
    // Packages and payments have separate lists of kinds: 카드 is valid for a payment but refused
    // here, where the card kind is 신용카드.
    const Bad cases[] = {
        {"no kind", [&] { Register(withKind({})); }, u"입금구분을 선택하세요"_s},
        {"a payment's kind", [&] { Register(withKind(u"카드"_s)); }, u"입금구분을 선택하세요"_s},
        {"no date", [&] { Register(Course(u"    -  -  "_s)); }, u"등록일: 날짜가 아닙니다 (    -  -  )"_s},
        {"edit to no kind", [&] { PackageSales::EditPackage(dm(), customer, no, changed(withKind(u"수표"_s))); },
         u"입금구분을 선택하세요"_s},
        {"edit of another customer's package",
         [&] { PackageSales::EditPackage(dm(), customer, theirs, changed(StoredPackage(theirs))); },
         u"선택한 등록 내역은 이 고객(00012)의 것이 아닙니다. 아무것도 바꾸지 않았습니다."_s},
        {"edit of a package that is gone",
         [&] { PackageSales::EditPackage(dm(), customer, theirs + 10, changed(kept)); },
         u"수정할 등록 내역을 찾을 수 없습니다."_s},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.run();
            ADD_FAILURE() << "accepted";
        } catch (const AppError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
    // Checked once after all cases, as nothing is reset in between: a write by any of them would
    // still be there.
    EXPECT_EQ(Packages(), 2);
    EXPECT_EQ(StoredPackage(no).inPay, kept.inPay);
    EXPECT_EQ(StoredPackage(theirs).inPay, Won(200000));
    EXPECT_EQ(Stored().miPay, before.miPay);
    // The second customer started with no debt, so the 100,000 is what their own package left
    // owing.
    EXPECT_EQ(Stored(other).miPay, Won(100000));
}

TEST_F(PackageSalesTest, AFailedCustomerUpdateTakesThePackageBackToo)
{
    // The trigger refuses updates of the customer but lets the package be written. In SQLite,
    // ABORT undoes just the failing statement, so the package row goes away only if both writes
    // share a transaction that is rolled back.
    dm().Run(u"CREATE TRIGGER refuse BEFORE UPDATE ON \"Gomast\" BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    EXPECT_THROW(Register(Course()), AppError);
    EXPECT_EQ(Packages(), 0);
    // The trigger has to go for a moment, because the edit below needs a package that was
    // registered normally.
    dm().Run(u"DROP TRIGGER refuse"_s);

    const qint64 no = Register(Course());
    dm().Run(u"CREATE TRIGGER refuse BEFORE UPDATE ON \"Gomast\" BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    Package edited = StoredPackage(no);
    // Full payment would bring the package's MiPay to 0, so finding 100,000 afterwards proves that
    // the edit was undone.
    edited.inPay = Won(300000);
    EXPECT_THROW(PackageSales::EditPackage(dm(), customer, no, edited), AppError);
    EXPECT_EQ(StoredPackage(no).miPay, Won(100000));
    EXPECT_EQ(Stored().miPay, Won(150000));
}
