// A visit is one transaction: a process killed at any moment leaves each
// visit whole or absent, and every use of a package either still on its row,
// held by a working line, or posted. A forked child enters visits for fresh
// customers in a loop and is killed with SIGKILL at random moments; the
// parent checks the file after each kill and opens the visit form again.
//
// VELMIRA_DURABILITY_KILLS (default 200) and VELMIRA_DURABILITY_SEED (default
// from the clock) change the run; the seed is printed so a failure repeats.

#include "support/core/TempHome.h"

#include "core/customers/CustomerStore.h"
#include "core/db/RowStore.h"
#include "core/visits/Package.h"
#include "core/visits/VisitLines.h"
#include "core/visits/VisitSettlement.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <cstdio>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

const QDate kVisitDay(2026, 12, 15);
constexpr double kStartStock = 1000;
constexpr double kStartBonus = 50000;
constexpr int kProducts[] = {7, 8};
const ClinicStyle kCut{
    .no = 0, .code = 1, .name = u"커트"_s, .pay = Won(20000), .su = 1, .setPay = Won(20000), .damdang = 10};

int EnvInt(const char* name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariable(name).toInt(&ok);
    return ok ? v : fallback;
}

// What the child enters for customer number n: one treatment, two package
// uses (every third visit gives one back), a product in cash and one from
// stored value; the button follows n.
int UsesKept(qint64 n)
{
    return n % 3 == 0 ? 1 : 2;
}

// One customer with a package of three uses, and the visit entered for them.
void EnterOneVisit(Dm& dm, qint64 n)
{
    const QString gono = u"%1"_s.arg(n, 5, 10, QLatin1Char('0'));
    qint64 package = 0;
    {
        Dm::Transaction t(dm);
        Customer c;
        c.gono = gono;
        c.name = u"손님"_s;
        c.bonusJanPay = Points(kStartBonus);
        CustomerStore::Insert(dm, c);
        Package p;
        p.gono = gono;
        p.code = kCut.code;
        p.clinicName = kCut.name;
        p.outCnt = 3;
        p.janCnt = 3;
        package = RowStore<Package>::Insert(dm, p);
        t.Commit();
    }
    VisitLines::OpenVisit(dm, gono);
    VisitLines::AddTreatmentLine(dm, gono, kCut, u"후불"_s, u"박실장"_s, {});
    const TreatmentLine use = VisitLines::AddPackageLine(dm, gono, package);
    VisitLines::AddPackageLine(dm, gono, package);
    VisitLines::AddProductLine(dm, gono, kProducts[0], u"후불"_s, Won(15000));
    VisitLines::AddProductLine(dm, gono, kProducts[1], u"정액"_s, Won(9000));
    if (UsesKept(n) == 1)
        VisitLines::RemoveTreatmentLine(dm, use.no);
    VisitSettlement::SettleVisit(dm, gono, static_cast<SettleMode>(n % 4), kVisitDay);
}

qint64 NextCustomer(Dm& dm)
{
    return dm.Scalar(u"SELECT coalesce(max(CAST(Gono AS INTEGER)), 0) FROM \"Gomast\""_s).toLongLong() + 1;
}

// Tells the parent through ready once the file is open, then enters visits
// until it is killed.
[[noreturn]] void ChildLoop(const QString& dbPath, int ready)
{
    try {
        Dm dm(dbPath);
        const char byte = 1;
        if (write(ready, &byte, 1) != 1)
            _exit(4);
        for (qint64 n = NextCustomer(dm);; ++n)
            EnterOneVisit(dm, n);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "child failed: %s\n", e.what());
    }
    _exit(3);
}

qint64 Int(Dm& dm, const QString& sql, const QVariantList& values = {})
{
    return dm.Scalar(sql, values).toLongLong();
}
double Real(Dm& dm, const QString& sql, const QVariantList& values = {})
{
    return dm.Scalar(sql, values).toDouble();
}

// Every invariant the file must keep, whatever moment the child died at.
// Read in a few grouped statements: the shop grows with every kill.
void CheckInvariants(Dm& dm, int kill)
{
    SCOPED_TRACE(kill);
    const QString perCustomer =
        u"SELECT Gono, count(*) AS n, sum(CASE WHEN PayGubun = '정액' THEN 0 ELSE OutPay END) AS turnover, "
        "sum(MiPay) AS owing, sum(BonusPoint) AS bonus FROM \"%1\" GROUP BY Gono"_s;
    QSqlQuery q = dm.Run(
        u"SELECT g.Gono, g.Outpay, g.MiPay, g.BonusJanPay, g.Incount, g.LastDate, "
        "coalesce(c.n, 0), coalesce(s.n, 0), coalesce(c.turnover, 0) + coalesce(s.turnover, 0), "
        "coalesce(c.owing, 0) + coalesce(s.owing, 0), coalesce(c.bonus, 0) + coalesce(s.bonus, 0) "
        "FROM \"Gomast\" g LEFT JOIN ("_s +
        perCustomer.arg(u"Clinic"_s) + u") c ON c.Gono = g.Gono LEFT JOIN ("_s + perCustomer.arg(u"Sales"_s) +
        u") s ON s.Gono = g.Gono"_s);
    while (q.next()) {
        const QString gono = q.value(0).toString();
        SCOPED_TRACE(gono.toStdString());
        const qint64 clinic = q.value(6).toLongLong();
        const bool posted = clinic > 0;
        // Whole or absent.
        EXPECT_EQ(clinic, posted ? 1 + UsesKept(gono.toLongLong()) : 0);
        EXPECT_EQ(q.value(7).toLongLong(), posted ? 2 : 0);
        // Totals as the rows imply.
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), q.value(8).toDouble());
        EXPECT_DOUBLE_EQ(q.value(2).toDouble(), q.value(9).toDouble());
        EXPECT_DOUBLE_EQ(q.value(3).toDouble(), kStartBonus + q.value(10).toDouble());
        EXPECT_EQ(q.value(4).toDouble(), posted ? 1 : 0);
        EXPECT_EQ(q.value(5).toString(), posted ? u"2026-12-15"_s : QString());
    }
    q.finish();

    for (int code : kProducts)
        EXPECT_EQ(Real(dm, u"SELECT Jaego FROM \"Sangpum\" WHERE Code = ?"_s, {code}),
                  kStartStock - Int(dm, u"SELECT count(*) FROM \"Sales\" WHERE Code = ?"_s, {code}))
            << code;

    // Every use of a package is on its row, held by a working line, or posted.
    QSqlQuery p = dm.Run(
        u"SELECT r.Gono, r.OutCnt, r.JanCnt, coalesce(h.n, 0), coalesce(u.n, 0) FROM \"Registry\" r "
        "LEFT JOIN (SELECT RegistryNo, count(*) AS n FROM \"ClinicTemp\" GROUP BY RegistryNo) h "
        "ON h.RegistryNo = r.No "
        "LEFT JOIN (SELECT Gono, Code, count(*) AS n FROM \"Clinic\" WHERE Gjong = '선불' GROUP BY Gono, Code) u "
        "ON u.Gono = r.Gono AND u.Code = CAST(r.Code AS TEXT)"_s);
    while (p.next())
        EXPECT_EQ(p.value(2).toLongLong() + p.value(3).toLongLong() + p.value(4).toLongLong(), p.value(1).toLongLong())
            << p.value(0).toString().toStdString();
    p.finish();

    // Working lines belong to one visit at most.
    EXPECT_LE(Int(dm,
                  u"SELECT count(DISTINCT Gono) FROM (SELECT Gono FROM \"ClinicTemp\" UNION ALL "
                  "SELECT Gono FROM \"SalesTemp\")"_s),
              1);
}

// Uses that working lines hold, per package row.
std::map<qint64, qint64> HeldUses(Dm& dm)
{
    std::map<qint64, qint64> held;
    QSqlQuery q = dm.Run(u"SELECT RegistryNo, count(*) FROM \"ClinicTemp\" WHERE RegistryNo > 0 GROUP BY RegistryNo"_s);
    while (q.next())
        held[q.value(0).toLongLong()] = q.value(1).toLongLong();
    return held;
}

qint64 JanCnt(Dm& dm, qint64 no)
{
    return Int(dm, u"SELECT JanCnt FROM \"Registry\" WHERE No = ?"_s, {no});
}

// Opens the visit form as the next operator would: for the interrupted
// customer (lines resumed, uses still held) or for another one (lines
// dropped, each use back on its own row).
void Reopen(Dm& dm, bool sameCustomer, int kill)
{
    SCOPED_TRACE(kill);
    const QString owner =
        dm.Scalar(u"SELECT Gono FROM \"ClinicTemp\" UNION SELECT Gono FROM \"SalesTemp\""_s).toString();
    const std::map<qint64, qint64> held = HeldUses(dm);
    std::map<qint64, qint64> janBefore;
    for (const auto& [no, count] : held)
        janBefore[no] = JanCnt(dm, no);
    const qint64 lines =
        Int(dm, u"SELECT (SELECT count(*) FROM \"ClinicTemp\") + (SELECT count(*) FROM \"SalesTemp\")"_s);

    if (owner.isEmpty()) {
        EXPECT_EQ(VisitLines::OpenVisit(dm, u"00000"_s), QString());
        return;
    }
    if (sameCustomer) {
        EXPECT_EQ(VisitLines::OpenVisit(dm, owner), u"저장되지 않은 내역을 불러왔습니다."_s);
        EXPECT_EQ(Int(dm, u"SELECT (SELECT count(*) FROM \"ClinicTemp\") + (SELECT count(*) FROM \"SalesTemp\")"_s),
                  lines);
        for (const auto& [no, count] : held)
            EXPECT_EQ(JanCnt(dm, no), janBefore[no]);
        VisitLines::DiscardVisit(dm);  // the operator closes it with "취소"
    } else {
        EXPECT_EQ(VisitLines::OpenVisit(dm, u"00000"_s),
                  u"다른 고객[%1]의 저장되지 않은 내역을 취소했습니다."_s.arg(owner));
    }
    EXPECT_EQ(Int(dm, u"SELECT (SELECT count(*) FROM \"ClinicTemp\") + (SELECT count(*) FROM \"SalesTemp\")"_s), 0);
    for (const auto& [no, count] : held)
        EXPECT_EQ(JanCnt(dm, no), janBefore[no] + count) << no;
}

}  // namespace

TEST(VisitDurability, KilledAtRandomMomentsEveryVisitIsWholeOrAbsent)
{
    const int kills = EnvInt("VELMIRA_DURABILITY_KILLS", 200);
    const quint32 seed =
        quint32(EnvInt("VELMIRA_DURABILITY_SEED", int(QDateTime::currentMSecsSinceEpoch() & 0x7fffffff)));
    std::printf("VisitDurability: seed %u, %d kills (VELMIRA_DURABILITY_SEED, VELMIRA_DURABILITY_KILLS)\n", seed,
                kills);
    std::fflush(stdout);
    RecordProperty("seed", std::to_string(seed));

    TempHome home;
    QString dbPath;
    {
        OpenedDatabase db = home.Open();
        Dm& dm = *db.dm;
        dbPath = dm.DatabasePath();
        dm.Run(u"UPDATE \"Setup\" SET ClinicCash = 5, ClinicCredit = 3, SaleCash = 10, SaleCredit = 2"_s);
        for (int code : kProducts)
            dm.Run(u"INSERT INTO \"Sangpum\" (Code, BarCode, Name, OutPay, Jaego) VALUES (?, ?, ?, 15000, ?)"_s,
                   {code, u"88%1"_s.arg(code), u"상품%1"_s.arg(code), kStartStock});
    }

    // Kills spread over the time of about two visits from the moment the
    // child has the file open, however fast this machine and its disk are.
    QElapsedTimer timer;
    qint64 visitUs = 0;
    {
        Dm dm(dbPath);
        timer.start();
        EnterOneVisit(dm, NextCustomer(dm));
        visitUs = timer.nsecsElapsed() / 1000;
    }
    const unsigned spanUs = unsigned(std::max<qint64>(20000, 2 * visitUs));

    QRandomGenerator rng(seed);
    int posted = 0;
    int customers = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const unsigned delayUs = rng.bounded(spanUs);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            ChildLoop(dbPath, ready[1]);
        }
        close(ready[1]);
        char byte = 0;
        const bool opened = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        if (opened)
            usleep(delayUs);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(opened && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself: " << status;

        Dm dm(dbPath);
        CheckInvariants(dm, kill);
        Reopen(dm, rng.bounded(2u) == 0, kill);
        CheckInvariants(dm, kill);
        if (::testing::Test::HasFailure())
            FAIL() << "seed " << seed << ", kill " << kill;
        posted = int(Int(dm, u"SELECT count(DISTINCT Gono) FROM \"Clinic\""_s));
        customers = int(Int(dm, u"SELECT count(*) FROM \"Gomast\""_s));
    }
    std::printf("VisitDurability: %d of %d customers' visits posted across %d kills (one visit %lld us)\n", posted,
                customers, kills, static_cast<long long>(visitUs));
    EXPECT_GT(posted, 0);
}
