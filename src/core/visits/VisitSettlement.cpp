/*
 * Turns the working lines into permanent Clinic and Sales rows. PaymentOf decides for each line
 * what is paid, owed or moved in stored value; SettleVisit writes those results, adds them up and
 * applies the sums to the customer before it empties the working tables. Everything is written in
 * one transaction. StoredValueShort is a separate question for the form to ask beforehand, and
 * SettleVisit does not repeat it, so going on after the warning can take the balance below zero.
 */
#include "core/visits/VisitSettlement.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/common/DateText.h"
#include "core/customers/CustomerStore.h"
#include "core/db/Dm.h"
#include "core/db/RowStore.h"
#include "core/db/SqlBuilder.h"
#include "core/db/SqlDialect.h"
#include "core/shell/SetupSettings.h"
#include "core/visits/ClinicRow.h"
#include "core/visits/SalesRow.h"
#include "core/visits/VisitLineStore.h"
#include "core/visits/VisitLines.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

using S = VisitLineStore;

// What one posted line pays: its payment mark and money fields.
struct Payment {
    QString payGubun;
    Won inPay;
    Won miPay;
    // Positive when the payment earns points, negative when stored value is spent.
    Points bonusPoint;
};

// cashRate and cardRate are the bonus percentages for this kind of goods
// (treatments or products).
Payment PaymentOf(const QString& gjong, Won outPay, SettleMode mode, double cashRate, double cardRate)
{
    // Tested before the mode, because such a line is paid from stored value whichever button was
    // pressed: a price of 30,000 gives -30,000 points.
    if (gjong == S::StoredValue)
        return {S::StoredValue, Won(0), Won(0), Points(-double(outPay.Value()))};
    if (gjong != S::Deferred)  // "서비스", "선불": nothing to pay
        return {gjong, Won(0), Won(0), Points(0)};
    switch (mode) {
        case SettleMode::Cash:
            // A deferred line of 50,000 at a rate of 5 percent is paid in full and earns 2,500
            // points.
            return {u"현금"_s, outPay, Won(0), Points::PercentOf(outPay, cashRate)};
        case SettleMode::Card:
            return {u"카드"_s, outPay, Won(0), Points::PercentOf(outPay, cardRate)};
        case SettleMode::Credit:
            return {u"미수"_s, Won(0), outPay, Points(0)};
        // Leaves the switch for the final return, where the price comes off stored value and
        // nothing is recorded as paid or owed.
        case SettleMode::StoredValue:
            break;
    }
    return {u"적립사용"_s, Won(0), Won(0), Points(-double(outPay.Value()))};
}

Customer RequireCustomer(Dm& dm, const QString& gono)
{
    // A blank gono skips the lookup, and 0 stands for no match, so both end in the same error.
    const qint64 no = gono.trimmed().isEmpty() ? 0 : CustomerStore::FindByGono(dm, gono);
    std::optional<Customer> c = no ? CustomerStore::Load(dm, no) : std::nullopt;
    if (!c)
        throw AppError(u"고객을 찾을 수 없습니다: [%1]"_s.arg(gono));
    return *c;
}

}  // namespace

bool VisitSettlement::StoredValueShort(Dm& dm, const QString& gono, SettleMode mode)
{
    const Customer c = RequireCustomer(dm, gono);
    const VisitTotals totals = VisitLines::RecalcTotals(dm);
    Won charged = totals.preInpay;
    if (mode == SettleMode::StoredValue)
        charged += totals.inpay;  // "후불" lines are paid from stored value too
    // A charge equal to the balance is enough. With 20,000 stored value, 60,000 deferred and a
    // balance of 50,000, Cash charges 20,000 and passes, while StoredValue charges 80,000 and is
    // short.
    return Points(double(charged.Value())) > c.bonusJanPay;
}

VisitResult VisitSettlement::SettleVisit(Dm& dm, const QString& gono, SettleMode mode, const QDate& visitDate)
{
    if (!visitDate.isValid())
        throw AppError(u"방문일이 올바른 날짜가 아닙니다."_s);
    const QString day = visitDate.toString(u"yyyy-MM-dd"_s);
    const QString month = visitDate.toString(u"yyyy-MM"_s);

    Dm::Transaction t(dm);
    Customer customer = RequireCustomer(dm, gono);
    // The form discards another customer's lines when it opens; lines that
    // turn up regardless are never posted to this customer.
    if (const QStringList others = VisitLineStore::OtherCustomers(dm, gono); !others.isEmpty())
        throw AppError(
            u"다른 고객[%1]의 내역이 남아 있어 저장할 수 없습니다. 화면을 닫고 다시 여십시오."_s.arg(others.first()));
    const std::optional<SetupSettings> setup = SetupSettings::Load(dm);
    const SetupSettings rates = setup.value_or(SetupSettings{});
    // Must be read while the lines still exist; the working tables are emptied further down.
    const VisitTotals totals = VisitLines::RecalcTotals(dm);
    const QString time = Clock::Now().toString(u"hh:mm"_s);
    const QString week = WeekdayName(visitDate);

    Points bonus;
    Won owing;
    for (const TreatmentLine& line : VisitLineStore::TreatmentLines(dm)) {
        // The clinicCredit rate is used for Card payments; Credit mode earns no points.
        const Payment p = PaymentOf(line.gjong, line.outPay, mode, rates.clinicCash, rates.clinicCredit);
        ClinicRow row;
        row.gono = customer.gono;
        row.gDate = day;
        row.gTime = time;
        row.gWeek = week;
        row.gMonth = month;
        row.gjong = line.gjong;
        row.code = QString::number(line.code);
        row.clinicName = line.clinicName;
        row.outPay = line.outPay;
        row.inPay = p.inPay;
        row.miPay = p.miPay;
        row.bonusPoint = p.bonusPoint;
        row.payGubun = p.payGubun;
        row.damdang = line.damdang;
        row.damdangPay = line.damdangPay;
        row.bigo = line.bigo;
        RowStore<ClinicRow>::Insert(dm, row);
        bonus += p.bonusPoint;
        owing += p.miPay;
    }

    const TableDef& sangpum = Schema::Require(u"Sangpum"_s);
    const QString jaego = SqlBuilder::Column(sangpum, u"Jaego"_s);
    // Built once and run for each product line. A NULL stock counts as 0, since NULL - 1 would
    // stay NULL; no lower limit is applied, so the stock can become negative.
    const QString takeStock = u"UPDATE %1 SET %2 = %3 - 1 WHERE %4"_s.arg(
        Schema::Quote(sangpum.Name()), jaego, SqlDialect::ZeroIfNull(jaego), SqlBuilder::Equals(sangpum, u"Code"_s));
    for (const ProductLine& line : VisitLineStore::ProductLines(dm)) {
        const Payment p = PaymentOf(line.gjong, line.outPay, mode, rates.saleCash, rates.saleCredit);
        SalesRow row;
        row.gono = customer.gono;
        row.gDate = day;
        row.gMonth = month;
        row.code = line.code;
        // Marks the row as a sale in the customer's history. How the line was paid is kept in
        // payGubun instead.
        row.gjong = u"판매"_s;
        row.barcode = line.barcode;
        row.sangpumName = line.sangpumName;
        row.outPay = line.outPay;
        row.inPay = p.inPay;
        row.miPay = p.miPay;
        row.bonusPoint = p.bonusPoint;
        row.payGubun = p.payGubun;
        RowStore<SalesRow>::Insert(dm, row);
        dm.Run(takeStock, {line.code});  // one unit per line, whatever amount was typed
        bonus += p.bonusPoint;
        owing += p.miPay;
    }

    // Stored-value lines were counted as turnover when the deposit was made.
    customer.outpay += totals.total - totals.preInpay;
    if (mode == SettleMode::Credit)
        customer.miPay += owing;
    customer.bonusJanPay += bonus;
    // Has to run before the update below, which saves lastDate and incount.
    customer.CountVisitOn(day);
    using C = Customer;
    CustomerStore::Update(dm, customer.no, customer,
                          {&C::outpay, &C::miPay, &C::bonusJanPay, &C::lastDate, &C::incount});

    // A plain delete, not DeleteAllLines: that would return the package uses, which this visit has
    // now consumed.
    dm.Run(SqlBuilder::Delete(TreatmentLine::Binding().Table(), {}));
    dm.Run(SqlBuilder::Delete(ProductLine::Binding().Table(), {}));

    for (const QString& table : {u"Clinic"_s, u"Sales"_s, u"Sangpum"_s, u"ClinicTemp"_s, u"SalesTemp"_s})
        dm.NotifyTableChanged(table);
    dm.NotifyCustomerChanged(customer.gono);
    t.Commit();

    VisitResult result;
    result.visitPosted = true;
    result.visitDay = visitDate.toString(u"MMdd"_s);
    result.visitAmount = totals.total;
    result.gono = customer.gono;
    // Points earned, less any stored-value lines. In StoredValue mode the whole total is spent, as
    // service and package lines carry no price.
    if (mode == SettleMode::Cash || mode == SettleMode::Card)
        result.visitBonus = bonus;
    else if (mode == SettleMode::StoredValue)
        result.visitBonus = Points(-double(totals.total.Value()));
    return result;
}

}  // namespace velmira
