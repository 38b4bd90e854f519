/*
 * Carries out the edits made while a visit is being entered. Each change opens a transaction,
 * checks its input, writes through RowStore or VisitLineStore, reports the affected tables and
 * commits; a throw before Commit leaves the data as it was. Package uses are counted down as soon
 * as a prepaid line is added, so removing or discarding lines must go through VisitLineStore,
 * which gives them back. Stock and customer totals are not touched here; they change at
 * settlement.
 */
#include "core/visits/VisitLines.h"

#include "core/common/AppError.h"
#include "core/customers/CustomerStore.h"
#include "core/db/Dm.h"
#include "core/db/RowStore.h"
#include "core/db/SqlBuilder.h"
#include "core/db/SqlDialect.h"
#include "core/visits/Package.h"
#include "core/visits/ProductLookup.h"
#include "core/visits/VisitLineStore.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

const QString kClinicTemp = u"ClinicTemp"_s;
const QString kSalesTemp = u"SalesTemp"_s;
const QString kRegistry = u"Registry"_s;

// The kinds a treatment or product line can be given in its dialog.
void CheckKind(const QString& gjong)
{
    // Prepaid is refused on purpose: such a line must come from AddPackageLine, which takes a use
    // and records the package row.
    if (gjong != VisitLineStore::Deferred && gjong != VisitLineStore::StoredValue && gjong != VisitLineStore::Service)
        throw AppError(u"구분을 \"후불\", \"정액\", \"서비스\" 중에서 선택하세요."_s);
}

void CheckCustomer(Dm& dm, const QString& gono)
{
    if (gono.trimmed().isEmpty() || CustomerStore::FindByGono(dm, gono) == 0)
        throw AppError(u"고객을 찾을 수 없습니다: [%1]"_s.arg(gono));
}

TreatmentLine RequireTreatmentLine(Dm& dm, qint64 lineNo)
{
    std::optional<TreatmentLine> line = RowStore<TreatmentLine>::Load(dm, lineNo);
    if (!line)
        throw AppError(u"해당 크리닉 내역이 없습니다. 화면을 다시 확인하십시오."_s);
    return *line;
}

}  // namespace

QString VisitLines::OpenVisit(Dm& dm, const QString& gono)
{
    Dm::Transaction t(dm);
    // The owners are collected before anything is deleted, as they are needed again for the
    // messages after the commit.
    const QStringList others = VisitLineStore::OtherCustomers(dm, gono);
    for (const QString& other : others)
        VisitLineStore::DeleteLinesOf(dm, other);
    const bool resumed = VisitLineStore::HasLinesOf(dm, gono);
    // Registry is reported too because deleting the other customers' prepaid lines may have raised
    // package counts.
    if (!others.isEmpty()) {
        dm.NotifyTableChanged(kClinicTemp);
        dm.NotifyTableChanged(kSalesTemp);
        dm.NotifyTableChanged(kRegistry);
    }
    t.Commit();

    QStringList messages;
    for (const QString& other : others)
        messages << u"다른 고객[%1]의 저장되지 않은 내역을 취소했습니다."_s.arg(other);
    if (resumed)
        messages << u"저장되지 않은 내역을 불러왔습니다."_s;
    // One message per discarded customer, then the resume notice. Two other customers and a
    // resumed visit give three messages separated by carriage returns; with none the result is an
    // empty string.
    return messages.join(u'\r');
}

TreatmentLine VisitLines::AddTreatmentLine(Dm& dm, const QString& gono, const ClinicStyle& treatment,
                                           const QString& gjong, const QString& damdang, const QString& bigo)
{
    CheckKind(gjong);
    Dm::Transaction t(dm);
    CheckCustomer(dm, gono);
    TreatmentLine line;
    line.gono = gono;
    line.gjong = gjong;
    line.code = treatment.code;
    line.clinicName = treatment.name;
    line.outPay = treatment.setPay;
    // treatment.damdang is a percentage, unlike the damdang parameter, which is the staff text
    // stored on the line. A price of 50,000 at 10 percent gives an incentive of 5,000. The kinds
    // that earn none overwrite this below.
    line.damdangPay = Points::PercentOf(treatment.setPay, treatment.damdang);
    line.damdang = damdang;
    line.bigo = bigo;
    if (gjong == VisitLineStore::Service) {
        line.outPay = Won(0);
        line.damdangPay = Points(0);
    } else if (gjong == VisitLineStore::StoredValue) {
        line.damdangPay = Points(0);  // no incentive on what stored value pays
    }
    line.no = RowStore<TreatmentLine>::Insert(dm, line);
    dm.NotifyTableChanged(kClinicTemp);
    t.Commit();
    return line;
}

TreatmentLine VisitLines::AddPackageLine(Dm& dm, const QString& gono, qint64 registryNo)
{
    Dm::Transaction t(dm);
    // Check and take in one statement: a use that is not there cannot be
    // taken, however often the line is asked for.
    if (!VisitLineStore::TakeUse(dm, gono, registryNo))
        throw AppError(u"이용할 잔여 횟수가 없습니다."_s);
    // Loaded after the decrement, inside the same transaction. If the row cannot be read, the
    // throw also undoes the use just taken.
    const std::optional<Package> package = RowStore<Package>::Load(dm, registryNo);
    if (!package)
        throw AppError(u"이용할 잔여 횟수가 없습니다."_s);
    // Price and incentive keep their defaults, so a package line adds nothing to the visit totals.
    TreatmentLine line;
    line.gono = package->gono;
    line.gjong = VisitLineStore::Prepaid;
    line.code = package->code;
    line.clinicName = package->clinicName;
    line.damdang = package->damdang;
    line.registryNo = registryNo;
    line.no = RowStore<TreatmentLine>::Insert(dm, line);
    dm.NotifyTableChanged(kClinicTemp);
    dm.NotifyTableChanged(kRegistry);
    t.Commit();
    return line;
}

void VisitLines::ApplyPackageLine(Dm& dm, qint64 lineNo, const QString& damdang, const QString& bigo)
{
    Dm::Transaction t(dm);
    TreatmentLine line = RequireTreatmentLine(dm, lineNo);
    line.damdang = damdang;
    line.bigo = bigo;
    // Writes these two columns alone, leaving the line's price, kind and package link as stored.
    // The package count does not change, so Registry is not reported.
    RowStore<TreatmentLine>::Update(dm, lineNo, line, {&TreatmentLine::damdang, &TreatmentLine::bigo});
    dm.NotifyTableChanged(kClinicTemp);
    t.Commit();
}

void VisitLines::RemoveTreatmentLine(Dm& dm, qint64 lineNo)
{
    Dm::Transaction t(dm);
    // Loading the line first supplies the kind and package row needed to return its use, and
    // rejects a line that is already gone.
    const TreatmentLine line = RequireTreatmentLine(dm, lineNo);
    VisitLineStore::DeleteTreatmentLine(dm, line);
    dm.NotifyTableChanged(kClinicTemp);
    if (line.gjong == VisitLineStore::Prepaid)
        dm.NotifyTableChanged(kRegistry);
    t.Commit();
}

ProductLine VisitLines::AddProductLine(Dm& dm, const QString& gono, int productCode, const QString& gjong, Won outPay)
{
    CheckKind(gjong);
    Dm::Transaction t(dm);
    CheckCustomer(dm, gono);
    const std::optional<Product> product = ProductLookup::Load(dm, productCode);
    if (!product)
        throw AppError(u"등록된 상품이 없습니다."_s);
    ProductLine line;
    line.gono = gono;
    line.code = product->code;
    line.gjong = gjong;
    line.barcode = product->barCode;
    line.sangpumName = product->name;
    // The price is the caller's amount, not one from the product record.
    line.outPay = gjong == VisitLineStore::Service ? Won(0) : outPay;
    line.no = RowStore<ProductLine>::Insert(dm, line);
    dm.NotifyTableChanged(kSalesTemp);
    t.Commit();
    return line;
}

void VisitLines::RemoveProductLine(Dm& dm, qint64 lineNo)
{
    Dm::Transaction t(dm);
    const TableDef& table = ProductLine::Binding().Table();
    // The delete itself would quietly match no row, so the load is what turns a missing line into
    // an error.
    if (!RowStore<ProductLine>::Load(dm, lineNo))
        throw AppError(u"해당 상품 판매 내역이 없습니다. 화면을 다시 확인하십시오."_s);
    dm.Run(SqlBuilder::Delete(table, SqlBuilder::Equals(table, u"No"_s)), {lineNo});
    dm.NotifyTableChanged(kSalesTemp);
    t.Commit();
}

void VisitLines::DiscardVisit(Dm& dm)
{
    // Takes no customer: it clears both working tables whoever owns the lines.
    Dm::Transaction t(dm);
    VisitLineStore::DeleteAllLines(dm);
    dm.NotifyTableChanged(kClinicTemp);
    dm.NotifyTableChanged(kSalesTemp);
    dm.NotifyTableChanged(kRegistry);
    t.Commit();
}

// Splits the amounts by how they will be paid: inpay gathers the deferred lines and preInpay the
// stored-value lines of both tables. Treatments of 50,000 deferred and 20,000 stored value plus a
// deferred product of 10,000 give clinic 70,000, sales 10,000, inpay 60,000, preInpay 20,000 and
// total 80,000. The sums are not filtered by customer, so they describe one visit as long as the
// tables hold one customer's lines.
VisitTotals VisitLines::RecalcTotals(Dm& dm)
{
    VisitTotals totals;
    totals.clinic = VisitLineStore::Sum(dm, kClinicTemp);
    totals.preInpay = VisitLineStore::Sum(dm, kClinicTemp, VisitLineStore::StoredValue);
    totals.inpay = VisitLineStore::Sum(dm, kClinicTemp, VisitLineStore::Deferred);
    totals.sales = VisitLineStore::Sum(dm, kSalesTemp);
    totals.inpay += VisitLineStore::Sum(dm, kSalesTemp, VisitLineStore::Deferred);
    totals.preInpay += VisitLineStore::Sum(dm, kSalesTemp, VisitLineStore::StoredValue);
    totals.total = totals.clinic + totals.sales;
    return totals;
}

RowSource VisitLines::TreatmentRows()
{
    return RowSource(kClinicTemp);
}

RowSource VisitLines::ProductRows()
{
    return RowSource(kSalesTemp);
}

}  // namespace velmira
