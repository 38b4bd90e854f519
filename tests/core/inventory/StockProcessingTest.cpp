/*
 * Runs the stock movements on a small shop and checks product stock, the supplier's balance, both
 * ledgers and the working lists. A test fills a working list through StockWorkList and hands it to
 * StockProcessing, which books each line as a SangpumIn or SangpumOut row and empties the list, so
 * a second movement needs its lines added again. Payments go straight to the ledger without a
 * list. Where a call is refused or fails, a Snapshot taken before it is compared with one taken
 * after.
 */
#include "StockShop.h"

#include "core/common/AppError.h"
#include "core/inventory/ProductRegister.h"
#include "core/inventory/StockProcessing.h"
#include "core/inventory/StockWorkList.h"
#include "core/inventory/SupplierRegister.h"

#include <gtest/gtest.h>

#include <functional>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// The day most movements are booked on; the ledger rows must carry it as 2026-12-15 and its month
// as 2026-12.
const QDate kDay(2026, 12, 15);
using S = StockShop;
using P = StockProcessing;
using W = StockWorkList;

// A stock-in line with its quantity.
void InLine(StockShop& s, int code, int su)
{
    // A new line starts with quantity 1, so only other quantities need a second call. That call
    // goes by the line's own number, because one product may stand on several lines.
    const StockInLine line = W::AddStockInLine(s.dm(), code);
    if (su != 1)
        W::SetStockInQuantity(s.dm(), line.no, su);
}

void OutLine(StockShop& s, int code, int su)
{
    // Works as InLine does, on the separate list that store issues and return-ins share.
    const StoreIssueLine line = W::AddStoreIssueLine(s.dm(), code);
    if (su != 1)
        W::SetStoreIssueQuantity(s.dm(), line.no, su);
}

// 3 × 샴푸 at 1,000 and 2 × 린스 at 500: the total the form proposes is 4,000.
void TwoLines(StockShop& s)
{
    InLine(s, S::Shampoo, 3);
    InLine(s, S::Rinse, 2);
    // A failed ASSERT leaves only this function, not the test that called it.
    ASSERT_EQ(W::StockInTotal(s.dm()), Won(4000));
}

void StockIn(StockShop& s)
{
    // Passes the list's own total as the typed one, so the balance moves by exactly the sum of the
    // rows.
    ASSERT_TRUE(P::ProcessStockIn(s.dm(), S::Supplier, kDay, W::StockInTotal(s.dm())));
}

// The part of a SangpumIn row that differs from case to case. The name is a std::string so that
// the table can use plain literals and PrintTo can stream it.
struct LedgerLine {
    int su;
    qint64 sumPay;
    std::string name;
    int code;
    bool operator==(const LedgerLine&) const = default;
};
// The same for SangpumOut; an issue has no amount to compare.
struct IssueLine {
    int su;
    std::string name;
    bool operator==(const IssueLine&) const = default;
};

// Must stay in the namespace of LedgerLine for GoogleTest to find it and print readable rows when
// a comparison fails.
void PrintTo(const LedgerLine& l, std::ostream* os)
{
    *os << "{" << l.su << ", " << l.sumPay << ", " << l.name << ", " << l.code << "}";
}
void PrintTo(const IssueLine& l, std::ostream* os)
{
    *os << "{" << l.su << ", " << l.name << "}";
}

}  // namespace

// Each movement's effect on stock, balance and ledgers, on the same small
// shop: stock 10 and 5, 10,000 owed.
TEST(StockProcessing, MovementsBookStockBalanceAndLedger)
{
    // The act runs on a new shop; the other fields give the state after it. janPay is the balance
    // owed, shampoo and rinse are the stock left from 10 and 5.
    struct Case {
        const char* name;
        std::function<void(StockShop&)> act;
        qint64 janPay;
        int shampoo, rinse;
        std::vector<LedgerLine> ledger;
        std::vector<IssueLine> issues;
    };
    const Case cases[] = {
        {"stock-in",
         [](StockShop& s) {
             // Goods coming in raise stock and debt: 10 + 3 = 13, 5 + 2 = 7, and 10,000 + 4,000 =
             // 14,000.
             TwoLines(s);
             StockIn(s);
         },
         14000,
         13,
         7,
         {{3, 3000, "샴푸", 1}, {2, 1000, "린스", 2}},
         {}},
        {"return to supplier",
         [](StockShop& s) {
             // The same list booked the other way: quantities and sums enter the ledger as
             // negatives, the balance falls to 6,000 and stock to 7 and 3.
             TwoLines(s);
             ASSERT_TRUE(P::ProcessSupplierReturn(s.dm(), S::Supplier, kDay, W::StockInTotal(s.dm())));
         },
         6000,
         7,
         3,
         {{-3, -3000, "샴푸", 1}, {-2, -1000, "린스", 2}},
         {}},
        {"typed total 3,500: the balance takes it, the rows keep their sums",
         [](StockShop& s) {
             // The balance becomes 10,000 + 3,500 = 13,500, while the two ledger rows still add up
             // to 4,000.
             TwoLines(s);
             ASSERT_TRUE(P::ProcessStockIn(s.dm(), S::Supplier, kDay, Won(3500)));
         },
         13500,
         13,
         7,
         {{3, 3000, "샴푸", 1}, {2, 1000, "린스", 2}},
         {}},
        {"typed total on a return",
         [](StockShop& s) {
             // Here the typed total is taken off, 10,000 - 3,500 = 6,500, and again the rows keep
             // their own sums.
             TwoLines(s);
             ASSERT_TRUE(P::ProcessSupplierReturn(s.dm(), S::Supplier, kDay, Won(3500)));
         },
         6500,
         7,
         3,
         {{-3, -3000, "샴푸", 1}, {-2, -1000, "린스", 2}},
         {}},
        {"a product added twice is two lines and two rows",
         [](StockShop& s) {
             // Lines for the same product are not merged, neither in the working list nor in the
             // ledger, yet both count for stock: 10 + 1 + 1 = 12.
             InLine(s, S::Shampoo, 1);
             InLine(s, S::Shampoo, 1);
             ASSERT_EQ(W::StockInLines(s.dm()).size(), 2u);
             StockIn(s);
         },
         12000,
         12,
         5,
         {{1, 1000, "샴푸", 1}, {1, 1000, "샴푸", 1}},
         {}},
        {"payment of 5,000",
         [](StockShop& s) { P::PaySupplier(s.dm(), S::Supplier, kDay, Won(5000)); },
         5000,
         10,
         5,
         {{0, 5000, "결제 처리", 0}},
         {}},
        {"store issue",
         [](StockShop& s) {
             // An issue takes goods from stock without touching what is owed to the supplier.
             OutLine(s, S::Shampoo, 2);
             OutLine(s, S::Rinse, 1);
             ASSERT_TRUE(P::ProcessStoreIssue(s.dm(), kDay));
         },
         10000,
         8,
         4,
         {},
         {{2, "샴푸"}, {1, "린스"}}},
        {"return-in",
         [](StockShop& s) {
             // The opposite of an issue: the stock rises from 5 to 8, and the row goes into the
             // same table with a negative quantity.
             OutLine(s, S::Rinse, 3);
             ASSERT_TRUE(P::ProcessReturnIn(s.dm(), kDay));
         },
         10000,
         10,
         8,
         {},
         {{-3, "린스"}}},
        {"issue then return-in of the same product",
         [](StockShop& s) {
             // The issue empties the list, so the line is added anew for the return-in. Stock ends
             // at 10 again, but both movements stay in the ledger.
             OutLine(s, S::Shampoo, 2);
             ASSERT_TRUE(P::ProcessStoreIssue(s.dm(), kDay));
             OutLine(s, S::Shampoo, 2);
             ASSERT_TRUE(P::ProcessReturnIn(s.dm(), kDay));
         },
         10000,
         10,
         5,
         {},
         {{2, "샴푸"}, {-2, "샴푸"}}},
        {"taking more than there is shows a minus stock",
         [](StockShop& s) {
             // Neither movement is refused for lack of stock: 5 - 7 and 10 - 12 both give -2. The
             // returned 7 × 500 lowers the balance to 6,500.
             InLine(s, S::Rinse, 7);
             ASSERT_TRUE(P::ProcessSupplierReturn(s.dm(), S::Supplier, kDay, W::StockInTotal(s.dm())));
             OutLine(s, S::Shampoo, 12);
             ASSERT_TRUE(P::ProcessStoreIssue(s.dm(), kDay));
         },
         6500,
         -2,
         -2,
         {{-7, -3500, "린스", 2}},
         {{12, "샴푸"}}},
        {"after deleting a working line",
         [](StockShop& s) {
             // The line is kept for its number, which is what the delete below goes by. Only the
             // rinse line is left to be booked.
             const StockInLine first = W::AddStockInLine(s.dm(), S::Shampoo);
             InLine(s, S::Rinse, 1);
             W::DeleteStockInLine(s.dm(), first.no);
             ASSERT_EQ(W::StockInTotal(s.dm()), Won(500));
             StockIn(s);
         },
         10500,
         10,
         6,
         {{1, 500, "린스", 2}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new shop for each case, so no case sees the stock or rows of another.
        StockShop s;
        c.act(s);
        EXPECT_EQ(s.JanPay(), c.janPay);
        EXPECT_EQ(s.Stock(S::Shampoo), c.shampoo);
        EXPECT_EQ(s.Stock(S::Rinse), c.rinse);
        std::vector<LedgerLine> ledger;
        for (const SangpumInRow& r : s.Ledger()) {
            // A payment names no product, and its missing code reads back as 0, hence the 0 in the
            // expected payment row.
            ledger.push_back({r.su, r.sumPay.Value(), r.sangpumName.toStdString(), r.sangpumCode});
            // Day, month and supplier are the same in every case, so they are checked here and not
            // listed in the table.
            EXPECT_EQ(r.gDate, u"2026-12-15"_s);
            EXPECT_EQ(r.gMonth, u"2026-12"_s);
            EXPECT_EQ(r.companyCode, S::Supplier);
            EXPECT_EQ(r.companyName, u"뷰티상사"_s);
        }
        EXPECT_EQ(ledger, c.ledger);
        std::vector<IssueLine> issues;
        for (const SangpumOutRow& r : s.Issues()) {
            issues.push_back({r.su, r.sangpumName.toStdString()});
            EXPECT_EQ(r.gDate, u"2026-12-15"_s);
            EXPECT_EQ(r.gMonth, u"2026-12"_s);
        }
        EXPECT_EQ(issues, c.issues);
        // Whatever the movement, no working line may be left, or the next one would book it again.
        EXPECT_EQ(s.Count(u"SangpumInTmp"_s), 0);
        EXPECT_EQ(s.Count(u"SangpumOutTmp"_s), 0);
    }
}

// Stock-in lines carry the product's prices and label flag; the quantity
// sets the line's sum, and the total follows every change.
TEST(StockProcessing, WorkingLinesAndTheirTotal)
{
    StockShop s;
    const StockInLine a = W::AddStockInLine(s.dm(), S::Shampoo);
    EXPECT_EQ(a.su, 1);
    EXPECT_EQ(a.danga, Won(1000));
    EXPECT_EQ(a.sumPay, Won(1000));
    EXPECT_EQ(a.salePay, Won(2000));
    EXPECT_TRUE(a.prnStatus);
    EXPECT_EQ(a.barCode, u"8800000000015"_s);
    const StockInLine b = W::AddStockInLine(s.dm(), S::Rinse);
    EXPECT_FALSE(b.prnStatus);
    EXPECT_EQ(W::StockInTotal(s.dm()), Won(1500));
    W::SetStockInQuantity(s.dm(), a.no, 4);
    // The new quantity sets the sum again from the unit price, 4 × 1,000, and the total becomes
    // 4,000 + 500.
    EXPECT_EQ(W::StockInLines(s.dm())[0].sumPay, Won(4000));
    EXPECT_EQ(W::StockInTotal(s.dm()), Won(4500));
    W::DeleteStockInLine(s.dm(), b.no);
    EXPECT_EQ(W::StockInTotal(s.dm()), Won(4000));
    W::DeleteStockInLine(s.dm(), a.no);
    EXPECT_EQ(W::StockInTotal(s.dm()), Won(0));

    // An unknown product code throws and leaves no half-made line in either list, which the count
    // below confirms.
    EXPECT_THROW(W::AddStockInLine(s.dm(), 99), AppError);
    EXPECT_THROW(W::AddStoreIssueLine(s.dm(), 99), AppError);
    EXPECT_EQ(s.Count(u"SangpumInTmp"_s) + s.Count(u"SangpumOutTmp"_s), 0);
}

// The payment row names no product: empty code and barcode, unit price 0.
TEST(StockProcessing, PaymentRowHasNoProduct)
{
    StockShop s;
    P::PaySupplier(s.dm(), S::Supplier, kDay, Won(5000));
    // Asked of the table directly, because the row type gives 0 for a missing code and so cannot
    // tell the two apart.
    EXPECT_TRUE(s.dm().Scalar(u"SELECT SangpumCode FROM SangpumIn"_s).isNull());
    EXPECT_TRUE(s.dm().Scalar(u"SELECT BarCode FROM SangpumIn"_s).isNull());
    EXPECT_EQ(s.Ledger()[0].danga, Won(0));
}

// A line whose product was deleted meanwhile still gets its ledger row, but
// no stock changes for it; the other lines book as usual.
TEST(StockProcessing, VanishedProductKeepsItsRowWithoutStock)
{
    for (bool supplierSide : {true, false}) {
        SCOPED_TRACE(supplierSide ? "stock-in" : "store issue");
        StockShop s;
        if (supplierSide) {
            TwoLines(s);
        } else {
            OutLine(s, S::Shampoo, 3);
            OutLine(s, S::Rinse, 2);
        }
        // The product goes after its line was added and before the list is processed, so the
        // booking meets a line without a product.
        ProductRegister::Remove(s.dm(), S::Rinse);
        if (supplierSide)
            StockIn(s);
        else
            ASSERT_TRUE(P::ProcessStoreIssue(s.dm(), kDay));
        // The shampoo line books as usual, 10 + 3 or 10 - 3.
        EXPECT_EQ(s.Stock(S::Shampoo), supplierSide ? 13 : 7);
        // Only shampoo is left: booking the orphaned line does not bring its product back.
        EXPECT_EQ(s.Count(u"Sangpum"_s), 1);
        if (supplierSide) {
            ASSERT_EQ(s.Ledger().size(), 2u);
            // The name can only come from the working line, as the product row no longer exists.
            EXPECT_EQ(s.Ledger()[1].sangpumName, u"린스"_s);
            EXPECT_EQ(s.Ledger()[1].su, 2);
            // The balance takes the full 4,000, the vanished product's 1,000 included.
            EXPECT_EQ(s.JanPay(), 14000);
        } else {
            ASSERT_EQ(s.Issues().size(), 2u);
            EXPECT_EQ(s.Issues()[1].sangpumName, u"린스"_s);
        }
    }
}

// Deleting a supplier or a product leaves the ledger rows that name them.
TEST(StockProcessing, RegisterDeletesKeepLedgerRows)
{
    StockShop s;
    TwoLines(s);
    StockIn(s);
    P::PaySupplier(s.dm(), S::Supplier, kDay, Won(1000));
    // The bar after the table name matters: without it the filter would also match the rows of
    // SangpumInTmp.
    const QStringList before = s.Snapshot().filter(u"SangpumIn|"_s);
    // Two rows from the stock-in and one from the payment.
    ASSERT_EQ(before.size(), 3);
    // A supplier is removed by its row number, so it is looked up by code first; a product is
    // removed by its code.
    SupplierRegister::Remove(s.dm(), SupplierRegister::FindByCode(s.dm(), S::Supplier)->no);
    ProductRegister::Remove(s.dm(), S::Shampoo);
    EXPECT_EQ(s.Count(u"Company"_s), 0);
    EXPECT_EQ(s.Snapshot().filter(u"SangpumIn|"_s), before);
    EXPECT_EQ(s.Ledger()[0].companyName, u"뷰티상사"_s);
}

// Nothing is written for an empty list, an impossible date or a supplier
// that is gone; the lines wait for the next try.
TEST(StockProcessing, RefusalsWriteNothing)
{
    StockShop s;
    const QStringList empty = s.Snapshot();
    // An empty list is no error: the call returns false and does not throw, so the caller can tell
    // nothing to do from a failure.
    EXPECT_FALSE(P::ProcessStockIn(s.dm(), S::Supplier, kDay, Won(0)));
    EXPECT_FALSE(P::ProcessSupplierReturn(s.dm(), S::Supplier, kDay, Won(100)));
    EXPECT_FALSE(P::ProcessStoreIssue(s.dm(), kDay));
    EXPECT_FALSE(P::ProcessReturnIn(s.dm(), kDay));
    EXPECT_FALSE(P::CancelStockInList(s.dm()));
    EXPECT_FALSE(P::CancelStoreIssueList(s.dm()));
    EXPECT_EQ(s.Snapshot(), empty);

    TwoLines(s);
    // Gives the issue list a line too, so that the bad date below is what stops the issue and not
    // an empty list.
    OutLine(s, S::Shampoo, 1);
    const QStringList withLines = s.Snapshot();
    EXPECT_THROW(P::ProcessStockIn(s.dm(), S::Supplier, QDate(), Won(4000)), AppError);
    EXPECT_THROW(P::ProcessStoreIssue(s.dm(), QDate()), AppError);
    // The shop has no supplier 42. A payment to it is refused as well, though it needs no working
    // list.
    EXPECT_THROW(P::ProcessStockIn(s.dm(), 42, kDay, Won(4000)), AppError);
    EXPECT_THROW(P::PaySupplier(s.dm(), 42, kDay, Won(4000)), AppError);
    EXPECT_EQ(s.Snapshot(), withLines);

    // Cancelling empties the list and writes nothing else.
    EXPECT_TRUE(P::CancelStockInList(s.dm()));
    EXPECT_TRUE(P::CancelStoreIssueList(s.dm()));
    // The expected state is the earlier snapshot without the rows of the two working lists, so any
    // other change in the database would show.
    QStringList expected = withLines;
    expected.removeIf(
        [](const QString& row) { return row.startsWith(u"SangpumInTmp|"_s) || row.startsWith(u"SangpumOutTmp|"_s); });
    EXPECT_EQ(s.Snapshot(), expected);
}

// A failure at the third ledger row leaves stock, balance, ledger and the
// working list exactly as they were; once the cause is gone the same list
// books once.
TEST(StockProcessing, AFailureMidwayChangesNothing)
{
    // The name in ledger is the table the failing trigger is set on, and it also picks the
    // expected figures at the end of the loop.
    struct Case {
        const char* name;
        const char* ledger;
        std::function<void(StockShop&)> lines;
        std::function<bool(StockShop&)> process;
    };
    const Case cases[] = {
        {"stock-in", "SangpumIn",
         [](StockShop& s) {
             // Three lines, so that two rows are already written when the third one fails.
             InLine(s, S::Shampoo, 3);
             InLine(s, S::Rinse, 2);
             InLine(s, S::Shampoo, 1);
         },
         [](StockShop& s) { return P::ProcessStockIn(s.dm(), S::Supplier, kDay, W::StockInTotal(s.dm())); }},
        {"store issue", "SangpumOut",
         [](StockShop& s) {
             OutLine(s, S::Shampoo, 3);
             OutLine(s, S::Rinse, 2);
             OutLine(s, S::Shampoo, 1);
         },
         [](StockShop& s) { return P::ProcessStoreIssue(s.dm(), kDay); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StockShop s;
        c.lines(s);
        // The trigger lets an insert pass while the table holds fewer than two rows and aborts the
        // third. Being temporary, it belongs to this connection alone and is not stored in the
        // shop's database file.
        s.dm().Run(
            u"CREATE TEMP TRIGGER third BEFORE INSERT ON main.\"%1\" "
            u"WHEN (SELECT COUNT(*) FROM main.\"%1\") >= 2 BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s.arg(
                QString::fromLatin1(c.ledger)));
        const QStringList before = s.Snapshot();
        EXPECT_THROW(c.process(s), AppError);
        EXPECT_EQ(s.Snapshot(), before);
        // The failed call must also have ended its transaction; one left open would take in the
        // statements that follow.
        EXPECT_FALSE(s.dm().InTransaction());

        s.dm().Run(u"DROP TRIGGER temp.third"_s);
        // The list is still complete, so the same call now goes through without adding the lines
        // again.
        EXPECT_TRUE(c.process(s));
        EXPECT_EQ(s.Count(QString::fromLatin1(c.ledger)), 3);
        // Shampoo is on two of the lines: 10 + 3 + 1 = 14 coming in, 10 - 3 - 1 = 6 going out. The
        // std::string is needed because comparing the bare pointers would not compare the text.
        EXPECT_EQ(s.Stock(S::Shampoo), std::string(c.ledger) == "SangpumIn" ? 14 : 6);
        // 10,000 + 3,000 + 1,000 + 1,000 for the stock-in; an issue leaves the balance alone. A
        // line booked twice after the failure would show here.
        EXPECT_EQ(s.JanPay(), std::string(c.ledger) == "SangpumIn" ? 15000 : 10000);
    }
}

// The ledger a grid shows: one supplier's rows by date, then entry order.
TEST(StockProcessing, SupplierLedgerByDateThenEntry)
{
    StockShop s;
    Company other{.code = 2, .sangho = u"다른상사"_s};
    SupplierRegister::Add(s.dm(), other);
    // Entered out of date order, with amounts that give the expected place: the 20th comes first
    // and must be read last, and the two payments of the 1st keep their order of entry. The 9
    // belongs to the other supplier and must not appear.
    P::PaySupplier(s.dm(), S::Supplier, QDate(2026, 12, 20), Won(3));
    P::PaySupplier(s.dm(), other.code, QDate(2026, 12, 1), Won(9));
    P::PaySupplier(s.dm(), S::Supplier, QDate(2026, 12, 1), Won(1));
    P::PaySupplier(s.dm(), S::Supplier, QDate(2026, 12, 1), Won(2));
    const RowSource ledger = P::SupplierLedger(S::Supplier);
    int sumColumn = 1;  // the key comes first
    // Fields leaves out the key that each row starts with, so a field's column is its index plus
    // one.
    while (ledger.Fields().at(size_t(sumColumn - 1))->Name() != u"SumPay"_s)
        ++sumColumn;
    QList<qint64> sums;
    for (const QVariantList& row : ledger.Read(s.dm(), 0, 100))
        sums << row.at(sumColumn).toLongLong();
    EXPECT_EQ(sums, (QList<qint64>{1, 2, 3}));
}
