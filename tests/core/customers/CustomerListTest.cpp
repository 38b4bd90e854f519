/*
 * Tests the customer list, which pages through a large table with the help of sampled positions,
 * by comparing it with the full ordered query. Random but repeatable customers give long runs of
 * equal, empty and null values, the places where paging could skip or repeat a row. The same
 * sources are kept through inserts, deletes, renumbering and a restored database file, so anything
 * they remember must be renewed by a refresh. Further tests cover jumps, the stored row count and
 * its repair, sampling during idle time, and the query plans of the statements run.
 */
#include "support/core/TempHome.h"

#include "core/customers/CustomerListModel.h"
#include "core/customers/CustomerNumberChange.h"
#include "core/db/CustomerCounter.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QSqlQuery>
#include <QTest>

#include <random>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

using Order = CustomerListSource::Order;
// The order matters: Sources builds its list from this array, and a test takes the number-ordered
// source by index 2.
constexpr Order kOrders[] = {Order::Entry, Order::Name, Order::Gono};

// A few thousand customers whose names and numbers repeat, differ only in
// letter case, or are empty (both '' and NULL), so that runs of equal
// values cross the sample boundaries.
void AddCustomers(Dm& dm, int count, unsigned seed)
{
    // Several entries differ only in case, and one name is listed twice, so ties are common in
    // name order and the key has to separate them.
    const QVariant names[] = {u"김민지"_s, u"이서연"_s, u"kim"_s, u"Kim"_s, u"KIM"_s,    u""_s,   QVariant(),
                              u"박지현"_s, u"a"_s,      u"B"_s,   u"b"_s,   u"김민지"_s, u"Zed"_s};
    // A fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937 rng(seed);
    Dm::Transaction tx(dm);
    for (int i = 0; i < count; ++i) {
        // About one customer in five gets a numbered guest name from a pool of 300; the others
        // draw from the short list above.
        const QVariant name = rng() % 5 == 0 ? QVariant(u"손님%1"_s.arg(rng() % 300)) : names[rng() % std::size(names)];
        // Padded to five digits, so 42 becomes 00042. With 4000 possible values for thousands of
        // rows, many numbers repeat.
        QVariant gono = u"%1"_s.arg(rng() % 4000, 5, 10, QLatin1Char('0'));
        if (rng() % 50 == 0)
            gono = QVariant();
        else if (rng() % 20 == 0)
            gono = u"a%1"_s.arg(rng() % 30);
        else if (rng() % 20 == 0)
            gono = u"A%1"_s.arg(rng() % 30);
        dm.Run(u"INSERT INTO \"Gomast\" (Gono, Name) VALUES (?, ?)"_s, {gono, name});
    }
    // Leaving the scope without this would roll back all the inserts.
    tx.Commit();
}

// The list as the plain ordered statement gives it.
std::vector<qint64> Plain(Dm& dm, Order order)
{
    // Ending on No makes the order complete: rows whose name or number is equal, ignoring case,
    // still have one fixed sequence to compare against.
    const QString by = order == Order::Entry  ? u"No"_s
                       : order == Order::Name ? u"Name COLLATE NOCASE, No"_s
                                              : u"Gono COLLATE NOCASE, No"_s;
    QSqlQuery q = dm.Run(u"SELECT No FROM \"Gomast\" ORDER BY "_s + by);
    std::vector<qint64> nos;
    while (q.next())
        nos.push_back(q.value(0).toLongLong());
    return nos;
}

std::string Name(Order order)
{
    return order == Order::Entry ? "entry" : (order == Order::Name ? "name" : "number");
}

// Same rows in the same order, the same count, and every customer's
// position, read in pages of an odd size that straddle the samples.
void ExpectSameAsPlain(Dm& dm, CustomerListSource& source, const std::string& when)
{
    SCOPED_TRACE(when + ", " + Name(source.CurrentOrder()) + " order");
    // The tests change rows through the data module directly, so the source has to be told to look
    // again.
    source.Refresh();
    const std::vector<qint64> plain = Plain(dm, source.CurrentOrder());
    // A failed ASSERT leaves only this helper, so the calling test still goes on to the other
    // orders.
    ASSERT_EQ(source.Count(), qint64(plain.size()));
    std::vector<qint64> paged;
    // The page size does not divide the 1000 rows between samples: the page starting at 674 ends
    // at 1010 and so crosses the sample at 1000. The bound runs slightly past the end, so a last
    // page may be short or empty without adding rows.
    for (qint64 first = 0; first < qint64(plain.size()) + 10; first += 337)
        for (const QVariantList& row : source.Page(first, 337))
            paged.push_back(row.at(0).toLongLong());
    ASSERT_EQ(paged, plain);
    for (size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(source.PositionOf(plain[i]), qint64(i)) << "No " << plain[i];
    // No customer has a negative key, so this is the answer for an unknown one.
    EXPECT_EQ(source.PositionOf(-5), -1);
}

struct Sources {
    explicit Sources(Dm& dm)
    {
        // One source for each order, built once and then reused across changes, so that outdated
        // positions would be noticed.
        for (Order o : kOrders)
            list.push_back(std::make_unique<CustomerListSource>(dm, o, QStringList{u"Gono"_s, u"Name"_s}));
    }
    std::vector<std::unique_ptr<CustomerListSource>> list;
};

void ExpectAllSameAsPlain(Dm& dm, Sources& sources, const std::string& when)
{
    for (auto& s : sources.list)
        ExpectSameAsPlain(dm, *s, when);
}

qint64 TrueCount(Dm& dm)
{
    // Counts the rows themselves and does not use the stored counter, so it can serve to check it.
    return dm.Scalar(u"SELECT count(*) FROM \"Gomast\""_s).toLongLong();
}

}  // namespace

TEST(CustomerList, SameRowsAndPositionsAsThePlainOrderThroughChangesAndARestore)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    AddCustomers(dm, 3500, 1);
    Sources sources(dm);
    ExpectAllSameAsPlain(dm, sources, "fresh");
    const QString backup = home.File(u"backup.db"_s);
    // Writes a complete copy of the open database to a new file while it still holds 3500
    // customers.
    dm.Run(u"VACUUM INTO ?"_s, {backup});

    AddCustomers(dm, 700, 2);
    ExpectAllSameAsPlain(dm, sources, "after inserts");

    // Deleting rows spread over the list, the first and the last included.
    const std::vector<qint64> byName = Plain(dm, Order::Name);
    // With 4200 rows this removes 44, at indexes 0, 97 and so on up to 4171. The last row, 4199,
    // is not a multiple of 97 and is deleted separately below.
    for (size_t i = 0; i < byName.size(); i += 97)
        dm.Run(u"DELETE FROM \"Gomast\" WHERE No = ?"_s, {byName[i]});
    dm.Run(u"DELETE FROM \"Gomast\" WHERE No = ?"_s, {byName.back()});
    ExpectAllSameAsPlain(dm, sources, "after deletes");

    // Takes a customer near the front of the number order, so the new number moves it across
    // nearly the whole list.
    const qint64 moved = Plain(dm, Order::Gono)[10];
    ASSERT_EQ(CustomerNumberChange::Change(dm, moved, u"zz999"_s, home.File(u"Images"_s)),
              CustomerNumberChange::Outcome::Changed);
    // Takes a row from deep in the name order and moves it between the names a and b, leaving its
    // key unchanged.
    dm.Run(u"UPDATE \"Gomast\" SET Name = 'AAA' WHERE No = ?"_s, {Plain(dm, Order::Name)[3000]});
    ExpectAllSameAsPlain(dm, sources, "after a number and a name change");
    // The other numbers begin with a digit or the letter a, so zz999 sorts last and the position
    // is the count less one.
    EXPECT_EQ(sources.list[2]->PositionOf(moved), TrueCount(dm) - 1);

    // A restore replaces the file under a closed data module.
    dm.CloseAllTables();
    // The -wal and -shm files belong to the old database and must not be left beside the restored
    // one. QFile::copy also refuses to overwrite, so the old file has to go first.
    for (const QString& f : {u"velmira.db"_s, u"velmira.db-wal"_s, u"velmira.db-shm"_s})
        QFile::remove(HomeFolders::DataDir() + u'/' + f);
    ASSERT_TRUE(QFile::copy(backup, dm.DatabasePath()));
    dm.OpenAllTables();
    // The 700 later customers and the deletions are gone again, which proves the backup is what
    // was opened.
    EXPECT_EQ(TrueCount(dm), 3500);
    ExpectAllSameAsPlain(dm, sources, "after a restore");
}

TEST(CustomerList, JumpsLandOnTheRightCustomer)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    AddCustomers(dm, 2600, 3);
    CustomerListModel model(dm);
    for (Order o : kOrders) {
        SCOPED_TRACE(Name(o));
        model.SetOrder(o);
        const std::vector<qint64> plain = Plain(dm, o);
        ASSERT_EQ(model.rowCount(), int(plain.size()));
        // Starts at the last row, so it is reached by a jump and not by reading up to it. Rows
        // 1999 to 2001 lie on both sides of a sample.
        for (int row : {int(plain.size()) - 1, 0, int(plain.size()) / 2, 1999, 2000, 2001}) {
            EXPECT_EQ(model.KeyAt(row), plain[size_t(row)]) << "row " << row;
            EXPECT_EQ(model.RowOfKey(plain[size_t(row)]), row);
        }
        // 0 stands for no customer.
        EXPECT_EQ(model.KeyAt(int(plain.size())), 0) << "past the end";
    }
}

TEST(CustomerList, EmptyList)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    CustomerListModel model(*db.dm);
    for (Order o : kOrders) {
        model.SetOrder(o);
        EXPECT_EQ(model.rowCount(), 0);
        // An empty list answers as for a row past the end and for an unknown key: 0 and -1.
        EXPECT_EQ(model.KeyAt(0), 0);
        EXPECT_EQ(model.RowOfKey(1), -1);
    }
}

TEST(CustomerCounter, ExactThroughEveryChangeAndMendedByARecount)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    EXPECT_EQ(CustomerCounter::Count(dm), 0);
    AddCustomers(dm, 50, 4);
    // One statement removes many rows, and the stored count must fall by each of them.
    dm.Run(u"DELETE FROM \"Gomast\" WHERE No % 3 = 0"_s);
    {  // a rolled-back insert leaves the count as it was
        // Never committed, so the end of the block rolls the insert back.
        Dm::Transaction tx(dm);
        dm.Run(u"INSERT INTO \"Gomast\" (Gono) VALUES ('x')"_s);
    }
    EXPECT_EQ(CustomerCounter::Count(dm), TrueCount(dm));
    EXPECT_FALSE(CustomerCounter::Recount(dm.Db())) << "nothing to mend";

    // Another program sets it wrong, or drops it altogether.
    dm.Run(u"UPDATE \"GomastCount\" SET Rows = 7"_s);
    // Recount returns the wrong figure it found, here 7, and puts the true one in its place.
    EXPECT_EQ(CustomerCounter::Recount(dm.Db()), 7);
    EXPECT_EQ(CustomerCounter::Count(dm), TrueCount(dm));
    dm.Run(u"DROP TABLE \"GomastCount\""_s);
    // Without its table the counter gives a false result and does not throw, which lets the list
    // fall back to counting for itself.
    EXPECT_FALSE(CustomerCounter::Count(dm));
    CustomerListSource source(dm, Order::Name, {u"Name"_s});
    source.Refresh();
    EXPECT_EQ(source.Count(), TrueCount(dm)) << "counted without the counter";
    // -1 tells that there was no stored count at all, as opposed to a wrong one.
    EXPECT_EQ(CustomerCounter::Recount(dm.Db()), -1);
    EXPECT_EQ(CustomerCounter::Count(dm), TrueCount(dm));
    dm.Run(u"INSERT INTO \"Gomast\" (Gono) VALUES ('y')"_s);
    EXPECT_EQ(CustomerCounter::Count(dm), TrueCount(dm)) << "the triggers are back";
}

// While the program is idle, the list finds its order's whole position
// index, and again after a change; the rows it then shows are the plain
// order's.
TEST(CustomerList, PositionsAreFoundWhileIdle)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    // Added once for both orders: the first round starts with 3500 rows and the second with the
    // 4100 the first left behind.
    AddCustomers(dm, 3500, 4);
    for (Order o : {Order::Entry, Order::Name}) {
        SCOPED_TRACE(Name(o));
        CustomerListModel model(dm);
        model.SetOrder(o);
        // Checked before the event loop has had a turn, so no idle work can have run yet.
        EXPECT_FALSE(model.Source().SamplesComplete()) << "found only when idle";
        // qWaitFor keeps processing events while it waits, which gives the model the idle time it
        // needs. The 10 seconds are only an upper limit.
        ASSERT_TRUE(QTest::qWaitFor([&] { return model.Source().SamplesComplete(); }, 10000));
        // The first row and every 1,000th after it.
        const auto samplesFor = [](int rows) { return 1 + (rows - 1) / CustomerListSource::SampleStride; };
        // For 3500 rows this is 1 + 3499 / 1000 = 4, at rows 0, 1000, 2000 and 3000. After 600
        // more it is 5.
        EXPECT_EQ(model.Source().SampleCount(), samplesFor(model.rowCount()));

        AddCustomers(dm, 600, 5);
        model.Reload();
        EXPECT_FALSE(model.Source().SamplesComplete()) << "the change made them stale";
        ASSERT_TRUE(QTest::qWaitFor([&] { return model.Source().SamplesComplete(); }, 10000));
        EXPECT_EQ(model.Source().SampleCount(), samplesFor(model.rowCount()));
        const std::vector<qint64> plain = Plain(dm, o);
        ASSERT_EQ(model.rowCount(), int(plain.size()));
        for (const int row : {0, 999, 1000, 2500, int(plain.size()) - 1})
            EXPECT_EQ(model.KeyAt(row), plain[size_t(row)]) << row;
    }
}

// No statement of the list reads Gomast from end to end, whatever the
// anchor (an empty name, a repeated one, the virtual start).
TEST(CustomerList, EveryStatementSeeksInAnIndex)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    AddCustomers(dm, 2300, 5);
    for (Order o : kOrders) {
        SCOPED_TRACE(Name(o));
        CustomerListSource source(dm, o, {u"Gono"_s, u"Name"_s, u"Tel1"_s});
        source.Refresh();
        const std::vector<qint64> plain = Plain(dm, o);
        // Covers the start, a page that crosses a sample, one that begins exactly on it, and one
        // at 2290 where only 10 of the 200 rows are left.
        for (qint64 first : {0, 5, 995, 1000, 1990, 2290})
            source.Page(first, 200);
        for (size_t i = 0; i < plain.size(); i += 50)
            source.PositionOf(plain[i]);
        source.Count();
        const QStringList statements = source.StatementsRun();
        // Guards against an empty pass: with no statements recorded, the checks in the loop below
        // would succeed without testing anything.
        EXPECT_GE(statements.size(), o == Order::Entry ? 3 : 8);
        for (const QString& sql : statements) {
            QVariantList values;
            // Each placeholder needs some value before the statement can be executed. The value
            // itself is unimportant, as only the plan is read.
            for (qsizetype i = 0; i < sql.count(u'?'); ++i)
                values << 1;
            QSqlQuery q = dm.Run(u"EXPLAIN QUERY PLAN "_s + sql, values);
            QString plan;
            while (q.next())
                plan += q.value(3).toString() + u'\n';
            // In a plan, SCAN means walking the table or index from end to end, while SEARCH means
            // seeking to a position in it.
            EXPECT_FALSE(plan.contains(u"SCAN Gomast"_s)) << sql.toStdString() << "\n" << plan.toStdString();
            EXPECT_FALSE(plan.contains(u"TEMP B-TREE"_s)) << sql.toStdString() << "\n" << plan.toStdString();
            // In order of entry, skipping and counting step through the
            // narrow index, never through the wide rows.
            const bool stepsKeys = sql.startsWith(u"SELECT \"No\" FROM"_s) || sql.contains(u"count(*)"_s);
            if (o == Order::Entry && stepsKeys && sql.contains(u"\"No\" >= ?"_s)) {
                EXPECT_TRUE(plan.contains(u"COVERING INDEX Gomast_IENTRY"_s)) << sql.toStdString() << "\n"
                                                                              << plan.toStdString();
            }
        }
    }
}
