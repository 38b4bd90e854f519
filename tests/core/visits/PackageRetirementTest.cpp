/*
 * Checks how used-up packages leave Registry for UsedRegistry, and when they must not. Packages
 * are added through a VisitShop, RetireUsedPackages runs, and the tests compare the count it
 * returns with the rows left in one table and found in the other. The second test puts working
 * lines in between, because a line takes its use off the package before the visit is settled.
 */
#include "VisitShop.h"

#include "core/common/Clock.h"
#include "core/db/RowStore.h"
#include "core/visits/PackageRetirement.h"
#include "core/visits/UsedPackage.h"
#include "core/visits/VisitLines.h"
#include "core/visits/VisitSettlement.h"

#include <gtest/gtest.h>
#include <QSqlQuery>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

const QString A = u"00001"_s;
const QString B = u"00002"_s;

// Lists the rows still in Registry whatever their JanCnt, so a used-up package that was not moved
// shows up here too.
QList<qint64> OpenPackages(Dm& dm)
{
    QList<qint64> out;
    QSqlQuery q = dm.Run(u"SELECT No FROM \"Registry\" ORDER BY No"_s);
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}

}  // namespace

TEST(PackageRetirement, UsedUpPackagesOfEveryCustomerMove)
{
    VisitShop shop;
    shop.dm().Run(u"UPDATE \"Registry\" SET JanCnt = 0"_s);
    const qint64 aDone = shop.AddPackage(A, shop.perm.code, 10, 0);
    const qint64 aOpen = shop.AddPackage(A, shop.perm.code, 10, 1);
    // A remainder below zero counts as used up as well, so this row must move and keep its -1.
    const qint64 bDone = shop.AddPackage(B, shop.cut.code, 3, -1);
    // Gives the row values of its own in these columns, so that one lost or swapped in the move
    // shows in the comparison below.
    shop.dm().Run(
        u"UPDATE \"Registry\" SET GTime = '09:12', GWeek = '일', GMonth = '2026-11', Damdangpay = 1234.5, "
        "MiPay = 50000, InPay = 250000 WHERE No = ?"_s,
        {aDone});
    Clock::Fix(QDateTime(QDate(2026, 12, 20), QTime(18, 0)));

    EXPECT_EQ(PackageRetirement::RetireUsedPackages(shop.dm()), 2);
    EXPECT_EQ(OpenPackages(shop.dm()), QList<qint64>({aOpen}));
    QSqlQuery q = shop.dm().Run(u"SELECT * FROM \"UsedRegistry\" ORDER BY No"_s);
    ASSERT_TRUE(q.next());
    const UsedPackage a = RowStore<UsedPackage>::Read(q);
    // GDate becomes the day of the move, 2026-12-20, while the registration day goes to RDate.
    EXPECT_EQ(QStringList({a.gono, a.gDate, a.rDate, a.rTime, a.rWeek, a.rMonth, a.clinicName, a.damdang, a.payGubun}),
              QStringList({A, u"2026-12-20"_s, u"2026-11-01"_s, u"09:12"_s, u"일"_s, u"2026-11"_s, u"펌"_s, u"박실장"_s,
                           u"현금"_s}));
    EXPECT_EQ(QList<qint64>({a.code, a.outCnt, a.janCnt, a.outPay.Value(), a.inPay.Value(), a.miPay.Value()}),
              QList<qint64>({2, 10, 0, 300000, 250000, 50000}));
    EXPECT_DOUBLE_EQ(a.damdangPay.Value(), 1234.5);
    ASSERT_TRUE(q.next());
    const UsedPackage b = RowStore<UsedPackage>::Read(q);
    EXPECT_EQ(b.gono, B);
    EXPECT_EQ(b.janCnt, -1);
    EXPECT_FALSE(q.next());
    q.finish();

    EXPECT_EQ(PackageRetirement::RetireUsedPackages(shop.dm()), 0);
    (void)bDone;
}

// The card flow may retire packages while a visit is open: a package whose
// last use a working line holds stays until that visit ends.
TEST(PackageRetirement, APackageAWorkingLineHoldsStays)
{
    VisitShop shop;
    const qint64 held = shop.AddPackage(A, shop.perm.code, 2, 1);
    const qint64 other = shop.AddPackage(B, shop.perm.code, 2, 0);
    VisitLines::AddPackageLine(shop.dm(), A, held);
    // JanCnt is already 0 while the line is open, so the count alone cannot tell this package from
    // B's.
    EXPECT_EQ(shop.JanCnt(held), 0);

    EXPECT_EQ(PackageRetirement::RetireUsedPackages(shop.dm()), 1);  // B's only
    EXPECT_EQ(OpenPackages(shop.dm()), QList<qint64>({held}));

    // Discarded: the use is back, the package open again.
    VisitLines::DiscardVisit(shop.dm());
    EXPECT_EQ(shop.JanCnt(held), 1);
    EXPECT_EQ(PackageRetirement::RetireUsedPackages(shop.dm()), 0);

    // Settled: now it is used up and goes.
    VisitLines::AddPackageLine(shop.dm(), A, held);
    VisitSettlement::SettleVisit(shop.dm(), A, SettleMode::Cash, QDate(2026, 12, 15));
    EXPECT_EQ(PackageRetirement::RetireUsedPackages(shop.dm()), 1);
    EXPECT_TRUE(OpenPackages(shop.dm()).isEmpty());
    // The retirement day comes from the clock.
    EXPECT_EQ(shop.dm().Scalar(u"SELECT GDate FROM \"UsedRegistry\" WHERE Gono = ?"_s, {A}).toString(),
              u"2026-12-15"_s);
    (void)other;
}
