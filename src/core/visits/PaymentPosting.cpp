/*
 * Books money paid outside a visit, either against the outstanding balance or as a stored-value
 * deposit. Both public methods lead to Post, which checks the input, writes one Sales row, empties
 * its product code and updates the customer, all in one transaction. The kind decides which
 * amounts and totals are touched and which date counts as the visit.
 */
#include "core/visits/PaymentPosting.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/common/DateText.h"
#include "core/customers/CustomerStore.h"
#include "core/db/Dm.h"
#include "core/db/RowStore.h"
#include "core/visits/SalesRow.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

enum class Kind { Payment, Deposit };

// Called before the transaction opens. The amount, bonus and description are taken as they come,
// including zero.
void Check(const PaymentInput& input)
{
    if (!PaymentPosting::IsPaymentKind(input.kind))
        throw AppError(u"입금구분을 선택하세요"_s);
    if (!IsDateText(input.date))
        throw AppError(u"입 금 일: 날짜가 아닙니다 (%1)"_s.arg(input.date));
}

VisitResult Post(Dm& dm, qint64 customerNo, const PaymentInput& input, Kind kind)
{
    Check(input);
    const bool deposit = kind == Kind::Deposit;
    Dm::Transaction tx(dm);
    std::optional<Customer> customer = CustomerStore::Load(dm, customerNo);
    if (!customer)
        throw AppError(u"고객 정보를 찾을 수 없습니다."_s);

    SalesRow row;
    row.gono = customer->gono;
    row.gjong = deposit ? u"정액"_s : u"입금"_s;
    row.gDate = input.date;
    row.gMonth = input.date.left(7);
    row.sangpumName = input.description;
    row.inPay = input.amount;
    // In both kinds the row keeps miPay equal to outPay less inPay. For 50,000, a deposit has
    // outPay 50,000 and miPay 0, while a payment has outPay 0 and miPay -50,000.
    row.outPay = deposit ? input.amount : Won();
    row.miPay = deposit ? Won() : -input.amount;
    row.payGubun = input.kind;
    row.bonusPoint = input.bonus;
    // Staff and incentive typed with a plain payment are dropped here without a message.
    if (deposit) {
        row.damdang = input.staff;
        row.damdangPay = input.incentive;
    }
    // The returned number lets the following UPDATE find exactly this row. Both statements run
    // before the commit, so the row is not committed with its code still filled in.
    const qint64 no = RowStore<SalesRow>::Insert(dm, row);
    // No product code: a delete of this row must find nothing to restock.
    const TableDef& sales = SalesRow::Binding().Table();
    dm.Run(
        u"UPDATE %1 SET %2 = NULL WHERE %3"_s.arg(SqlDialect::Quote(sales.Name()), SqlBuilder::Column(sales, u"Code"_s),
                                                  SqlBuilder::Equals(sales, u"No"_s)),
        {no});
    dm.NotifyTableChanged(sales.Name());

    if (deposit) {
        customer->outpay += input.amount;
        customer->CountVisitOn(input.date);
    } else {
        // There is no floor at zero: paying 50,000 on a balance of 30,000 leaves -20,000, which
        // stands as credit.
        customer->miPay -= input.amount;
        customer->CountVisitOn(Clock::Today().toString(u"yyyy-MM-dd"_s));
    }
    // Applies to both kinds: the typed bonus is credited on a plain payment too.
    customer->bonusJanPay += input.bonus;
    CustomerStore::Update(
        dm, customerNo, *customer,
        {&Customer::outpay, &Customer::miPay, &Customer::bonusJanPay, &Customer::incount, &Customer::lastDate});
    tx.Commit();

    VisitResult result;
    result.visitPosted = true;
    // Uses the typed date even for a payment, whose visit was counted by today's date:
    // "2024-03-15" gives "0315".
    result.visitDay = input.date.mid(5, 2) + input.date.mid(8, 2);
    result.visitAmount = input.amount;
    result.visitBonus = input.bonus;
    result.gono = customer->gono;
    return result;
}

}  // namespace

// Compares exactly, so "신용카드", which packages use, is refused here.
bool PaymentPosting::IsPaymentKind(const QString& kind)
{
    return kind == u"현금"_s || kind == u"카드"_s;
}

VisitResult PaymentPosting::PostPayment(Dm& dm, qint64 customerNo, const PaymentInput& input)
{
    return Post(dm, customerNo, input, Kind::Payment);
}

VisitResult PaymentPosting::PostDeposit(Dm& dm, qint64 customerNo, const PaymentInput& input)
{
    return Post(dm, customerNo, input, Kind::Deposit);
}

}  // namespace velmira
