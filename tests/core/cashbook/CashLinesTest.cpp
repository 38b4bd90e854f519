// Line operations keep every balance of the book current.

#include "CashBookFixture.h"
#include "support/core/QStringPrinter.h"

#include "core/cashbook/CashBook.h"
#include "core/cashbook/CashBookView.h"
#include "core/common/AppError.h"

#include <QRegularExpression>
#include <QSignalSpy>

#include <algorithm>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

using CashLines = CashBookFixture;

// The starting point that the other tests here calculate from.
TEST_F(CashLines, TheFixtureBookHasItsBalances)
{
    const std::vector<BookLine> expected{
        {u"개업"_s, u"2026-03-01"_s, 100000, 0, 100000},
        {u"재료"_s, u"2026-03-02"_s, 0, 30000, 70000},
        {u"매출"_s, u"2026-03-02"_s, 50000, 0, 120000},
        {u"월세"_s, u"2026-03-05"_s, 0, 20000, 100000},
    };
    EXPECT_EQ(Book(), expected);
    // Every saved line orders by its own number within its day.
    EXPECT_EQ(dm().Scalar(u"SELECT count(*) FROM Account WHERE No2 = No"_s).toInt(), 4);
}

TEST_F(CashLines, ANewLineMovesEveryLaterBalance)
{
    // Each case adds one line to the same starting book. In the first, 120,000 + 5,000 gives
    // 125,000 for the new line, and 월세 moves from 100,000 to 105,000 while the lines before it
    // keep their balances.
    const struct {
        const char* name;
        QString day;
        qint64 inpay, outpay;
        std::vector<BookLine> book;
    } cases[] = {
        {"in the middle",
         u"2026-03-03"_s,
         5000,
         0,
         {{u"개업"_s, u"2026-03-01"_s, 100000, 0, 100000},
          {u"재료"_s, u"2026-03-02"_s, 0, 30000, 70000},
          {u"매출"_s, u"2026-03-02"_s, 50000, 0, 120000},
          {u"새 줄"_s, u"2026-03-03"_s, 5000, 0, 125000},
          {u"월세"_s, u"2026-03-05"_s, 0, 20000, 105000}}},
        {"before every line",
         u"2026-02-27"_s,
         0,
         1000,
         {{u"새 줄"_s, u"2026-02-27"_s, 0, 1000, -1000},
          {u"개업"_s, u"2026-03-01"_s, 100000, 0, 99000},
          {u"재료"_s, u"2026-03-02"_s, 0, 30000, 69000},
          {u"매출"_s, u"2026-03-02"_s, 50000, 0, 119000},
          {u"월세"_s, u"2026-03-05"_s, 0, 20000, 99000}}},
        {"on a day with lines: after them",
         u"2026-03-02"_s,
         0,
         7000,
         {{u"개업"_s, u"2026-03-01"_s, 100000, 0, 100000},
          {u"재료"_s, u"2026-03-02"_s, 0, 30000, 70000},
          {u"매출"_s, u"2026-03-02"_s, 50000, 0, 120000},
          {u"새 줄"_s, u"2026-03-02"_s, 0, 7000, 113000},
          {u"월세"_s, u"2026-03-05"_s, 0, 20000, 93000}}},
    };
    // Taken once for all cases: deleting the added line must bring back every column of every row,
    // which also gives the next case an unchanged book.
    const std::vector<QVariantList> before = Snapshot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 no = Add(u"새 줄"_s, c.day, c.inpay, c.outpay);
        EXPECT_EQ(Book(), c.book);
        CashBook::DeleteCashLine(dm(), no);
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(CashLines, EditingAnAmountOrADayRecomputesFromTheEarlierDay)
{
    // Load returns something that may be empty; dereferencing it relies on the line being in the
    // fixture.
    CashLine line = *CashBook::Load(dm(), NoOf(u"재료"_s));
    line.outpay = Won(10000);
    CashBook::SaveCashLine(dm(), line);
    // SaveCashLine writes the new balance into the caller's line: 100,000 - 10,000.
    EXPECT_EQ(line.janpay, Won(90000));  // the stored balance comes back
    EXPECT_EQ(Book(), (std::vector<BookLine>{{u"개업"_s, u"2026-03-01"_s, 100000, 0, 100000},
                                             {u"재료"_s, u"2026-03-02"_s, 0, 10000, 90000},
                                             {u"매출"_s, u"2026-03-02"_s, 50000, 0, 140000},
                                             {u"월세"_s, u"2026-03-05"_s, 0, 20000, 120000}}));

    // Moved to before the first line: every balance follows.
    line = *CashBook::Load(dm(), NoOf(u"월세"_s));
    // The new day is the earlier one here, so the recomputation has to start there: -20,000, then
    // 80,000, 70,000 and 120,000.
    line.gDate = u"2026-02-28"_s;
    CashBook::SaveCashLine(dm(), line);
    EXPECT_EQ(Book(), (std::vector<BookLine>{{u"월세"_s, u"2026-02-28"_s, 0, 20000, -20000},
                                             {u"개업"_s, u"2026-03-01"_s, 100000, 0, 80000},
                                             {u"재료"_s, u"2026-03-02"_s, 0, 10000, 70000},
                                             {u"매출"_s, u"2026-03-02"_s, 50000, 0, 120000}}));

    // And back later than its old day: the lines it left are recomputed too.
    line.gDate = u"2026-03-09"_s;
    // The same object is saved again without a reload. Now the old day, 2026-02-28, is the earlier
    // one and must be the starting point.
    CashBook::SaveCashLine(dm(), line);
    EXPECT_EQ(Book().back(), (BookLine{u"월세"_s, u"2026-03-09"_s, 0, 20000, 120000}));
    // Had the recomputation begun at the new day, 개업 would still hold 80,000 from the move before.
    EXPECT_EQ(Book().front().janpay, 100000);
}

TEST_F(CashLines, DeletingAMiddleLineChangesTheTotalsByItsAmounts)
{
    // Income is 100,000 + 50,000 and expense 30,000 + 20,000. Since the period covers the whole
    // book, the difference equals the last balance.
    const CashBookTotals before = CashBookView::Totals(dm(), u"2026-03-01"_s, u"2026-03-31"_s);
    EXPECT_EQ(before.income, Won(150000));
    EXPECT_EQ(before.expense, Won(50000));
    EXPECT_EQ(before.Difference(), Won(100000));

    CashBook::DeleteCashLine(dm(), NoOf(u"재료"_s));
    const CashBookTotals after = CashBookView::Totals(dm(), u"2026-03-01"_s, u"2026-03-31"_s);
    EXPECT_EQ(after.income, before.income);
    // Only the expense drops, by the 30,000 of the deleted line, while the balances after it rise
    // by the same amount.
    EXPECT_EQ(after.expense, before.expense - Won(30000));
    EXPECT_EQ(Book(), (std::vector<BookLine>{{u"개업"_s, u"2026-03-01"_s, 100000, 0, 100000},
                                             {u"매출"_s, u"2026-03-02"_s, 50000, 0, 150000},
                                             {u"월세"_s, u"2026-03-05"_s, 0, 20000, 130000}}));
    EXPECT_EQ(CashBookView::List(dm(), u"2026-03-01"_s, u"2026-03-31"_s).size(), 3u);

    try {
        // No line has the number 999. Deleting it must raise an error, not pass as a deletion of
        // nothing.
        CashBook::DeleteCashLine(dm(), 999);
        ADD_FAILURE() << "a missing line was deleted";
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), CashBook::GoneMessage);
    }
}

TEST_F(CashLines, TheViewShowsItsPeriodButBalancesCountEveryLine)
{
    // The same day as first and last: both ends of the period are included.
    const std::vector<CashLine> lines = CashBookView::List(dm(), u"2026-03-02"_s, u"2026-03-02"_s);
    ASSERT_EQ(lines.size(), 2u);
    // Entry order within the day; the opening line outside counts.
    EXPECT_EQ(lines[0].inOutText, u"재료"_s);
    // 70,000 is 100,000 from 개업, which is not in the list, less 30,000.
    EXPECT_EQ(lines[0].janpay, Won(70000));
    EXPECT_EQ(lines[1].inOutText, u"매출"_s);
    EXPECT_EQ(lines[1].janpay, Won(120000));
    const CashBookTotals totals = CashBookView::Totals(dm(), u"2026-03-02"_s, u"2026-03-02"_s);
    EXPECT_EQ(totals.income, Won(50000));
    EXPECT_EQ(totals.expense, Won(30000));
    // The totals cover only the period, so 20,000 here stands beside a balance of 120,000 on the
    // day's last line.
    EXPECT_EQ(totals.Difference(), Won(20000));

    // The grid source reads the same rows, No first, in the same order.
    const auto rows = CashBookView::Find(u"2026-03-02"_s, u"2026-03-02"_s).Read(dm(), 0, 100);
    ASSERT_EQ(rows.size(), 2u);
    // The columns are read by position: 0 is No and 4 the description. Reordering the source's
    // columns breaks these checks.
    EXPECT_EQ(rows[0].at(0).toLongLong(), lines[0].no);
    EXPECT_EQ(rows[1].at(4).toString(), u"매출"_s);
    // One caption fewer than columns, because the leading No has none.
    EXPECT_EQ(CashBookView::Captions().size() + 1, qsizetype(rows[0].size()));

    // A first day after the last shows nothing.
    EXPECT_TRUE(CashBookView::List(dm(), u"2026-03-05"_s, u"2026-03-01"_s).empty());
    // A reversed period is an empty result for the view, whereas the reports and the period
    // deletion refuse it with an error.
    EXPECT_EQ(CashBookView::Totals(dm(), u"2026-03-05"_s, u"2026-03-01"_s).income, Won(0));
}

// Every fixture line has No2 equal to its No, so after the update 매출 and 재료 share one No2. An edit
// or deletion that matched on No2 would rename or remove 재료 as well, and the count after each step
// would show it.
TEST_F(CashLines, EditAndDeleteFindTheLineByItsNumberNotByNo2)
{
    // An imported book may repeat No2: the line asked for is the one changed.
    dm().Run(u"UPDATE Account SET No2 = ? WHERE InOutText = ?"_s, {double(NoOf(u"재료"_s)), u"매출"_s});
    CashLine line = *CashBook::Load(dm(), NoOf(u"매출"_s));
    line.inOutText = u"카드 매출"_s;
    CashBook::SaveCashLine(dm(), line);
    EXPECT_EQ(dm().Scalar(u"SELECT count(*) FROM Account WHERE InOutText = '재료'"_s).toInt(), 1);
    CashBook::DeleteCashLine(dm(), line.no);
    EXPECT_EQ(dm().Scalar(u"SELECT count(*) FROM Account WHERE InOutText = '재료'"_s).toInt(), 1);
    EXPECT_EQ(Book().size(), 3u);
}

// The two updates go straight to the table, past the core operations, so the balances stay wrong
// until RecomputeBalances runs. Its result counts the lines it wrote, not the lines it read.
TEST_F(CashLines, RecomputingWritesOnlyTheLinesThatWereWrong)
{
    // NULL must count as wrong too. Book reads it as 0, so the 70,000 checked below proves that a
    // value was written.
    dm().Run(u"UPDATE Account SET Janpay = NULL WHERE InOutText = '재료'"_s);
    dm().Run(u"UPDATE Account SET Janpay = 1 WHERE InOutText = '월세'"_s);
    std::vector<std::pair<qint64, qint64>> progress;
    EXPECT_EQ(CashBook::RecomputeBalances(dm(), [&](qint64 at, qint64 total) { progress.emplace_back(at, total); }), 2);
    EXPECT_EQ(Book()[1].janpay, 70000);
    EXPECT_EQ(Book()[3].janpay, 100000);
    ASSERT_FALSE(progress.empty());
    // Progress runs over all four lines although only two are written.
    EXPECT_EQ(progress.front(), (std::pair<qint64, qint64>{0, 4}));
    EXPECT_EQ(progress.back(), (std::pair<qint64, qint64>{4, 4}));
    // With every balance right there is nothing to write. The progress callback may be left out.
    EXPECT_EQ(CashBook::RecomputeBalances(dm()), 0);
}

TEST_F(CashLines, AnImportedLineWithoutADayCountsFirst)
{
    dm().Run(u"INSERT INTO Account (No2, GDate, InOutText, Inpay, Outpay) VALUES (0, NULL, '이전 장부', 3000, 0)"_s);
    // SQLite sorts NULL before any text, so this line comes first. It was inserted without a
    // balance, and its 3,000 shifts the four others, which makes five lines to write.
    EXPECT_EQ(CashBook::RecomputeBalances(dm()), 5);
    Add(u"새 줄"_s, u"2026-02-01"_s, 0, 1000);
    // 3,000 - 1,000: the line without a day counts even before the earliest date. The last balance
    // follows as 100,000 + 3,000 - 1,000.
    EXPECT_EQ(Book()[1], (BookLine{u"새 줄"_s, u"2026-02-01"_s, 0, 1000, 2000}));
    EXPECT_EQ(Book().back().janpay, 102000);
}

// Opens its own home instead of using the fixture, whose SetUp would already have entered lines.
TEST(CashBookEmpty, RecomputingAnEmptyBookAddsNothing)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    EXPECT_EQ(CashBook::RecomputeBalances(*db.dm), 0);
    EXPECT_EQ(db.dm->Scalar(u"SELECT count(*) FROM Account"_s).toInt(), 0);
}

TEST(CashBookGauge, TheGaugeMovesForwardThroughReadingAndWriting)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    {
        // One transaction around all the inserts spares a commit for each of the 2,500 rows.
        Dm::Transaction tx(*db.dm);
        // Integer division puts ten lines on a day, apart from the nine on 2026-01-01 and the
        // single last one, 250 days later. Janpay is not set, so every line needs a write and the
        // result must be 2,500.
        for (int i = 1; i <= 2500; ++i)
            db.dm->Run(u"INSERT INTO Account (No2, GDate, Inpay) VALUES (?, ?, 1000)"_s,
                       {i, QDate(2026, 1, 1).addDays(i / 10).toString(u"yyyy-MM-dd"_s)});
        tx.Commit();
    }
    std::vector<qint64> positions;
    EXPECT_EQ(CashBook::RecomputeBalances(*db.dm,
                                          [&](qint64 at, qint64 total) {
                                              // The total must not change between calls, or the
                                              // gauge would jump when reading turns into writing.
                                              EXPECT_EQ(total, 2500);
                                              positions.push_back(at);
                                          }),
              2500);
    ASSERT_GE(positions.size(), 4u);  // start, during reading, during writing, end
    EXPECT_EQ(positions.front(), 0);
    EXPECT_EQ(positions.back(), 2500);
    // Equal neighbours pass; only a step backwards fails.
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    // Some position must lie strictly inside the second half. A gauge that stood still from the
    // middle until the end would fail here.
    EXPECT_TRUE(std::any_of(positions.begin(), positions.end(), [](qint64 p) { return p > 1250 && p < 2500; }));
}

TEST_F(CashLines, ALineNeedsAValidDate)
{
    const std::vector<QVariantList> before = Snapshot();
    // An empty text, an empty input mask, a day the calendar lacks, missing leading zeros and
    // missing dashes.
    for (const QString& day : {u""_s, u"    -  -  "_s, u"2026-02-30"_s, u"2026-3-1"_s, u"20260301"_s}) {
        SCOPED_TRACE(day.toStdString());
        CashLine line = CashBook::NewLine();
        line.gDate = day;
        // With an amount filled in, the date is the only thing left to refuse.
        line.inpay = Won(1000);
        try {
            CashBook::SaveCashLine(dm(), line);
            ADD_FAILURE() << "saved";
        } catch (const AppError& e) {
            EXPECT_EQ(e.message(), CashBook::DateMessage);
        }
        // An existing line given a bad date is refused too.
        CashLine old = *CashBook::Load(dm(), NoOf(u"재료"_s));
        old.gDate = day;
        EXPECT_THROW(CashBook::SaveCashLine(dm(), old), AppError);
    }
    EXPECT_EQ(Snapshot(), before);
    // A new line starts with today's date, taken from the clock the fixture fixed.
    EXPECT_EQ(CashBook::NewLine().gDate, u"2026-03-05"_s);
}

TEST_F(CashLines, AFailureInTheMiddleOfASaveLeavesTheBookAsItWas)
{
    // The new line goes in and the first balances are written before the
    // last line's balance is refused.
    dm().Run(
        u"CREATE TRIGGER refuse BEFORE UPDATE OF Janpay ON Account WHEN OLD.InOutText = '월세' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    // The trigger fires only for 월세, the last line in book order, so earlier balances are already
    // written when it refuses. Each operation below changes that last balance and therefore
    // reaches it: the insertion by -5,000, the edit by -10,000 and the deletion by +30,000.
    const std::vector<QVariantList> before = Snapshot();
    // Listeners must not hear of a change that was rolled back, so none of the three failures may
    // emit the signal.
    QSignalSpy changed(&dm(), &Dm::tableChanged);
    EXPECT_THROW(Add(u"새 줄"_s, u"2026-02-01"_s, 0, 5000), AppError);
    CashLine line = *CashBook::Load(dm(), NoOf(u"개업"_s));
    line.inpay = Won(90000);
    EXPECT_THROW(CashBook::SaveCashLine(dm(), line), AppError);
    EXPECT_THROW(CashBook::DeleteCashLine(dm(), NoOf(u"재료"_s)), AppError);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(changed.count(), 0);
    // A transaction left open would take in whatever is run next on this connection.
    EXPECT_FALSE(dm().InTransaction());
}

}  // namespace

namespace {

TEST_F(CashLines, TheDayIndexServesThePeriodOfTheGrid)
{
    const RowSource period = CashBookView::Find(u"2026-03-01"_s, u"2026-03-31"_s);
    // Explains the grid's own SQL with its own bound values, so the plan is that of the query
    // actually used.
    QSqlQuery q = dm().Run(u"EXPLAIN QUERY PLAN "_s + period.PageSql(), period.PageValues(0, 256));
    QStringList steps;
    // Column 3 of EXPLAIN QUERY PLAN holds the readable description of a step.
    while (q.next())
        steps << q.value(3).toString();
    // A search on the index, not a scan of the whole book in its order.
    const QString plan = steps.join(u" | "_s);
    // SQLite prints > and < for inclusive bounds as well, so the pattern proves a range search on
    // both ends but not whether the end days belong to it.
    EXPECT_TRUE(plan.contains(
        QRegularExpression(u"SEARCH .*IGDATE .*GDate>\\? AND GDate<\\?"_s, QRegularExpression::CaseInsensitiveOption)))
        << plan.toStdString();
}

}  // namespace
