/*
 * Exercises the open visit, from the first line added until it is settled or discarded, and the
 * product searches used to pick an item. Lines wait in ClinicTemp and SalesTemp, while a package
 * line also takes a use from its Registry row at once. Removing the line or discarding the visit
 * must therefore give that use back. Each test starts from a new VisitShop and checks the stored
 * rows, the remaining uses or the totals after the VisitLines calls.
 */
#include "VisitShop.h"

#include "core/common/AppError.h"
#include "core/db/RowStore.h"
#include "core/visits/ProductLookup.h"
#include "core/visits/VisitLines.h"
#include "core/visits/VisitSettlement.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Both must match the customers the VisitShop constructor inserts. B serves to show that one
// customer's lines and packages stay apart from the other's.
const QString A = u"00001"_s;
const QString B = u"00002"_s;

// Turns a refusal into a comparable string, with "(no error)" standing for a call that went
// through. Only AppError is caught; any other exception escapes and fails the test.
QString MessageOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const AppError& e) {
        return e.message();
    }
    return u"(no error)"_s;
}

}  // namespace

// "후불" and "정액" charge the cut's 20,000, but only "후불" earns the incentive, 10 % = 2,000. "서비스"
// has neither.
TEST(VisitLines, TreatmentKindSetsAmountAndIncentive)
{
    struct Case {
        const char* kind;
        qint64 outPay;
        double damdangPay;
    };
    const Case cases[] = {{"후불", 20000, 2000}, {"정액", 20000, 0}, {"서비스", 0, 0}};
    VisitShop shop;
    for (const Case& c : cases) {
        const TreatmentLine made =
            VisitLines::AddTreatmentLine(shop.dm(), A, shop.cut, QString::fromUtf8(c.kind), u"박실장"_s, u"메모"_s);
        // Read back by its number, so the checks cover what was stored and not just the object the
        // call returned.
        const TreatmentLine stored = *RowStore<TreatmentLine>::Load(shop.dm(), made.no);
        EXPECT_EQ(stored.gjong, QString::fromUtf8(c.kind));
        EXPECT_EQ(stored.outPay, Won(c.outPay)) << c.kind;
        EXPECT_DOUBLE_EQ(stored.damdangPay.Value(), c.damdangPay) << c.kind;
        EXPECT_EQ(QStringList({stored.gono, stored.clinicName, stored.damdang, stored.bigo}),
                  QStringList({A, u"커트"_s, u"박실장"_s, u"메모"_s}));
        EXPECT_EQ(stored.code, 1);
        // 0 marks a line that uses no package; a package line holds the number of its Registry row
        // here.
        EXPECT_EQ(stored.registryNo, 0);
    }
}

TEST(VisitLines, ProductKindAndAmount)
{
    VisitShop shop;
    const ProductLine sold = VisitLines::AddProductLine(shop.dm(), A, VisitShop::Quoted, u"후불"_s, Won(-500));
    EXPECT_EQ(RowStore<ProductLine>::Load(shop.dm(), sold.no)->outPay, Won(-500));  // the amount as typed
    // The 9,000 passed in is dropped, since a "서비스" line is always free.
    const ProductLine free = VisitLines::AddProductLine(shop.dm(), A, VisitShop::Quoted, u"서비스"_s, Won(9000));
    const ProductLine stored = *RowStore<ProductLine>::Load(shop.dm(), free.no);
    EXPECT_EQ(stored.outPay, Won(0));
    EXPECT_EQ(QStringList({stored.gono, stored.barcode, stored.sangpumName}),
              QStringList({A, VisitShop::QuotedBarcode, VisitShop::QuotedName}));
}

TEST(VisitLines, BadInputAddsNothing)
{
    VisitShop shop;
    // The first package has 0 of 5 uses left, the second has uses but belongs to B. Together with
    // a missing number they must all give the same message.
    const qint64 used = shop.AddPackage(A, shop.perm.code, 5, 0);
    const qint64 others = shop.AddPackage(B, shop.perm.code, 5, 5);
    const QString noUse = u"이용할 잔여 횟수가 없습니다."_s;
    struct Case {
        const char* what;
        std::function<void()> call;
        QString message;  // empty: any message
    };
    // The calls are stored, not run, so that each one happens between two snapshots in the loop
    // below.
    const std::vector<Case> cases = {
        {"kind of a treatment", [&] { VisitLines::AddTreatmentLine(shop.dm(), A, shop.cut, u"선불"_s, {}, {}); }, {}},
        {"blank kind", [&] { VisitLines::AddTreatmentLine(shop.dm(), A, shop.cut, {}, {}, {}); }, {}},
        {"unknown customer",
         [&] { VisitLines::AddTreatmentLine(shop.dm(), u"0999"_s, shop.cut, u"후불"_s, {}, {}); },
         {}},
        {"unknown product", [&] { VisitLines::AddProductLine(shop.dm(), A, 404, u"후불"_s, Won(1)); },
         u"등록된 상품이 없습니다."_s},
        {"kind of a product", [&] { VisitLines::AddProductLine(shop.dm(), A, 7, u"판매"_s, Won(1)); }, {}},
        {"package used up", [&] { VisitLines::AddPackageLine(shop.dm(), A, used); }, noUse},
        {"another customer's package", [&] { VisitLines::AddPackageLine(shop.dm(), A, others); }, noUse},
        {"no such package", [&] { VisitLines::AddPackageLine(shop.dm(), A, 999); }, noUse},
        {"line already gone", [&] { VisitLines::RemoveTreatmentLine(shop.dm(), 42); }, {}},
        {"product line already gone", [&] { VisitLines::RemoveProductLine(shop.dm(), 42); }, {}},
    };
    // Taken after the packages are inserted, because their rows are part of the snapshot.
    const QStringList before = shop.Snapshot();
    for (const Case& c : cases) {
        const QString message = MessageOf(c.call);
        EXPECT_NE(message, u"(no error)"_s) << c.what;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(message, c.message) << c.what;
        }
        // A refused package line must leave the remaining uses alone too, which the Registry rows
        // in the snapshot show.
        EXPECT_EQ(shop.Snapshot(), before) << c.what;
    }
}

// A use is taken when the line is added and given back, to the row it came
// from, by removing the line ("취소", Delete) or discarding the visit.
TEST(VisitLines, PackageUsesGoBackToTheirOwnRow)
{
    // With two packages for the same customer and treatment, a use can only find its way back
    // through the line's registryNo. Matching by customer and treatment code could credit the
    // wrong row.
    VisitShop shop;
    // Two packages of the same treatment, and one of another customer.
    const qint64 first = shop.AddPackage(A, shop.perm.code, 10, 4);
    const qint64 second = shop.AddPackage(A, shop.perm.code, 10, 9);
    const qint64 theirs = shop.AddPackage(B, shop.perm.code, 10, 4);

    // Takes the use from the second package, 9 to 8, and leaves the first at 4. The line is free
    // of charge, and its damdang comes from the package.
    const TreatmentLine line = VisitLines::AddPackageLine(shop.dm(), A, second);
    EXPECT_EQ(line.gjong, u"선불"_s);
    EXPECT_EQ(line.outPay, Won(0));
    EXPECT_EQ(line.damdang, u"박실장"_s);
    EXPECT_EQ(line.registryNo, second);
    EXPECT_EQ(QList<int>({shop.JanCnt(first), shop.JanCnt(second)}), QList<int>({4, 8}));
    // Changes the text fields only. Had it taken a use as well, the count after the removal below
    // would not be back at 9.
    VisitLines::ApplyPackageLine(shop.dm(), line.no, u"최원장"_s, u"두피"_s);
    const TreatmentLine applied = *RowStore<TreatmentLine>::Load(shop.dm(), line.no);
    EXPECT_EQ(QStringList({applied.damdang, applied.bigo}), QStringList({u"최원장"_s, u"두피"_s}));

    VisitLines::RemoveTreatmentLine(shop.dm(), line.no);  // "취소" or Delete
    EXPECT_EQ(QList<int>({shop.JanCnt(first), shop.JanCnt(second), shop.JanCnt(theirs)}), QList<int>({4, 9, 4}));

    // Two lines of one package and one of the other, then the screen is closed.
    VisitLines::AddPackageLine(shop.dm(), A, second);
    VisitLines::AddPackageLine(shop.dm(), A, second);
    VisitLines::AddPackageLine(shop.dm(), A, first);
    VisitLines::AddTreatmentLine(shop.dm(), A, shop.perm, u"후불"_s, {}, {});
    VisitLines::AddProductLine(shop.dm(), A, VisitShop::Shampoo, u"후불"_s, Won(15000));
    // One use off the first package, 4 to 3, and two off the second, 9 to 7.
    EXPECT_EQ(QList<int>({shop.JanCnt(first), shop.JanCnt(second)}), QList<int>({3, 7}));
    VisitLines::DiscardVisit(shop.dm());
    // Both lines of the second package must be counted when the uses return; giving back one per
    // package would leave it at 8.
    EXPECT_EQ(QList<int>({shop.JanCnt(first), shop.JanCnt(second), shop.JanCnt(theirs)}), QList<int>({4, 9, 4}));
    EXPECT_EQ(shop.Count(u"ClinicTemp"_s) + shop.Count(u"SalesTemp"_s), 0);
}

// The line that takes the last use brings the count to 0, and the next one is refused before it
// can go to -1 or leave a line behind.
TEST(VisitLines, TheLastUseIsTakenOnce)
{
    VisitShop shop;
    const qint64 package = shop.AddPackage(A, shop.cut.code, 3, 1);
    VisitLines::AddPackageLine(shop.dm(), A, package);
    EXPECT_EQ(MessageOf([&] { VisitLines::AddPackageLine(shop.dm(), A, package); }), u"이용할 잔여 횟수가 없습니다."_s);
    EXPECT_EQ(shop.JanCnt(package), 0);
    EXPECT_EQ(shop.Count(u"ClinicTemp"_s), 1);
}

TEST(VisitLines, LeftoversOfAnotherCustomerAreDiscardedOfTheSameResumed)
{
    VisitShop shop;
    const qint64 aPackage = shop.AddPackage(A, shop.perm.code, 5, 5);
    const qint64 bPackage = shop.AddPackage(B, shop.perm.code, 5, 5);
    // With no lines waiting there is nothing to report, so the message is empty.
    EXPECT_EQ(VisitLines::OpenVisit(shop.dm(), A), QString());

    // A's visit interrupted: a treatment, a package use, a product.
    VisitLines::AddTreatmentLine(shop.dm(), A, shop.cut, u"후불"_s, {}, {});
    VisitLines::AddPackageLine(shop.dm(), A, aPackage);
    VisitLines::AddProductLine(shop.dm(), A, VisitShop::Shampoo, u"후불"_s, Won(15000));

    // Opened for A again: everything is still there.
    EXPECT_EQ(VisitLines::OpenVisit(shop.dm(), A), u"저장되지 않은 내역을 불러왔습니다."_s);
    EXPECT_EQ(shop.Count(u"ClinicTemp"_s), 2);
    EXPECT_EQ(shop.Count(u"SalesTemp"_s), 1);
    // Still 4 of 5: resuming keeps the use that was taken when the line was added and does not
    // take it again.
    EXPECT_EQ(shop.JanCnt(aPackage), 4);

    // Opened for B: A's lines go, A's use goes back to A's package.
    QSignalSpy tables(&shop.dm(), &Dm::tableChanged);
    EXPECT_EQ(VisitLines::OpenVisit(shop.dm(), B), u"다른 고객[00001]의 저장되지 않은 내역을 취소했습니다."_s);
    EXPECT_EQ(shop.Count(u"ClinicTemp"_s) + shop.Count(u"SalesTemp"_s), 0);
    EXPECT_EQ(shop.JanCnt(aPackage), 5);
    EXPECT_EQ(shop.JanCnt(bPackage), 5);
    EXPECT_GE(tables.count(), 3);

    // B's visit settles only B's lines.
    VisitLines::AddPackageLine(shop.dm(), B, bPackage);
    VisitSettlement::SettleVisit(shop.dm(), B, SettleMode::Cash, QDate(2026, 12, 15));
    EXPECT_EQ(shop.dm().Scalar(u"SELECT count(*) FROM \"Clinic\" WHERE Gono = ?"_s, {A}).toInt(), 0);
    EXPECT_EQ(shop.dm().Scalar(u"SELECT count(*) FROM \"Clinic\" WHERE Gono = ?"_s, {B}).toInt(), 1);
}

// inpay sums the "후불" lines, 50,000 + 15,000 = 65,000, and preInpay the "정액" lines, 20,000 + 9,000
// = 29,000. clinic and sales split the same 94,000 by treatments and products instead.
TEST(VisitLines, TotalsByKind)
{
    VisitShop shop;
    const qint64 package = shop.AddPackage(A, shop.perm.code, 5, 5);
    EXPECT_EQ(VisitLines::RecalcTotals(shop.dm()).total, Won(0));
    VisitLines::AddTreatmentLine(shop.dm(), A, shop.perm, u"후불"_s, {}, {});             // 50,000
    VisitLines::AddTreatmentLine(shop.dm(), A, shop.cut, u"정액"_s, {}, {});              // 20,000
    VisitLines::AddTreatmentLine(shop.dm(), A, shop.cut, u"서비스"_s, {}, {});            // 0
    VisitLines::AddPackageLine(shop.dm(), A, package);                                    // 0
    VisitLines::AddProductLine(shop.dm(), A, VisitShop::Shampoo, u"후불"_s, Won(15000));  // 15,000
    VisitLines::AddProductLine(shop.dm(), A, VisitShop::Quoted, u"정액"_s, Won(9000));    // 9,000
    // Added and removed again, so its 7,000 must not show up; otherwise the total would be
    // 101,000.
    const ProductLine gone = VisitLines::AddProductLine(shop.dm(), A, VisitShop::Quoted, u"후불"_s, Won(7000));
    VisitLines::RemoveProductLine(shop.dm(), gone.no);
    const VisitTotals t = VisitLines::RecalcTotals(shop.dm());
    EXPECT_EQ(QList<qint64>({t.total.Value(), t.clinic.Value(), t.sales.Value(), t.inpay.Value(), t.preInpay.Value()}),
              QList<qint64>({94000, 70000, 24000, 65000, 29000}));
}

TEST(ProductLookup, SearchesBindWhatIsTyped)
{
    VisitShop shop;
    struct Case {
        const char* what;
        std::optional<Product> found;
        int code;  // 0: nothing found
    };
    // The searches run while this array is built. A barcode has to match in full, so "8801" does
    // not find 880123, and the quoted input is compared as plain text. NearestByName ignores case
    // and returns the first name at or after the input: "P" lies past "O'Neil" and lands on "샴푸",
    // while nothing follows "힣".
    const Case cases[] = {
        {"barcode with quotes", ProductLookup::FindByBarcode(shop.dm(), VisitShop::QuotedBarcode), VisitShop::Quoted},
        {"plain barcode", ProductLookup::FindByBarcode(shop.dm(), u"880123"_s), VisitShop::Shampoo},
        {"barcode prefix", ProductLookup::FindByBarcode(shop.dm(), u"8801"_s), 0},
        {"injection", ProductLookup::FindByBarcode(shop.dm(), u"x' OR '1'='1"_s), 0},
        {"name start", ProductLookup::NearestByName(shop.dm(), u"o'n"_s), VisitShop::Quoted},
        {"nearest after", ProductLookup::NearestByName(shop.dm(), u"P"_s), VisitShop::Shampoo},
        {"past the last", ProductLookup::NearestByName(shop.dm(), u"힣"_s), 0},
        {"by code", ProductLookup::Load(shop.dm(), VisitShop::Quoted), VisitShop::Quoted},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found ? c.found->code : 0, c.code) << c.what;
    EXPECT_EQ(ProductLookup::Load(shop.dm(), VisitShop::Shampoo)->jaego, 5);

    const std::vector<QVariantList> rows = ProductLookup::Rows().Read(shop.dm(), 0, 10);
    // Fatal on purpose, because the next line indexes the first row.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at(0).toInt(), VisitShop::Quoted);  // "O'Neil" sorts before "샴푸"
}
