/*
 * Turns the two working lists into ledger rows, stock changes and, for suppliers, a changed
 * balance, and books supplier payments. The four Process methods differ in the sign they hand to
 * BookSupplierLines or BookStoreLines. Both take the same path: check the date, open the
 * transaction, read the lines, write the ledger and stock, empty the list, announce the tables,
 * commit. An early return or a throw leaves before Commit, so the list and the books change
 * together or not at all.
 */
#include "core/inventory/StockProcessing.h"

#include "core/common/AppError.h"
#include "core/db/Dm.h"
#include "core/db/RowStore.h"
#include "core/db/SqlBuilder.h"
#include "core/db/SqlDialect.h"
#include "core/db/SqlRun.h"
#include "core/inventory/Company.h"
#include "core/inventory/Product.h"
#include "core/inventory/SangpumInRow.h"
#include "core/inventory/SangpumOutRow.h"
#include "core/inventory/StockWorkList.h"
#include "core/inventory/SupplierRegister.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

struct Day {
    QString date;
    QString month;
};

// Gives the two text forms the ledgers store: 5 March 2024 becomes date "2024-03-05" and, from its
// first seven characters, month "2024-03". An invalid date throws here, before a caller has opened
// its transaction.
Day DayOf(const QDate& date)
{
    if (!date.isValid())
        throw AppError(u"거래일이 올바른 날짜가 아닙니다."_s);
    const QString text = date.toString(u"yyyy-MM-dd"_s);
    return {text, text.left(7)};
}

// Called inside the caller's transaction, so that the balance in the returned copy is the one
// AddToJanPay then builds on.
Company RequireSupplier(Dm& dm, int code)
{
    const std::optional<Company> c = SupplierRegister::FindByCode(dm, code);
    if (!c)
        throw AppError(u"거래처를 찾을 수 없습니다. 거래처를 선택한 후 다시 처리하십시오."_s);
    return *c;
}

// Writes the new balance as an absolute value worked out from the passed copy, and touches no
// other column. Pass a supplier read in the same transaction, and call once per copy: a second
// call with the same copy would overwrite the first change.
void AddToJanPay(Dm& dm, Company supplier, Won amount)
{
    supplier.janPay += amount;
    RowStore<Company>::Update(dm, supplier.no, supplier, {&Company::janPay});
}

// Stock changes by delta (values: delta, code); a product deleted
// meanwhile has none to change.
QString AddToStockSql()
{
    // The addition happens in the database, so two lines of the same product, 3 and 2, add up to
    // 5. ZeroIfNull is needed because NULL plus a number is NULL in SQL, which would lose the
    // movement.
    const TableDef& t = Product::Binding().Table();
    const QString jaego = SqlBuilder::Column(t, u"Jaego"_s);
    return u"UPDATE %1 SET %2 = %3 + ? WHERE %4"_s.arg(Schema::Quote(t.Name()), jaego, SqlDialect::ZeroIfNull(jaego),
                                                       SqlBuilder::Equals(t, u"Code"_s));
}

void Empty(Dm& dm, const TableDef& table)
{
    dm.Run(SqlBuilder::Delete(table, {}));
}

// Stock-in (sign +1) or return to the supplier (sign −1).
bool BookSupplierLines(Dm& dm, int supplierCode, const QDate& date, Won total, int sign)
{
    const Day day = DayOf(date);
    Dm::Transaction t(dm);
    const std::vector<StockInLine> lines = StockWorkList::StockInLines(dm);
    // Comes before the supplier is looked up, so an empty list gives false even when the supplier
    // code is unknown.
    if (lines.empty())
        return false;
    const Company supplier = RequireSupplier(dm, supplierCode);
    // The balance follows the passed total, not the line sums. With lines worth 30,000 and a total
    // of 28,000, JanPay rises by 28,000 while the ledger rows still add up to 30,000.
    AddToJanPay(dm, supplier, sign > 0 ? total : -total);
    SqlWrite insert(dm.Db(), RowStore<SangpumInRow>::InsertSql());
    SqlWrite addToStock(dm.Db(), AddToStockSql());
    for (const StockInLine& line : lines) {
        SangpumInRow row;
        row.gDate = day.date;
        row.gMonth = day.month;
        row.companyCode = supplier.code;
        row.companyName = supplier.sangho;
        row.sangpumCode = line.code;
        row.barCode = line.barCode;
        row.sangpumName = line.name;
        row.danga = line.danga;
        // The sign goes on quantity and amount, while the unit price stays as it is: returning 3
        // at 1,000 writes Su -3, Danga 1,000 and SumPay -3,000.
        row.su = sign * line.su;
        row.sumPay = sign > 0 ? line.sumPay : -line.sumPay;
        insert.Exec(RowStore<SangpumInRow>::InsertValues(row));
        // row.su already carries the direction, so the stock change must not apply the sign again.
        addToStock.Exec({row.su, line.code});
    }
    Empty(dm, StockInLine::Binding().Table());
    for (const QString& table : {u"Company"_s, u"SangpumIn"_s, u"Sangpum"_s, u"SangpumInTmp"_s})
        dm.NotifyTableChanged(table);
    t.Commit();
    return true;
}

// Store issue (sign +1) or return-in (sign −1).
bool BookStoreLines(Dm& dm, const QDate& date, int sign)
{
    const Day day = DayOf(date);
    Dm::Transaction t(dm);
    const std::vector<StoreIssueLine> lines = StockWorkList::StoreIssueLines(dm);
    if (lines.empty())
        return false;
    SqlWrite insert(dm.Db(), RowStore<SangpumOutRow>::InsertSql());
    SqlWrite addToStock(dm.Db(), AddToStockSql());
    for (const StoreIssueLine& line : lines) {
        SangpumOutRow row;
        row.gDate = day.date;
        row.gMonth = day.month;
        row.code = line.code;
        row.barCode = line.barCode;
        row.sangpumName = line.sangpumName;
        // The ledger counts what leaves the store as positive, so stock takes the opposite sign
        // below: issuing 3 writes Su 3 and changes stock by -3, and a return-in of 3 writes -3 and
        // adds 3.
        row.su = sign * line.su;
        insert.Exec(RowStore<SangpumOutRow>::InsertValues(row));
        addToStock.Exec({-row.su, line.code});
    }
    Empty(dm, StoreIssueLine::Binding().Table());
    for (const QString& table : {u"SangpumOut"_s, u"Sangpum"_s, u"SangpumOutTmp"_s})
        dm.NotifyTableChanged(table);
    t.Commit();
    return true;
}

// Counts first, so that an already empty list reports false and announces no change.
bool CancelList(Dm& dm, const TableDef& table)
{
    Dm::Transaction t(dm);
    if (dm.Scalar(SqlBuilder::SelectValue(table, u"count(*)"_s)).toLongLong() == 0)
        return false;
    Empty(dm, table);
    dm.NotifyTableChanged(table.Name());
    t.Commit();
    return true;
}

}  // namespace

bool StockProcessing::ProcessStockIn(Dm& dm, int supplierCode, const QDate& date, Won total)
{
    return BookSupplierLines(dm, supplierCode, date, total, +1);
}

bool StockProcessing::ProcessSupplierReturn(Dm& dm, int supplierCode, const QDate& date, Won total)
{
    return BookSupplierLines(dm, supplierCode, date, total, -1);
}

bool StockProcessing::ProcessStoreIssue(Dm& dm, const QDate& date)
{
    return BookStoreLines(dm, date, +1);
}

bool StockProcessing::ProcessReturnIn(Dm& dm, const QDate& date)
{
    return BookStoreLines(dm, date, -1);
}

void StockProcessing::PaySupplier(Dm& dm, int supplierCode, const QDate& date, Won amount)
{
    const Day day = DayOf(date);
    Dm::Transaction t(dm);
    const Company supplier = RequireSupplier(dm, supplierCode);
    // A payment names no product: its product code and barcode stay empty.
    const TableDef& ledger = SangpumInRow::Binding().Table();
    // The values follow the column list one to one. Su 0 together with PaymentName is what
    // StockReports::KindText recognises as a payment. Paying 50,000 writes SumPay 50,000 as a
    // positive amount, and the balance then falls by 50,000.
    dm.Run(SqlBuilder::Insert(ledger, {u"GDate"_s, u"GMonth"_s, u"Companycode"_s, u"CompanyName"_s, u"SangpumName"_s,
                                       u"Su"_s, u"Danga"_s, u"SumPay"_s}),
           {day.date, day.month, supplier.code, supplier.sangho.left(30), PaymentName, 0, Won(0).ToStored(),
            amount.ToStored()});
    AddToJanPay(dm, supplier, -amount);
    dm.NotifyTableChanged(u"SangpumIn"_s);
    dm.NotifyTableChanged(u"Company"_s);
    t.Commit();
}

bool StockProcessing::CancelStockInList(Dm& dm)
{
    return CancelList(dm, StockInLine::Binding().Table());
}

bool StockProcessing::CancelStoreIssueList(Dm& dm)
{
    return CancelList(dm, StoreIssueLine::Binding().Table());
}

RowSource StockProcessing::SupplierLedger(int supplierCode)
{
    // GDate is written as yyyy-MM-dd text, so sorting it as text gives calendar order.
    static const RowOrder byDate{"입고일", {{"GDate"}}};
    return RowSource(u"SangpumIn"_s).Where(u"Companycode"_s, supplierCode).OrderBy(byDate);
}

RowSource StockProcessing::StoreIssueLedger()
{
    static const RowOrder byDate{"출고일", {{"GDate"}}};
    return RowSource(u"SangpumOut"_s).OrderBy(byDate);
}

}  // namespace velmira
