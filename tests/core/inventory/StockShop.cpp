/*
 * Fills a temporary database with two products and one supplier, then lets tests read it back
 * after a stock operation. Stock, JanPay and Count fetch single figures, Ledger and Issues fetch
 * typed rows, and Snapshot flattens the tables to text so that before and after can be compared
 * whole. All of them query the database on each call, so nothing has to be refreshed between
 * steps.
 */
#include "StockShop.h"

#include "core/db/RowStore.h"
#include "core/inventory/Product.h"
#include "core/inventory/SupplierRegister.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace velmira::test {

using namespace Qt::StringLiterals;

namespace {

// Reads a whole table in the order of No. The table name is put into the SQL text because a bound
// value cannot name a table; it has to be the table that Row maps.
template <class Row>
std::vector<Row> All(Dm& dm, const QString& table)
{
    QSqlQuery q = dm.Run(u"SELECT * FROM \"%1\" ORDER BY No"_s.arg(table));
    std::vector<Row> rows;
    while (q.next())
        rows.push_back(RowStore<Row>::Read(q));
    return rows;
}

}  // namespace

// m_home is declared before m_db, so it is ready when Open is called here.
StockShop::StockShop() : m_db(m_home.Open())
{
    RowStore<Product>::Insert(dm(), {.code = Shampoo,
                                     .barCode = u"8800000000015"_s,
                                     .name = u"샴푸"_s,
                                     .outPay = Won(2000),
                                     .lastInPay = Won(1000),
                                     .jaego = 10,
                                     .prnStatus = true});
    RowStore<Product>::Insert(dm(), {.code = Rinse,
                                     .barCode = u"8800000000022"_s,
                                     .name = u"린스"_s,
                                     .outPay = Won(900),
                                     .lastInPay = Won(500),
                                     .jaego = 5});
    Company c{.code = Supplier, .sangho = u"뷰티상사"_s, .name = u"박대표"_s, .janPay = Won(10000)};
    RowStore<Company>::Insert(dm(), c);
}

int StockShop::Stock(int code)
{
    return dm().Scalar(u"SELECT Jaego FROM Sangpum WHERE Code = ?"_s, {code}).toInt();
}

// The supplier must exist, as the result is dereferenced without a test.
qint64 StockShop::JanPay(int supplierCode)
{
    return SupplierRegister::FindByCode(dm(), supplierCode)->janPay.Value();
}

int StockShop::Count(const QString& table)
{
    return dm().Scalar(u"SELECT COUNT(*) FROM \"%1\""_s.arg(table)).toInt();
}

std::vector<SangpumInRow> StockShop::Ledger()
{
    return All<SangpumInRow>(dm(), u"SangpumIn"_s);
}

std::vector<SangpumOutRow> StockShop::Issues()
{
    return All<SangpumOutRow>(dm(), u"SangpumOut"_s);
}

// Each line starts with its table's name, so equal rows of two tables stay distinct. Sorting by
// the first column keeps two snapshots comparable.
QStringList StockShop::Snapshot()
{
    QStringList rows;
    for (const QString& table :
         {u"Sangpum"_s, u"Company"_s, u"SangpumIn"_s, u"SangpumOut"_s, u"SangpumInTmp"_s, u"SangpumOutTmp"_s}) {
        QSqlQuery q = dm().Run(u"SELECT * FROM \"%1\" ORDER BY 1"_s.arg(table));
        while (q.next()) {
            QStringList values{table};
            // NULL gets a marker of its own, so a change from NULL to an empty string shows up.
            for (int i = 0; i < q.record().count(); ++i)
                values << (q.value(i).isNull() ? u"<null>"_s : q.value(i).toString());
            rows << values.join(u'|');
        }
    }
    return rows;
}

}  // namespace velmira::test
