#include "support/core/TempHome.h"

#include "core/cashbook/AccountCode.h"
#include "core/db/RowStore.h"
#include "core/db/SqlRun.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// A statement run many times keeps what was bound before; a value left
// unbound because it "looks the same" must still arrive as it was given.
TEST(SqlWrite, EveryRunStoresExactlyItsOwnValues)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    dm.Run(u"CREATE TABLE W (No INTEGER PRIMARY KEY, A, B)"_s);

    // Runs in order: same values again, a NULL after a value, a value after
    // a NULL, equal-looking values of another type (1 vs 1.0 vs "1").
    const std::vector<QVariantList> runs = {
        {1, u"x"_s},
        {1, u"x"_s},
        {QVariant(), u"x"_s},
        {1, QVariant()},
        {1.0, u"1"_s},
        {u"1"_s, 1},
        {0, QString()},
        {0, u""_s},
        {qint64(7), u"y"_s},
        {qint64(7), u"y"_s},
        {QVariant(QMetaType::fromType<int>()), u"y"_s},
        {0, u"y"_s},
    };
    {
        SqlWrite insert(dm.Db(), u"INSERT INTO W (A, B) VALUES (?, ?)"_s);
        for (const QVariantList& values : runs)
            insert.Exec(values);
    }
    QSqlQuery q = dm.Run(u"SELECT quote(A), quote(B) FROM W ORDER BY No"_s);
    QStringList stored;
    while (q.next())
        stored << q.value(0).toString() + u'|' + q.value(1).toString();
    EXPECT_EQ(stored, (QStringList{u"1|'x'"_s, u"1|'x'"_s, u"NULL|'x'"_s, u"1|NULL"_s, u"1.0|'1'"_s, u"'1'|1"_s,
                                   u"0|NULL"_s, u"0|''"_s, u"7|'y'"_s, u"7|'y'"_s, u"NULL|'y'"_s, u"0|'y'"_s}));
}

// Rows read in bulk find their columns by name once, whatever order the
// statement gives them in.
TEST(RowStore, ReadAllFindsColumnsInAnyOrder)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    dm.Run(
        u"INSERT INTO \"GAEJUNG\" (GaejungCode, GaejungName, InorOut) VALUES ('0001', '재료비', '지출'),"
        " ('0002', '매출', '수입')"_s);
    for (const QString& sql :
         {u"SELECT No, GaejungCode, GaejungName, InorOut FROM \"GAEJUNG\" ORDER BY No"_s,
          u"SELECT InorOut, GaejungName, 'z' AS Extra, GaejungCode, No FROM \"GAEJUNG\" ORDER BY No"_s}) {
        QSqlQuery q = dm.Run(sql);
        const std::vector<AccountCode> codes = RowStore<AccountCode>::ReadAll(q);
        ASSERT_EQ(codes.size(), 2u) << sql.toStdString();
        EXPECT_EQ(codes[0].gaejungCode, u"0001"_s);
        EXPECT_EQ(codes[0].gaejungName, u"재료비"_s);
        EXPECT_EQ(codes[0].inorOut, u"지출"_s);
        EXPECT_EQ(codes[1].gaejungName, u"매출"_s);
        EXPECT_EQ(codes[1].inorOut, u"수입"_s);
        EXPECT_LT(codes[0].no, codes[1].no);
    }
    QSqlQuery missing = dm.Run(u"SELECT No, GaejungCode FROM \"GAEJUNG\""_s);
    EXPECT_THROW(RowStore<AccountCode>::ReadAll(missing), AppError);
}

}  // namespace
