/*
 * Checks how a payment on a debt and a deposit to stored value are posted, refused, rolled back
 * and deleted. Either posting writes one Sales row and updates the customer, and the tests read
 * both back along with the returned VisitResult. A payment lowers the debt and leaves turnover
 * alone, while a deposit raises turnover and leaves the debt alone. They also differ in the day
 * that decides whether a visit is counted, which is why the clock is fixed for each test.
 */
#include "support/core/TempHome.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/customers/CustomerDeletes.h"
#include "core/customers/CustomerStore.h"
#include "core/db/RowStore.h"
#include "core/visits/PaymentPosting.h"
#include "core/visits/SalesRow.h"

#include <gtest/gtest.h>
#include <QSqlRecord>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Today is 2026-12-15; the customer owes 50,000, has 10,000 of stored value
// and 500,000 of turnover from 5 visits.
class Payments : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::Fix(QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
        db = home.Open();
        customer = CustomerStore::Insert(dm(), Start(u"2026-12-10"_s));
    }
    // Releases the clock, which is set through a static call and would otherwise stay fixed for
    // the tests that follow.
    void TearDown() override { Clock::Fix(std::nullopt); }

    Dm& dm() { return *db.dm; }
    // The last visit is a parameter because it decides whether a posting counts as a new visit.
    static Customer Start(const QString& lastDate)
    {
        return {.gono = u"00012"_s,
                .name = u"김하나"_s,
                .incount = 5,
                .outpay = Won(500000),
                .miPay = Won(50000),
                .bonusJanPay = Points(10000),
                .lastDate = lastDate};
    }
    Customer Stored() { return *CustomerStore::Load(dm(), customer); }
    // Back to the starting customer, last seen on lastDate, with no sales.
    void Restart(const QString& lastDate)
    {
        // Removes the earlier rows, since OnlySalesRow expects to find exactly one.
        dm().Run(u"DELETE FROM \"Sales\""_s);
        CustomerStore::UpdateAllBut(dm(), customer, Start(lastDate), {});
    }
    int SalesCount() { return dm().Scalar(u"SELECT count(*) FROM \"Sales\""_s).toInt(); }
    QSqlRecord OnlySalesRow()
    {
        QSqlQuery q = dm().Run(u"SELECT * FROM \"Sales\""_s);
        EXPECT_TRUE(q.next());
        // The record is taken before the second next(), which moves the query off the row. The
        // checks are EXPECT because the ASSERT macros cannot be used in a function that returns a
        // value.
        QSqlRecord r = q.record();
        EXPECT_FALSE(q.next()) << "one row per payment";
        return r;
    }

    TempHome home;
    OpenedDatabase db;
    qint64 customer = 0;
};

// The cases fill this struct by position and the number types convert into each other, so two
// swapped fields can compile without an error. Keep the order here and in the table the same.
struct PostCase {
    const char* what;
    bool deposit;
    QString lastDate;  // the customer's before the posting
    PaymentInput input;
    // the Sales row
    double rowOutPay;
    // Negative for a payment: the row carries the change to the debt, so 30,000 paid is stored as
    // -30,000.
    double rowMiPay;
    // the customer after
    qint64 outpay;
    // Goes below zero when more is paid than owed: 50,000 - 80,000 = -30,000.
    qint64 miPay;
    // The bonus is added as typed and the amount plays no part: 10,000 + 110,000 = 120,000 for a
    // deposit of 100,000.
    double bonusJanPay;
    double incount;
    QString lastDateAfter;
};

}  // namespace

TEST_F(Payments, RowsTotalsAndResultOfPaymentsAndDeposits)
{
    // A payment compares today with the last visit, a deposit compares its typed date. So a
    // payment typed for 2026-12-20 by a customer last seen on 2026-12-15 leaves the count at 5,
    // while a deposit typed for that day raises the count to 6 and moves the last visit to
    // 2026-12-20.
    const PostCase cases[] = {
        {"payment of part of the debt, first visit today",
         false,
         u"2026-12-10"_s,
         {u"2026-12-15"_s, u"미수 일부"_s, Won(30000), u"현금"_s, Points(0), {}, {}},
         0,
         -30000,
         500000,
         20000,
         10000,
         6,
         u"2026-12-15"_s},
        {"paying above the debt leaves the customer in credit",
         false,
         u"2026-12-10"_s,
         {u"2026-12-15"_s, {}, Won(80000), u"카드"_s, Points(500), {}, {}},
         0,
         -80000,
         500000,
         -30000,
         10500,
         6,
         u"2026-12-15"_s},
        {"a payment typed for a past day still counts today's visit",
         false,
         u"2026-12-10"_s,
         {u"2026-12-01"_s, {}, Won(10000), u"현금"_s, Points(0), {}, {}},
         0,
         -10000,
         500000,
         40000,
         10000,
         6,
         u"2026-12-15"_s},
        {"a payment typed for a later day on a day already visited counts nothing",
         false,
         u"2026-12-15"_s,
         {u"2026-12-20"_s, {}, Won(10000), u"현금"_s, Points(0), {}, {}},
         0,
         -10000,
         500000,
         40000,
         10000,
         5,
         u"2026-12-15"_s},
        {"a deposit credits the typed bonus, not the amount",
         true,
         u"2026-12-10"_s,
         {u"2026-12-15"_s, u"정액 10만"_s, Won(100000), u"현금"_s, Points(110000), u"박실장"_s, Points(2500)},
         100000,
         0,
         600000,
         50000,
         120000,
         6,
         u"2026-12-15"_s},
        {"a deposit with no bonus adds nothing to the stored value",
         true,
         u"2026-12-10"_s,
         {u"2026-12-15"_s, {}, Won(100000), u"카드"_s, Points(0), {}, {}},
         100000,
         0,
         600000,
         50000,
         10000,
         6,
         u"2026-12-15"_s},
        {"a deposit dated before the last visit counts nothing",
         true,
         u"2026-12-10"_s,
         {u"2026-12-05"_s, {}, Won(50000), u"현금"_s, Points(50000), {}, {}},
         50000,
         0,
         550000,
         50000,
         60000,
         5,
         u"2026-12-10"_s},
        {"a deposit counts its typed day, not today",
         true,
         u"2026-12-10"_s,
         {u"2026-12-20"_s, {}, Won(50000), u"현금"_s, Points(0), {}, {}},
         50000,
         0,
         550000,
         50000,
         10000,
         6,
         u"2026-12-20"_s},
    };
    for (const PostCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the customer back as well, so the expected totals always start from 500,000
        // turnover, 50,000 owed and 10,000 stored.
        Restart(c.lastDate);
        const VisitResult result = c.deposit ? PaymentPosting::PostDeposit(dm(), customer, c.input)
                                             : PaymentPosting::PostPayment(dm(), customer, c.input);

        const QSqlRecord row = OnlySalesRow();
        EXPECT_EQ(row.value(u"Gono"_s).toString(), u"00012"_s);
        EXPECT_EQ(row.value(u"Gjong"_s).toString(), c.deposit ? u"정액"_s : u"입금"_s);
        // The row keeps the typed date even where the visit was counted for today.
        EXPECT_EQ(row.value(u"GDate"_s).toString(), c.input.date);
        EXPECT_EQ(row.value(u"GMonth"_s).toString(), c.input.date.left(7));
        // A NULL column reads back as an empty string, so a case without a description passes
        // whether NULL or an empty text was stored.
        EXPECT_EQ(row.value(u"SangpumName"_s).toString(), c.input.description);
        EXPECT_EQ(row.value(u"InPay"_s).toDouble(), double(c.input.amount.Value()));
        EXPECT_EQ(row.value(u"OutPay"_s).toDouble(), c.rowOutPay);
        EXPECT_EQ(row.value(u"MiPay"_s).toDouble(), c.rowMiPay);
        EXPECT_EQ(row.value(u"Paygubun"_s).toString(), c.input.kind);
        EXPECT_EQ(row.value(u"BonusPoint"_s).toDouble(), c.input.bonus.Value());
        EXPECT_EQ(row.value(u"Damdang"_s).toString(), c.input.staff);
        EXPECT_EQ(row.value(u"Damdangpay"_s).toDouble(), c.input.incentive.Value());
        // Must be NULL and not 0: a 0 could match a product with that code when the row is
        // deleted.
        EXPECT_TRUE(row.value(u"Code"_s).isNull()) << "no product code";

        const Customer after = Stored();
        EXPECT_EQ(after.outpay, Won(c.outpay));
        EXPECT_EQ(after.miPay, Won(c.miPay));
        EXPECT_EQ(after.bonusJanPay.Value(), c.bonusJanPay);
        EXPECT_EQ(after.incount, c.incount);
        EXPECT_EQ(after.lastDate, c.lastDateAfter);

        EXPECT_TRUE(result.visitPosted);
        // The result reports the typed day too, so a payment typed for 2026-12-01 gives 1201
        // although the customer's last visit becomes 2026-12-15.
        EXPECT_EQ(result.visitDay, c.input.date.mid(5, 2) + c.input.date.mid(8, 2));
        EXPECT_EQ(result.visitAmount, c.input.amount);
        EXPECT_EQ(result.visitBonus, c.input.bonus);
        EXPECT_EQ(result.gono, u"00012"_s);
    }
}

TEST_F(Payments, BadKindOrDateWritesNothing)
{
    struct Bad {
        QString kind;
        QString date;
        QString message;
    };
    // The dates cover two kinds of error: 2026-02-30 has the right form but is no day of the
    // calendar, and the last one has separators but no digits.
    const Bad cases[] = {
        {QString(), u"2026-12-15"_s, u"입금구분을 선택하세요"_s},
        {u"수표"_s, u"2026-12-15"_s, u"입금구분을 선택하세요"_s},
        {u"신용카드"_s, u"2026-12-15"_s, u"입금구분을 선택하세요"_s},  // a package's kind, not a payment's
        {u"현금"_s, u"2026-02-30"_s, u"입 금 일: 날짜가 아닙니다 (2026-02-30)"_s},
        {u"현금"_s, u"    -  -  "_s, u"입 금 일: 날짜가 아닙니다 (    -  -  )"_s},
    };
    const Customer before = Stored();
    for (const Bad& c : cases) {
        // Both postings must refuse the same input with the same message.
        for (bool deposit : {false, true}) {
            SCOPED_TRACE((c.kind + u" "_s + c.date + (deposit ? u" deposit"_s : u" payment"_s)).toStdString());
            // Amount and bonus are not zero, so a posting that slipped through would change the
            // totals compared at the end.
            const PaymentInput input{c.date, {}, Won(30000), c.kind, Points(1000), {}, {}};
            try {
                deposit ? PaymentPosting::PostDeposit(dm(), customer, input)
                        : PaymentPosting::PostPayment(dm(), customer, input);
                ADD_FAILURE() << "accepted";
            } catch (const AppError& e) {
                EXPECT_EQ(e.message(), c.message);
            }
        }
    }
    EXPECT_EQ(SalesCount(), 0);
    const Customer after = Stored();
    EXPECT_EQ(after.miPay, before.miPay);
    EXPECT_EQ(after.outpay, before.outpay);
    EXPECT_EQ(after.incount, before.incount);
}

TEST_F(Payments, AFailedCustomerUpdateTakesTheRowBackToo)
{
    // The trigger stops the customer update but not the insert into Sales, so the row disappears
    // only if both belong to one transaction that is rolled back.
    dm().Run(u"CREATE TRIGGER refuse BEFORE UPDATE ON \"Gomast\" BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    const PaymentInput input{u"2026-12-15"_s, {}, Won(30000), u"현금"_s, Points(0), {}, {}};
    EXPECT_THROW(PaymentPosting::PostPayment(dm(), customer, input), AppError);
    EXPECT_THROW(PaymentPosting::PostDeposit(dm(), customer, input), AppError);
    EXPECT_EQ(SalesCount(), 0);
    EXPECT_EQ(Stored().miPay, Won(50000));
    // The trigger is still in place but fires only for a row that an update matches, so this error
    // comes from the missing customer.
    EXPECT_THROW(PaymentPosting::PostPayment(dm(), customer + 100, input), AppError) << "no such customer";
}

TEST_F(Payments, DeletingAPaymentOrDepositRestocksNothing)
{
    // Old data may hold a product coded 0; a payment row must not point at it.
    dm().Run(u"INSERT INTO \"Sangpum\" (Code, Name, Jaego) VALUES (0, '샘플', 5)"_s);
    // After both postings the customer owes 20,000, has 10,700 stored and 520,000 of turnover. The
    // deletes have to bring back all three.
    PaymentPosting::PostPayment(dm(), customer, {u"2026-12-15"_s, {}, Won(30000), u"현금"_s, Points(700), {}, {}});
    PaymentPosting::PostDeposit(dm(), customer, {u"2026-12-15"_s, {}, Won(20000), u"카드"_s, Points(0), {}, {}});
    QSqlQuery q = dm().Run(u"SELECT No FROM \"Sales\" ORDER BY No"_s);
    // The numbers are collected first, so that no row is deleted while the query is still being
    // read.
    QList<qint64> rows;
    while (q.next())
        rows << q.value(0).toLongLong();
    ASSERT_EQ(rows.size(), 2);
    for (qint64 no : rows)
        CustomerDeletes::DeleteSale(dm(), customer, no);
    // Still the 5 it was inserted with: neither delete may treat its row as a returned product.
    EXPECT_EQ(dm().Scalar(u"SELECT Jaego FROM \"Sangpum\" WHERE Code = 0"_s).toDouble(), 5);
    const Customer after = Stored();
    EXPECT_EQ(after.miPay, Won(50000)) << "the delete undoes the payment";
    EXPECT_EQ(after.outpay, Won(500000)) << "and the deposit";
    EXPECT_EQ(after.bonusJanPay.Value(), 10000);
}
