/*
 * Reads a period of the cash book from the Account table, either as a RowSource description or as
 * typed lines and sums run through Dm. List and Totals share the InPeriod condition, whose two
 * placeholders take first and then last, so the sums cover the same lines that List returns. Find
 * states the period and order again through RowSource, so a change to one has to be made in the
 * other too.
 */
#include "core/cashbook/CashBookView.h"

#include "core/db/Dm.h"
#include "core/db/RowStore.h"
#include "core/db/Schema.h"
#include "core/db/SqlBuilder.h"
#include "core/db/SqlDialect.h"

using namespace Qt::StringLiterals;

namespace velmira {

const RowOrder& CashBookView::BookOrder()
{
    static const RowOrder order{"book", {{"GDate"}, {"No2"}}};
    return order;
}

RowSource CashBookView::Find(const QString& first, const QString& last)
{
    return RowSource(u"Account"_s, {u"GDate"_s, u"GaejungCode"_s, u"GaejungName"_s, u"InOutText"_s, u"Inpay"_s,
                                    u"Outpay"_s, u"Janpay"_s, u"No2"_s})
        .Between(u"GDate"_s, first, last)
        .OrderBy(BookOrder());
}

QStringList CashBookView::Captions()
{
    // These pair by position with the fields listed in Find; a column added or moved there must
    // change here as well.
    return {u"월일"_s, u"계정코드"_s, u"계정명"_s, u"내  역"_s, u"입금"_s, u"출금"_s, u"잔금"_s, u"No2"_s};
}

namespace {

const TableDef& Table()
{
    return Schema::Require(u"Account"_s);
}

// The period as the iGDate index compares it, so the index serves it.
QString InPeriod()
{
    return SqlDialect::NoCase(SqlBuilder::Column(Table(), u"GDate"_s)) + u" BETWEEN ? AND ?"_s;
}

}  // namespace

std::vector<CashLine> CashBookView::List(Dm& dm, const QString& first, const QString& last)
{
    const TableDef& t = Table();
    // No settles ties between lines of one day with equal No2, so the order is fully determined.
    const QString order = u"ORDER BY "_s + SqlDialect::OrderNoCase(SqlBuilder::Column(t, u"GDate"_s)) + u", "_s +
                          SqlBuilder::Column(t, u"No2"_s) + u", "_s + SqlBuilder::Column(t, u"No"_s);
    QSqlQuery q = dm.Run(SqlBuilder::Select(t, RowStore<CashLine>::Fields(CashLine::Binding()), InPeriod(), order),
                         {first, last});
    std::vector<CashLine> lines = RowStore<CashLine>::ReadAll(q);
    return lines;
}

CashBookTotals CashBookView::Totals(Dm& dm, const QString& first, const QString& last)
{
    const TableDef& t = Table();
    const QString sums =
        u"sum(%1), sum(%2)"_s.arg(SqlBuilder::Column(t, u"Inpay"_s), SqlBuilder::Column(t, u"Outpay"_s));
    QSqlQuery q = dm.Run(SqlBuilder::SelectValue(t, sums, InPeriod()), {first, last});
    CashBookTotals totals;
    // An SQL sum over no lines still returns one row, holding NULLs, so an empty period also goes
    // through FromStored.
    if (q.next()) {
        totals.income = Won::FromStored(q.value(0));
        totals.expense = Won::FromStored(q.value(1));
    }
    q.finish();
    return totals;
}

}  // namespace velmira
