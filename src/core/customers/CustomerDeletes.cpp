#include "core/customers/CustomerDeletes.h"

#include "core/common/AppError.h"

#include <QSqlRecord>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

QString GonoOf(Dm& dm, qint64 customerNo)
{
    const QVariant v = dm.Scalar(u"SELECT Gono FROM \"Gomast\" WHERE No = ?"_s, {customerNo});
    if (!v.isValid())
        throw AppError(u"고객 정보를 찾을 수 없습니다."_s);
    return v.toString();
}

QSqlRecord RowOf(Dm& dm, const QString& table, qint64 no)
{
    QSqlQuery q = dm.Run(u"SELECT * FROM \"%1\" WHERE No = ?"_s.arg(table), {no});
    if (!q.next())
        throw AppError(u"삭제할 내역을 찾을 수 없습니다."_s);
    return q.record();
}

double Num(const QSqlRecord& r, const QString& field)
{
    return r.value(field).toDouble();
}

void LowerTotals(Dm& dm, qint64 customerNo, double outPay, double bonus, double miPay)
{
    dm.Run(
        u"UPDATE \"Gomast\" SET Outpay = ifnull(Outpay, 0) - ?, BonusJanPay = ifnull(BonusJanPay, 0) - ?, "
        "MiPay = ifnull(MiPay, 0) - ? WHERE No = ?"_s,
        {outPay, bonus, miPay, customerNo});
}

}  // namespace

void CustomerDeletes::DeleteCustomer(Dm& dm, qint64 customerNo)
{
    Dm::Transaction tx(dm);
    const QString gono = GonoOf(dm, customerNo);
    for (const char* table : {"Clinic", "Sales", "Registry", "UsedRegistry"})
        dm.Run(u"DELETE FROM \"%1\" WHERE Gono = ? COLLATE NOCASE"_s.arg(QLatin1StringView(table)), {gono});
    dm.Run(u"DELETE FROM \"Gomast\" WHERE No = ?"_s, {customerNo});
    for (const char* table : {"Gomast", "Clinic", "Sales", "Registry", "UsedRegistry"})
        dm.NotifyTableChanged(QString::fromLatin1(table));
    dm.NotifyCustomerChanged(gono);
    tx.Commit();
}

void CustomerDeletes::DeletePackage(Dm& dm, qint64 customerNo, qint64 registryNo)
{
    Dm::Transaction tx(dm);
    const QString gono = GonoOf(dm, customerNo);
    const QSqlRecord row = RowOf(dm, u"Registry"_s, registryNo);
    LowerTotals(dm, customerNo, Num(row, u"OutPay"_s), 0, Num(row, u"MiPay"_s));
    dm.Run(u"DELETE FROM \"Registry\" WHERE No = ?"_s, {registryNo});
    dm.NotifyTableChanged(u"Registry"_s);
    dm.NotifyTableChanged(u"Gomast"_s);
    dm.NotifyCustomerChanged(gono);
    tx.Commit();
}

void CustomerDeletes::DeleteVisit(Dm& dm, qint64 customerNo, qint64 clinicNo)
{
    Dm::Transaction tx(dm);
    const QString gono = GonoOf(dm, customerNo);
    const QSqlRecord row = RowOf(dm, u"Clinic"_s, clinicNo);
    LowerTotals(dm, customerNo, Num(row, u"OutPay"_s), Num(row, u"BonusPoint"_s), Num(row, u"MiPay"_s));
    if (row.value(u"Gjong"_s).toString() == u"선불"_s) {
        // The visit line keeps the treatment code as text, the package as a number.
        bool ok = false;
        const int code = row.value(u"Code"_s).toString().trimmed().toInt(&ok);
        if (ok) {
            dm.Run(
                u"UPDATE \"Registry\" SET JanCnt = ifnull(JanCnt, 0) + 1 WHERE Gono = ? COLLATE NOCASE AND Code = ?"_s,
                {gono, code});
            dm.NotifyTableChanged(u"Registry"_s);
        }
    }
    dm.Run(u"DELETE FROM \"Clinic\" WHERE No = ?"_s, {clinicNo});
    dm.NotifyTableChanged(u"Clinic"_s);
    dm.NotifyTableChanged(u"Gomast"_s);
    dm.NotifyCustomerChanged(gono);
    tx.Commit();
}

void CustomerDeletes::DeleteSale(Dm& dm, qint64 customerNo, qint64 salesNo)
{
    Dm::Transaction tx(dm);
    const QString gono = GonoOf(dm, customerNo);
    const QSqlRecord row = RowOf(dm, u"Sales"_s, salesNo);
    const QVariant code = row.value(u"Code"_s);
    if (!code.isNull()) {
        const QSqlQuery q = dm.Run(u"UPDATE \"Sangpum\" SET Jaego = ifnull(Jaego, 0) + 1 WHERE Code = ?"_s, {code});
        if (q.numRowsAffected() > 0)
            dm.NotifyTableChanged(u"Sangpum"_s);
    }
    LowerTotals(dm, customerNo, Num(row, u"OutPay"_s), Num(row, u"BonusPoint"_s), Num(row, u"MiPay"_s));
    dm.Run(u"DELETE FROM \"Sales\" WHERE No = ?"_s, {salesNo});
    dm.NotifyTableChanged(u"Sales"_s);
    dm.NotifyTableChanged(u"Gomast"_s);
    dm.NotifyCustomerChanged(gono);
    tx.Commit();
}

}  // namespace velmira
