/*
 * Writes random stock movements, namely receipts, returns and payments in the supplier ledger and
 * issues in the store ledger. While the rows go in, it sums the change per product and per
 * supplier, then adds those sums to the stored stock and balances, so both move by what the rows
 * say.
 */
#include "StockMovementGen.h"

#include <QSqlQuery>

#include <map>

namespace velmira::bench {

using namespace Qt::StringLiterals;

namespace {

QSqlQuery Prepare(Dm& dm, const QString& sql)
{
    QSqlQuery q(dm.Db());
    q.prepare(sql);
    return q;
}

void Exec(QSqlQuery& q, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    q.exec();
}

}  // namespace

void GenerateStockMovements(Dm& dm, GenRandom& g, const StockMovementInput& input)
{
    if (input.products.empty() || input.movements <= 0)
        return;
    QSqlQuery in = Prepare(dm,
                           u"INSERT INTO \"SangpumIn\" (GDate, GMonth, Companycode, CompanyName, SangpumCode, BarCode, "
                           "SangpumName, Su, Danga, SumPay) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
    // Payments share the supplier ledger but carry no product code and a quantity and unit price
    // of 0.
    QSqlQuery pay = Prepare(dm,
                            u"INSERT INTO \"SangpumIn\" (GDate, GMonth, Companycode, CompanyName, SangpumName, Su, "
                            "Danga, SumPay) VALUES (?, ?, ?, ?, ?, 0, 0, ?)"_s);
    QSqlQuery out = Prepare(
        dm, u"INSERT INTO \"SangpumOut\" (GDate, GMonth, Code, BarCode, SangpumName, Su) VALUES (?, ?, ?, ?, ?, ?)"_s);

    std::map<int, qint64> stock;    // change per product
    std::map<int, qint64> balance;  // change per supplier
    for (int i = 0; i < input.movements; ++i) {
        const QString day = g.Date(input.from, input.to).toString(u"yyyy-MM-dd"_s);
        const QString month = day.left(7);
        const GenProduct& p = input.products[size_t(g.Int(0, int(input.products.size()) - 1))];
        const int kind = g.Int(0, 99);
        // One draw from 0 to 99 picks the kind: below 21 an issue, 21 to 24 goods coming back, 25
        // to 36 a payment, 37 to 41 a return to the supplier, the rest receipts. Without suppliers
        // every movement is a plain issue.
        if (kind < 25 || input.suppliers <= 0) {
            // To the shop floor, and now and then back.
            const int su = g.Int(1, 5) * (kind < 21 || input.suppliers <= 0 ? 1 : -1);
            Exec(out, {day, month, p.code, p.barcode, p.name, su});
            stock[p.code] -= su;
            continue;
        }
        // Supplier 1 gets about a third of the ledger on purpose of this split, the rest being
        // spread evenly.
        const int supplier = g.Chance(0.3) ? 1 : g.Int(1, input.suppliers);
        const QString name = u"(주)뷰티유통%1"_s.arg(supplier);
        if (kind < 37) {
            const qint64 amount = g.Int(1, 50) * 10000;
            Exec(pay, {day, month, supplier, name, u"결제 처리"_s, double(amount)});
            balance[supplier] -= amount;
            continue;
        }
        // A return of 4 at a unit price of 15000 is stored as -4 and -60000, and lowers stock and
        // balance by the same amounts.
        const int sign = kind < 42 ? -1 : 1;  // a few returns among the stock-in lines
        const int su = g.Int(1, 20);
        const qint64 danga = p.price * 6 / 10;
        Exec(in, {day, month, supplier, name, p.code, p.barcode, p.name, sign * su, double(danga),
                  double(sign * su * danga)});
        stock[p.code] += sign * su;
        balance[supplier] += sign * su * danga;
    }

    // Adds to the stored value, counting NULL as 0, with one update per product however many rows
    // it had.
    QSqlQuery jaego = Prepare(dm, u"UPDATE \"Sangpum\" SET Jaego = coalesce(Jaego, 0) + ? WHERE Code = ?"_s);
    for (const auto& [code, change] : stock)
        Exec(jaego, {double(change), code});
    QSqlQuery janPay = Prepare(dm, u"UPDATE \"Company\" SET JanPay = coalesce(JanPay, 0) + ? WHERE Code = ?"_s);
    for (const auto& [code, change] : balance)
        Exec(janPay, {double(change), code});
}

}  // namespace velmira::bench
