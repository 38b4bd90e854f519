/*
 * Maintains the lines a user collects before a stock movement is booked, in one table for stock-in
 * and another for store issue. Adding copies the product's data into a new line; the line's No
 * then serves as the handle for changing or deleting it. StockProcessing later reads the lines
 * back through StockInLines and StoreIssueLines and empties the tables. The templates hold what
 * both lists share and work for a row type that offers Binding().
 */
#include "core/inventory/StockWorkList.h"

#include "core/common/AppError.h"
#include "core/db/Dm.h"
#include "core/db/RowStore.h"
#include "core/db/SqlBuilder.h"
#include "core/inventory/ProductRegister.h"

#include <QSqlQuery>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

const QString kInTmp = u"SangpumInTmp"_s;
const QString kOutTmp = u"SangpumOutTmp"_s;

// Returns the lines in order of No, which is also the order in which StockProcessing writes them
// to the ledger.
template <class Row>
std::vector<Row> ReadAll(Dm& dm)
{
    const auto& b = Row::Binding();
    QSqlQuery q = dm.Run(SqlBuilder::Select(b.Table(), RowStore<Row>::Fields(b), {},
                                            u"ORDER BY "_s + SqlBuilder::Column(b.Table(), u"No"_s)));
    std::vector<Row> rows = RowStore<Row>::ReadAll(q);
    return rows;
}

// Callers run this before their insert, so an unknown product code throws with nothing written.
Product RequireProduct(Dm& dm, int code)
{
    const std::optional<Product> p = ProductRegister::Load(dm, code);
    if (!p)
        throw AppError(u"등록된 상품이 없습니다."_s);
    return *p;
}

template <class Row>
Row RequireLine(Dm& dm, qint64 no)
{
    const std::optional<Row> line = RowStore<Row>::Load(dm, no);
    if (!line)
        throw AppError(u"선택한 상품이 목록에 없습니다. 목록을 다시 확인하십시오."_s);
    return *line;
}

// A No that is no longer in the list is not an error: the delete matches no row, and the table is
// still announced.
template <class Row>
void DeleteLine(Dm& dm, qint64 no)
{
    const TableDef& t = Row::Binding().Table();
    Dm::Transaction tx(dm);
    dm.Run(SqlBuilder::Delete(t, SqlBuilder::Equals(t, u"No"_s)), {no});
    dm.NotifyTableChanged(t.Name());
    tx.Commit();
}

}  // namespace

StockInLine StockWorkList::AddStockInLine(Dm& dm, int productCode)
{
    Dm::Transaction t(dm);
    const Product p = RequireProduct(dm, productCode);
    StockInLine line;
    line.code = p.code;
    line.barCode = p.barCode;
    line.name = p.name;
    line.su = 1;
    // The prices are copied, so a later change to the product does not reach this line. The line
    // sum equals the unit price only because the quantity starts at 1.
    line.danga = p.lastInPay;
    line.sumPay = p.lastInPay;
    line.salePay = p.outPay;
    line.prnStatus = p.prnStatus;
    // The new key goes into the returned line, so the caller can pass it on to change or delete
    // that line.
    line.no = RowStore<StockInLine>::Insert(dm, line);
    dm.NotifyTableChanged(kInTmp);
    t.Commit();
    return line;
}

void StockWorkList::DeleteStockInLine(Dm& dm, qint64 no)
{
    DeleteLine<StockInLine>(dm, no);
}

void StockWorkList::SetStockInQuantity(Dm& dm, qint64 no, int su)
{
    Dm::Transaction t(dm);
    StockInLine line = RequireLine<StockInLine>(dm, no);
    line.su = su;
    // Uses the unit price kept in the line, not the product's present one: at 1,200 a quantity of
    // 5 gives 6,000. Both columns are updated together so that they keep matching.
    line.sumPay = line.danga * su;
    RowStore<StockInLine>::Update(dm, no, line, {&StockInLine::su, &StockInLine::sumPay});
    dm.NotifyTableChanged(kInTmp);
    t.Commit();
}

Won StockWorkList::StockInTotal(Dm& dm)
{
    const TableDef& t = StockInLine::Binding().Table();
    // Adds up the stored line sums in the database. Booking does not call this but takes its total
    // from the caller.
    return Won::FromStored(dm.Scalar(SqlBuilder::SelectValue(t, u"sum(%1)"_s.arg(SqlBuilder::Column(t, u"SumPay"_s)))));
}

std::vector<StockInLine> StockWorkList::StockInLines(Dm& dm)
{
    return ReadAll<StockInLine>(dm);
}

RowSource StockWorkList::StockInRows()
{
    return RowSource(kInTmp);
}

StoreIssueLine StockWorkList::AddStoreIssueLine(Dm& dm, int productCode)
{
    Dm::Transaction t(dm);
    const Product p = RequireProduct(dm, productCode);
    StoreIssueLine line;
    // No prices are copied: a store issue moves quantities and has no amount.
    line.code = p.code;
    line.barCode = p.barCode;
    line.sangpumName = p.name;
    line.su = 1;
    line.no = RowStore<StoreIssueLine>::Insert(dm, line);
    dm.NotifyTableChanged(kOutTmp);
    t.Commit();
    return line;
}

void StockWorkList::DeleteStoreIssueLine(Dm& dm, qint64 no)
{
    DeleteLine<StoreIssueLine>(dm, no);
}

void StockWorkList::SetStoreIssueQuantity(Dm& dm, qint64 no, int su)
{
    Dm::Transaction t(dm);
    // The line is loaded first so that a line deleted meanwhile raises an error instead of an
    // update that changes nothing.
    StoreIssueLine line = RequireLine<StoreIssueLine>(dm, no);
    line.su = su;
    RowStore<StoreIssueLine>::Update(dm, no, line, {&StoreIssueLine::su});
    dm.NotifyTableChanged(kOutTmp);
    t.Commit();
}

std::vector<StoreIssueLine> StockWorkList::StoreIssueLines(Dm& dm)
{
    return ReadAll<StoreIssueLine>(dm);
}

RowSource StockWorkList::StoreIssueRows()
{
    return RowSource(kOutTmp);
}

}  // namespace velmira
