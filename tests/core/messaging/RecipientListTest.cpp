#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"

#include "core/db/Dm.h"
#include "core/messaging/RecipientList.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Only an ORDER BY that ends the statement at its top level, binds nothing
// and is not followed by LIMIT or OFFSET is dropped from the count.
TEST(RecipientListTest, TheCountDropsOnlyATrailingOrderThatCannotChangeTheRows)
{
    struct Case {
        QString sql;
        QString counted;  // empty: the statement as it is
    };
    const Case cases[] = {
        {u"SELECT a FROM T ORDER BY a"_s, u"SELECT a FROM T"_s},
        {u"select a from T where b = ? order\n  by a desc, b"_s, u"select a from T where b = ?"_s},
        {u"SELECT a, row_number() OVER (ORDER BY b) FROM T ORDER BY a"_s,
         u"SELECT a, row_number() OVER (ORDER BY b) FROM T"_s},
        {u"SELECT a FROM T UNION SELECT a FROM U ORDER BY 1"_s, u"SELECT a FROM T UNION SELECT a FROM U"_s},
        {u"SELECT a FROM T ORDER BY a LIMIT 10"_s, {}},
        {u"SELECT a FROM T ORDER BY a LIMIT 10 OFFSET 5"_s, {}},
        {u"SELECT a FROM T ORDER BY CASE WHEN a = ? THEN 0 ELSE 1 END"_s, {}},
        {u"SELECT a FROM (SELECT a FROM T ORDER BY a LIMIT 3)"_s, {}},
        {u"SELECT 'x ORDER BY a' FROM T"_s, {}},
        {u"SELECT \"ORDER BY\" FROM T"_s, {}},
        {u"SELECT a FROM T -- ORDER BY a"_s, {}},
        {u"SELECT border, by FROM T"_s, {}},
        {u"SELECT a FROM T ORDERBY"_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const QString counted = c.counted.isEmpty() ? c.sql : c.counted;
        EXPECT_EQ(RecipientList::CountStatement(c.sql), u"SELECT count(*) FROM (%1)"_s.arg(counted));
    }
}

// Whatever the statement, the count is the number of rows the walk visits,
// with the values bound in their places.
TEST(RecipientListTest, CountIsTheNumberOfRowsWalked)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    for (int i = 1; i <= 5; ++i)
        dm.Run(u"INSERT INTO Gomast (Gono, Name, Dmyn) VALUES (?, ?, ?)"_s,
               {QString::number(i), u"고객%1"_s.arg(i), i % 2 ? u"발송함"_s : u"발송안함"_s});
    const QString columns = RecipientList::Columns().join(u", "_s);
    struct Case {
        QString tail;
        QVariantList values;
        qint64 rows;
    };
    const Case cases[] = {
        {u"ORDER BY Gono"_s, {}, 5},
        {u"WHERE Dmyn = ? ORDER BY Gono DESC"_s, {u"발송함"_s}, 3},
        {u"ORDER BY Gono LIMIT 2"_s, {}, 2},
        {u"WHERE Dmyn = ? ORDER BY CASE WHEN Gono = ? THEN 0 ELSE 1 END, Gono"_s, {u"발송안함"_s, u"4"_s}, 2},
        {u"WHERE Gono > ?"_s, {u"3"_s}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail.toStdString());
        const RecipientList list(dm, u"SELECT %1 FROM Gomast %2"_s.arg(columns, c.tail), c.values);
        qint64 walked = 0;
        list.Walk([&](const Recipient&) {
            ++walked;
            return true;
        });
        EXPECT_EQ(walked, c.rows);
        EXPECT_EQ(list.Count(), c.rows);
    }
}

}  // namespace
