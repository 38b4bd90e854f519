// Period deletion: one summary line in place of the period, later balances
// as they were.

#include "CashBookFixture.h"
#include "support/core/QStringPrinter.h"

#include "core/cashbook/CashBook.h"
#include "core/common/AppError.h"

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// The fixture's March book with a line before and two after it.
class CashPeriod : public CashBookFixture {
protected:
    void SetUp() override
    {
        // Has to come first: it opens the database that Add writes to. GoogleTest calls only this
        // override, not the base version.
        CashBookFixture::SetUp();
        // Its 10,000 raises every March balance of the fixture. In book order they become 10,000,
        // 110,000, 80,000, 130,000, 110,000, 105,000 and 175,000.
        Add(u"이월"_s, u"2026-02-10"_s, 10000, 0);  // entered late: first in book order
        Add(u"사월"_s, u"2026-04-01"_s, 0, 5000);
        Add(u"사월 매출"_s, u"2026-04-01"_s, 70000, 0);
    }
};

TEST_F(CashPeriod, AMiddlePeriodBecomesOneLineAndLaterBalancesStay)
{
    const std::vector<BookLine> before = Book();
    ASSERT_EQ(before[4], (BookLine{u"월세"_s, u"2026-03-05"_s, 0, 20000, 110000}));
    // Kept to show afterwards that the April row was left in place and not deleted and inserted
    // again.
    const QVariant laterRow = dm().Scalar(u"SELECT rowid FROM Account WHERE InOutText = '사월'"_s);
    std::vector<std::pair<qint64, qint64>> progress;
    const CashLine summary = CashBook::DeleteCashPeriod(
        dm(), u"2026-03-01"_s, u"2026-03-31"_s, [&](qint64 at, qint64 total) { progress.emplace_back(at, total); });

    EXPECT_EQ(summary.gDate, u"2026-03-31"_s);
    EXPECT_EQ(summary.gaejungCode, u"0000"_s);
    EXPECT_EQ(summary.gaejungName, u"자료삭제"_s);
    EXPECT_EQ(summary.inOutText, u"2026-03-01~2026-03-31"_s);
    // The summary orders by its own number within its day, as an ordinary saved line does.
    EXPECT_EQ(summary.no2, double(summary.no));
    // The summary holds the sums of both sides, 150,000 and 50,000, not their difference. 10,000 +
    // 150,000 - 50,000 gives the 110,000 that 월세 had, so the April balances need no change.
    EXPECT_EQ(Book(), (std::vector<BookLine>{{u"이월"_s, u"2026-02-10"_s, 10000, 0, 10000},
                                             {u"2026-03-01~2026-03-31"_s, u"2026-03-31"_s, 150000, 50000, 110000},
                                             before[5],
                                             before[6]}));
    EXPECT_EQ(dm().Scalar(u"SELECT rowid FROM Account WHERE InOutText = '사월'"_s), laterRow);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), (std::pair<qint64, qint64>{0, 4}));
    EXPECT_EQ(progress.back(), (std::pair<qint64, qint64>{4, 4}));
}

TEST_F(CashPeriod, DeletingEveryLineLeavesTheTotalsAndTheFinalBalance)
{
    // Read before the deletion, since the line that holds it is about to go.
    const qint64 finalBalance = Book().back().janpay;
    const CashLine summary = CashBook::DeleteCashPeriod(dm(), u"2026-01-01"_s, u"2026-12-31"_s);
    // 10,000 + 100,000 + 50,000 + 70,000 in and 30,000 + 20,000 + 5,000 out leave 175,000.
    EXPECT_EQ(Book(),
              (std::vector<BookLine>{{u"2026-01-01~2026-12-31"_s, u"2026-12-31"_s, 230000, 55000, finalBalance}}));
    EXPECT_EQ(finalBalance, 175000);
    EXPECT_EQ(summary.janpay, Won(finalBalance));
    // A later recomputation agrees.
    EXPECT_EQ(CashBook::RecomputeBalances(dm()), 0);
}

TEST_F(CashPeriod, AnEmptyPeriodAddsAZeroLine)
{
    const std::vector<BookLine> before = Book();
    CashBook::DeleteCashPeriod(dm(), u"2026-03-10"_s, u"2026-03-20"_s);
    std::vector<BookLine> expected = before;
    // Five lines lie before 2026-03-20, so the new one belongs at index 5. With both amounts 0 it
    // repeats the balance of 월세, 110,000.
    expected.insert(expected.begin() + 5, {u"2026-03-10~2026-03-20"_s, u"2026-03-20"_s, 0, 0, 110000});
    EXPECT_EQ(Book(), expected);
}

TEST_F(CashPeriod, AnIncompleteOrReversedPeriodDeletesNothing)
{
    const std::vector<QVariantList> before = Snapshot();
    // Each side is tried empty, and the rest covers a cut-off day, a reversed order, a day the
    // calendar lacks and an empty input mask.
    const std::pair<QString, QString> periods[] = {
        {u"2026-03-01"_s, u""_s},           {u""_s, u"2026-03-31"_s},           {u"2026-03-01"_s, u"2026-03-3"_s},
        {u"2026-04-01"_s, u"2026-03-01"_s}, {u"2026-03-01"_s, u"2026-02-30"_s}, {u"    -  -  "_s, u"2026-03-31"_s},
    };
    for (const auto& [first, last] : periods) {
        SCOPED_TRACE((first + u'~' + last).toStdString());
        try {
            CashBook::DeleteCashPeriod(dm(), first, last);
            ADD_FAILURE() << "deleted";
        } catch (const AppError& e) {
            EXPECT_EQ(e.message(), CashBook::PeriodMessage);
        }
    }
    // Compared once after all the attempts, so a single changed row in any of them fails here.
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(CashPeriod, AFailureAfterTheDeletesLeavesTheBookAsItWas)
{
    // The summary line is refused after the period's lines are gone.
    dm().Run(
        u"CREATE TRIGGER refuse BEFORE INSERT ON Account WHEN NEW.GaejungCode = '0000' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    // Only the summary carries code 0000, so the trigger leaves the deletions alone and stops the
    // insertion. An unchanged snapshot then shows that both belong to one transaction.
    const std::vector<QVariantList> before = Snapshot();
    EXPECT_THROW(CashBook::DeleteCashPeriod(dm(), u"2026-03-01"_s, u"2026-03-31"_s), AppError);
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
