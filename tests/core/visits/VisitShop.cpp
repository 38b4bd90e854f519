/*
 * Sets up the small shop the visit tests share: a database in a temporary home, a fixed clock,
 * known bonus rates, two customers, two treatments and two products. The remaining methods add
 * packages or read back what the code under test has changed. Tests rely on these exact numbers.
 */
#include "VisitShop.h"

#include "core/common/Clock.h"
#include "core/customers/CustomerStore.h"
#include "core/db/RowStore.h"
#include "core/visits/Package.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace velmira::test {

using namespace Qt::StringLiterals;

VisitShop::VisitShop()
{
    Clock::Fix(QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
    m_db = m_home.Open();
    // Percentages. The ClinicCredit and SaleCredit rates apply to card payments: 3 % of a 20,000
    // cut gives 600.
    dm().Run(u"UPDATE \"Setup\" SET ClinicCash = 5, ClinicCredit = 3, SaleCash = 10, SaleCredit = 2"_s);
    for (const QString& gono : {u"00001"_s, u"00002"_s}) {
        Customer c;
        c.gono = gono;
        c.name = gono == u"00001"_s ? u"김하나"_s : u"이두리"_s;
        c.bonusJanPay = Points(100000);
        c.outpay = Won(500000);
        c.miPay = Won(10000);
        c.incount = 3;
        c.lastDate = u"2026-12-01"_s;
        CustomerStore::Insert(dm(), c);
    }
    cut = {.code = 1, .name = u"커트"_s, .pay = Won(20000), .su = 1, .setPay = Won(20000), .damdang = 10};
    // pay is for all 10 uses; a single line charges setPay, 50,000.
    perm = {.code = 2, .name = u"펌"_s, .pay = Won(500000), .su = 10, .setPay = Won(50000), .damdang = 3};
    ClinicStyleCatalog::Add(dm(), cut);
    ClinicStyleCatalog::Add(dm(), perm);
    dm().Run(u"INSERT INTO \"Sangpum\" (Code, BarCode, Name, OutPay, Jaego) VALUES (?, ?, ?, ?, ?), (?, ?, ?, ?, ?)"_s,
             {Shampoo, u"880123"_s, u"샴푸"_s, 15000.0, 5.0, Quoted, QuotedBarcode, QuotedName, 9000.0, 0.0});
}

VisitShop::~VisitShop()
{
    // The fixed time outlives the shop, so it is released here for later tests.
    Clock::Fix(std::nullopt);
}

// Writes the Registry row alone, without touching the customer's totals, and returns its number.
// janCnt is free, so 0 gives a used-up package.
qint64 VisitShop::AddPackage(const QString& gono, int code, int outCnt, int janCnt)
{
    Package p;
    p.gono = gono;
    p.gDate = u"2026-11-01"_s;
    p.code = code;
    p.clinicName = code == perm.code ? perm.name : cut.name;
    p.outCnt = outCnt;
    p.janCnt = janCnt;
    p.damdang = u"박실장"_s;
    p.outPay = Won(300000);
    p.inPay = Won(300000);
    p.payGubun = u"현금"_s;
    return RowStore<Package>::Insert(dm(), p);
}

int VisitShop::JanCnt(qint64 registryNo)
{
    return dm().Scalar(u"SELECT JanCnt FROM \"Registry\" WHERE No = ?"_s, {registryNo}).toInt();
}

Customer VisitShop::Load(const QString& gono)
{
    // Dereferenced unchecked: the customer must exist.
    return *CustomerStore::Load(dm(), CustomerStore::FindByGono(dm(), gono));
}

double VisitShop::Stock(int code)
{
    return dm().Scalar(u"SELECT Jaego FROM \"Sangpum\" WHERE Code = ?"_s, {code}).toDouble();
}

int VisitShop::Count(const QString& table)
{
    // A table name cannot be bound as a parameter, so it is inserted into the text.
    return dm().Scalar(u"SELECT count(*) FROM \"%1\""_s.arg(table)).toInt();
}

// Flattens every row of these eight tables to text, in rowid order, so two snapshots are equal
// only if no visible value changed.
QStringList VisitShop::Snapshot()
{
    QStringList rows;
    for (const QString& table : {u"Clinic"_s, u"Sales"_s, u"Sangpum"_s, u"Gomast"_s, u"Registry"_s, u"UsedRegistry"_s,
                                 u"ClinicTemp"_s, u"SalesTemp"_s}) {
        QSqlQuery q = dm().Run(u"SELECT * FROM \"%1\" ORDER BY rowid"_s.arg(table));
        while (q.next()) {
            QStringList values{table};
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            rows << values.join(u'|');
        }
    }
    return rows;
}

}  // namespace velmira::test
