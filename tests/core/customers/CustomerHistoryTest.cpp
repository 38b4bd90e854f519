/*
 * Checks the read side of a customer's record: the history grids, the row source beneath them,
 * staff names, age and the birthday greeting. The history tests insert rows out of order and read
 * them back through the same paged source the grids use, then ask SQLite for the query plan to
 * confirm that an index supplies the order. The remaining tests feed small tables of dates or rows
 * to one function each, including blank and malformed input.
 */
#include "support/core/TempHome.h"

#include "core/common/AppError.h"
#include "core/customers/CustomerAge.h"
#include "core/customers/CustomerGreeting.h"
#include "core/customers/CustomerHistory.h"
#include "core/db/Schema.h"
#include "core/staff/StaffNames.h"

#include <gtest/gtest.h>
#include <QSqlQuery>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Sets only the columns that filtering and sorting use, plus a name by which the tests recognise
// the row.
void AddVisit(Dm& dm, const QString& gono, const QString& date, const QString& time, const QString& name)
{
    dm.Run(u"INSERT INTO \"Clinic\" (Gono, GDate, GTime, ClinicName) VALUES (?, ?, ?, ?)"_s, {gono, date, time, name});
}

QStringList Column(Dm& dm, const RowSource& source, const QString& field)
{
    // Finds the field by name ignoring case. Rows carry one value ahead of the listed fields,
    // hence the + 1: the first field sits at index 1. The name must be one the source has, since
    // -1 is no valid position.
    qsizetype index = -1;
    for (size_t i = 0; i < source.Fields().size(); ++i)
        if (source.Fields()[i]->Name().compare(field, Qt::CaseInsensitive) == 0)
            index = qsizetype(i) + 1;
    QStringList out;
    // Reads a single page of at most 1000 rows, far more than these tests insert.
    for (const QVariantList& row : source.Read(dm, 0, 1000))
        out << row.at(index).toString();
    return out;
}

QString Plan(Dm& dm, const QString& sql, const QVariantList& values)
{
    QSqlQuery q = dm.Run(u"EXPLAIN QUERY PLAN "_s + sql, values);
    QString plan;
    // Column 3 of SQLite's EXPLAIN QUERY PLAN output is the readable detail text, one row for each
    // step.
    while (q.next())
        plan += q.value(3).toString() + u'\n';
    return plan;
}

}  // namespace

TEST(CustomerHistory, RowsComeNewestFirstAndOnlyTheCustomers)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    // Inserted in mixed order, so neither insertion order nor its reverse gives the expected list.
    // Two dates occur twice with different times, which makes the time decide: e at 15:10 comes
    // before d at 09:30.
    AddVisit(dm, u"00001"_s, u"2026-01-05"_s, u"10:00"_s, u"b"_s);
    AddVisit(dm, u"00001"_s, u"2026-03-01"_s, u"09:30"_s, u"d"_s);
    AddVisit(dm, u"00002"_s, u"2026-12-01"_s, u"12:00"_s, u"other"_s);
    AddVisit(dm, u"00001"_s, u"2026-03-01"_s, u"15:10"_s, u"e"_s);
    AddVisit(dm, u"00001"_s, u"2025-12-31"_s, u"18:00"_s, u"a"_s);
    AddVisit(dm, u"00001"_s, u"2026-01-05"_s, u"11:00"_s, u"c"_s);
    EXPECT_EQ(Column(dm, CustomerHistory::Visits(u"00001"_s), u"ClinicName"_s),
              (QStringList{u"e"_s, u"d"_s, u"c"_s, u"b"_s, u"a"_s}));
    EXPECT_EQ(Column(dm, CustomerHistory::Visits(u"00002"_s), u"ClinicName"_s), QStringList{u"other"_s});
    // A customer without visits gives an empty list, not an error.
    EXPECT_TRUE(Column(dm, CustomerHistory::Visits(u"00003"_s), u"ClinicName"_s).isEmpty());

    dm.Run(
        u"INSERT INTO \"Sales\" (Gono, GDate, SangpumName) VALUES ('00001', '2026-02-01', 'x'),"
        " ('00001', '2026-05-01', 'y'), ('00009', '2026-06-01', 'z')"_s);
    EXPECT_EQ(Column(dm, CustomerHistory::Sales(u"00001"_s), u"SangpumName"_s), (QStringList{u"y"_s, u"x"_s}));
    dm.Run(u"INSERT INTO \"Registry\" (Gono, ClinicName) VALUES ('00001', 'p1'), ('00002', 'q'), ('00001', 'p2')"_s);
    // Packages come in the order they were entered, unlike the dated lists, which start with the
    // newest.
    EXPECT_EQ(Column(dm, CustomerHistory::Packages(u"00001"_s), u"ClinicName"_s), (QStringList{u"p1"_s, u"p2"_s}));
    dm.Run(
        u"INSERT INTO \"UsedRegistry\" (Gono, GDate, ClinicName) VALUES ('00001', '2026-01-01', 'old'),"
        " ('00001', '2026-09-09', 'new')"_s);
    EXPECT_EQ(Column(dm, CustomerHistory::UsedPackages(u"00001"_s), u"ClinicName"_s),
              (QStringList{u"new"_s, u"old"_s}));
    // Customer numbers compare ignoring letter case, as they always have.
    dm.Run(u"INSERT INTO \"Registry\" (Gono, ClinicName) VALUES ('ab1', 'lower')"_s);
    EXPECT_EQ(Column(dm, CustomerHistory::Packages(u"AB1"_s), u"ClinicName"_s), QStringList{u"lower"_s});
}

// Each grid reads its customer's rows through the customer-number index,
// already in order: no scan of the table, no sort.
TEST(CustomerHistory, PagesUseTheCustomerIndexWithoutSorting)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    const struct {
        RowSource source;
        QString index;
    } cases[] = {
        {CustomerHistory::Visits(u"1"_s), u"Clinic_IGONO_GDATE"_s},
        {CustomerHistory::Sales(u"1"_s), u"Sales_IGono_GDate"_s},
        {CustomerHistory::Packages(u"1"_s), u"Registry_IGONO"_s},
        {CustomerHistory::UsedPackages(u"1"_s), u"UsedRegistry_IGONO_GDate"_s},
    };
    for (const auto& c : cases) {
        // EXPLAIN QUERY PLAN does not run the statement, so empty tables and a made-up customer
        // number are enough.
        const QString plan = Plan(*db.dm, c.source.PageSql(), c.source.PageValues(0, 256));
        EXPECT_TRUE(plan.contains(c.index)) << plan.toStdString();
        // SQLite reports a temporary B-tree when it has to sort rows itself, which would mean the
        // index did not supply the order.
        EXPECT_FALSE(plan.contains(u"TEMP B-TREE"_s)) << plan.toStdString();
    }
}

TEST(RowSource, UnknownNamesFailAtOnce)
{
    // No database is open here, so these names must be refused while the source is being built and
    // not when a query first runs.
    EXPECT_THROW(RowSource(u"NoSuchTable"_s), AppError);
    EXPECT_THROW(RowSource(u"Clinic"_s, {u"ClinicNmae"_s}), AppError);
    EXPECT_THROW(RowSource(u"Clinic"_s).Where(u"Gnoo"_s, 1), AppError);
    EXPECT_THROW(RowSource(u"Clinic"_s).OrderBy({"typo", {{"GDaet"}}}), AppError);
}

TEST(RowSource, ValuesAreBoundNeverPastedIn)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    // Pasted into the statement, this number would turn the filter into a condition true for every
    // row, and the visit named plain would show up as well. Bound, it matches only the row that
    // holds this exact text.
    const QString odd = u"1' OR '1'='1"_s;
    AddVisit(dm, odd, u"2026-01-01"_s, u"10:00"_s, u"odd"_s);
    AddVisit(dm, u"2"_s, u"2026-01-01"_s, u"10:00"_s, u"plain"_s);
    EXPECT_EQ(Column(dm, CustomerHistory::Visits(odd), u"ClinicName"_s), QStringList{u"odd"_s});
    EXPECT_FALSE(CustomerHistory::Visits(odd).PageSql().contains(odd));
}

TEST(StaffNames, InCodeOrder)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    // With no staff entered the result is an empty list.
    EXPECT_TRUE(StaffNames(*db.dm).isEmpty());
    // Entered as 3, 1, 2, so the expected order can come only from sorting by code.
    db.dm->Run(u"INSERT INTO \"Damdang\" (code, Name) VALUES (3, '최'), (1, '김'), (2, '이')"_s);
    EXPECT_EQ(StaffNames(*db.dm), (QStringList{u"김"_s, u"이"_s, u"최"_s}));
}

TEST(CustomerAge, CountedFromTheYearOfBirth)
{
    const struct {
        QString birth;
        int year;
        std::optional<int> age;
    } cases[] = {
        {u"1990-05-01"_s, 2026, 37}, {u"2026-12-31"_s, 2026, 1},  {u"2025-12-31"_s, 2026, 2},
        {u"2027-01-01"_s, 2026, {}}, {u"    -  -  "_s, 2026, {}}, {u""_s, 2026, {}},
        {u"90-05-01"_s, 2026, {}},   {u"19x0-05-01"_s, 2026, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.birth.toStdString());
        EXPECT_EQ(AgeInYear(c.birth, c.year), c.age);
    }
}

TEST(CustomerGreeting, ReadsTheCustomerAndTheShopWindows)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    const QDate today(2026, 12, 15);
    // The key comes from the insert, because the greeting is looked up by key and not by customer
    // number.
    const qint64 due = dm.Run(u"INSERT INTO \"Gomast\" (Gono, Name, ybirthDay) VALUES ('1', '김하나', '2026-12-17')"_s)
                           .lastInsertId()
                           .toLongLong();
    const qint64 notDue =
        dm.Run(u"INSERT INTO \"Gomast\" (Gono, Name, ybirthDay) VALUES ('2', '이두리', '2026-06-01')"_s)
            .lastInsertId()
            .toLongLong();
    // The update adds no row, so it relies on a newly opened database already having one in Setup.
    dm.Run(u"UPDATE \"Setup\" SET BirthChk = 1"_s);
    EXPECT_FALSE(CustomerGreeting(dm, due, today)) << "two days away, one-day window";
    dm.Run(u"UPDATE \"Setup\" SET BirthChk = 2"_s);
    // From the 15th to the 17th is two days, so a window of 2 just reaches the birthday that a
    // window of 1 missed.
    const auto greeting = CustomerGreeting(dm, due, today);
    ASSERT_TRUE(greeting);
    EXPECT_EQ(greeting->line1, u"김하나님의 2026-12-17일"_s);
    // June lies far outside the window, even for an existing customer.
    EXPECT_FALSE(CustomerGreeting(dm, notDue, today));
    EXPECT_FALSE(CustomerGreeting(dm, 999, today)) << "no such customer";
}
