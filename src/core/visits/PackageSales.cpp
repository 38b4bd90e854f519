/*
 * Sells prepaid packages and corrects them later. TakeTreatment fills a package from the catalogue
 * without touching the database; RegisterPackage and EditPackage check the input, open a
 * transaction, load the customer, stamp and write the Registry row, and adjust the customer's
 * totals. What is owed is recomputed by Stamp on both paths, so a value the caller put in miPay
 * has no effect. Both return a VisitResult naming the day and the customer.
 */
#include "core/visits/PackageSales.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/common/DateText.h"
#include "core/customers/CustomerStore.h"
#include "core/db/Dm.h"
#include "core/db/RowStore.h"
#include "core/visits/ClinicStyleCatalog.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// Turns a missing customer into an error. Both callers use it inside their transaction, so the
// totals they change start from the values stored at that moment.
Customer CustomerOf(Dm& dm, qint64 customerNo)
{
    std::optional<Customer> c = CustomerStore::Load(dm, customerNo);
    if (!c)
        throw AppError(u"고객 정보를 찾을 수 없습니다."_s);
    return *c;
}

// Runs before the transaction opens, so rejected input causes no database work. Counts and amounts
// are not checked.
void Check(const Package& package)
{
    if (!PackageSales::IsPackageKind(package.payGubun))
        throw AppError(u"입금구분을 선택하세요"_s);
    if (!IsDateText(package.gDate))
        throw AppError(u"등록일: 날짜가 아닙니다 (%1)"_s.arg(package.gDate));
}

// The stamps every save gives the row: month and weekday of its date, the time of the save.
void Stamp(Package& package)
{
    package.gMonth = package.gDate.left(7);
    package.gWeek = WeekdayName(QDate::fromString(package.gDate, u"yyyy-MM-dd"_s));
    package.gTime = Clock::Now().toString(u"hh:mm"_s);
    package.miPay = package.outPay - package.inPay;
}

// The visit day is month and day without the year: "2024-03-15" gives "0315". The fixed positions
// rely on the date having passed Check.
VisitResult ResultFor(const Package& package)
{
    VisitResult result;
    result.visitPosted = true;
    result.visitDay = package.gDate.mid(5, 2) + package.gDate.mid(8, 2);
    result.gono = package.gono;
    return result;
}

}  // namespace

// The match is exact. The card kind here is "신용카드", whereas PaymentPosting accepts "카드", so the
// two lists cannot be exchanged.
bool PackageSales::IsPackageKind(const QString& kind)
{
    return kind == u"현금"_s || kind == u"신용카드"_s;
}

// Works on its own copy and returns it. For a price of 500,000 with 10 uses and a rate of 10
// percent, outPay and inPay become 500,000, both counts 10 and the incentive 50,000. miPay is left
// alone, since Stamp sets it on saving.
Package PackageSales::TakeTreatment(Package package, const ClinicStyle& treatment)
{
    package.code = treatment.code;
    package.clinicName = treatment.name;
    package.outPay = treatment.pay;
    package.inPay = treatment.pay;
    package.outCnt = treatment.su;
    package.janCnt = treatment.su;
    package.damdangPay = Points::PercentOf(treatment.pay, treatment.damdang);
    package.payGubun = u"현금"_s;
    return package;
}

VisitResult PackageSales::RegisterPackage(Dm& dm, qint64 customerNo, Package package, qint64* registryNo)
{
    Check(package);
    Dm::Transaction tx(dm);
    Customer customer = CustomerOf(dm, customerNo);
    package.gono = customer.gono;
    package.no = 0;
    // Must come before the insert and the totals below, which use the miPay it computes: a price
    // of 300,000 with 200,000 paid leaves 100,000 owed. Overpaying makes it negative and lowers
    // the customer's balance.
    Stamp(package);
    const qint64 no = RowStore<Package>::Insert(dm, package);
    dm.NotifyTableChanged(Package::Binding().Table().Name());

    customer.CountVisitOn(package.gDate);
    customer.outpay += package.outPay;
    customer.miPay += package.miPay;
    CustomerStore::Update(dm, customerNo, customer,
                          {&Customer::outpay, &Customer::miPay, &Customer::incount, &Customer::lastDate});
    tx.Commit();
    // Set after the commit, so a registration that throws leaves the caller's variable unchanged.
    if (registryNo)
        *registryNo = no;
    return ResultFor(package);
}

VisitResult PackageSales::EditPackage(Dm& dm, qint64 customerNo, qint64 registryNo, const Package& edited)
{
    Check(edited);
    Dm::Transaction tx(dm);
    Customer customer = CustomerOf(dm, customerNo);
    const std::optional<Package> stored = RowStore<Package>::Load(dm, registryNo);
    if (!stored)
        throw AppError(u"수정할 등록 내역을 찾을 수 없습니다."_s);
    // Guards against a row number that belongs to someone else; otherwise the change in debt would
    // be booked to the wrong customer. Letter case is ignored in comparing the numbers.
    if (stored->gono.compare(customer.gono, Qt::CaseInsensitive) != 0)
        throw AppError(
            u"선택한 등록 내역은 이 고객(%1)의 것이 아닙니다. 아무것도 바꾸지 않았습니다."_s.arg(customer.gono));

    // Starting from the stored row keeps its number, owner, treatment and price, whatever edited
    // holds in those members. As the price cannot change, the customer's turnover needs no
    // correction.
    Package package = *stored;
    package.gDate = edited.gDate;
    package.outCnt = edited.outCnt;
    package.janCnt = edited.janCnt;
    package.inPay = edited.inPay;
    package.payGubun = edited.payGubun;
    package.damdang = edited.damdang;
    package.damdangPay = edited.damdangPay;
    // Renews the time as well, so a corrected package carries the time of its last save.
    Stamp(package);
    RowStore<Package>::Update(dm, registryNo, package);
    dm.NotifyTableChanged(Package::Binding().Table().Name());

    // Moves the balance by the difference, as the old debt is already counted in it. If 100,000
    // was owed and the corrected payment leaves 50,000, the customer's miPay falls by 50,000. A
    // changed date alone does not count as a visit.
    if (package.miPay != stored->miPay) {
        customer.miPay += package.miPay - stored->miPay;
        CustomerStore::Update(dm, customerNo, customer, {&Customer::miPay});
    }
    tx.Commit();
    return ResultFor(package);
}

}  // namespace velmira
