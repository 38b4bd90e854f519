#include "core/visits/ClinicStyleCatalog.h"

#include "core/common/AppError.h"
#include "core/db/Dm.h"

#include <QSqlQuery>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

const QString kTable = u"Clinicstyle"_s;

void CheckName(const QString& name)
{
    if (name.size() > ClinicStyle::MaxNameLength)
        throw AppError(u"크리닉명은 %1자 이내로 입력하십시오."_s.arg(ClinicStyle::MaxNameLength));
}

}  // namespace

ClinicStyle ClinicStyleCatalog::NewEntry(Dm& dm)
{
    ClinicStyle entry;
    entry.code = dm.NextCode(kTable, u"code"_s);
    return entry;
}

std::optional<ClinicStyle> ClinicStyleCatalog::Load(Dm& dm, qint64 no)
{
    QSqlQuery q = dm.Run(
        u"SELECT \"No\", \"code\", \"Name\", \"Pay\", \"Su\", \"SetPay\", \"Damdang\" FROM \"Clinicstyle\" WHERE \"No\" = ?"_s,
        {no});
    if (!q.next())
        return std::nullopt;
    ClinicStyle e;
    e.no = q.value(0).toLongLong();
    e.code = q.value(1).toInt();
    e.name = q.value(2).toString();
    e.pay = q.value(3).toDouble();
    e.su = q.value(4).toInt();
    e.setPay = q.value(5).toDouble();
    e.damdang = q.value(6).toDouble();
    return e;
}

qint64 ClinicStyleCatalog::Add(Dm& dm, ClinicStyle& entry)
{
    CheckName(entry.name);
    Dm::Transaction t(dm);
    entry.code = dm.NextCode(kTable, u"code"_s);
    QSqlQuery q = dm.Run(
        u"INSERT INTO \"Clinicstyle\" (\"code\", \"Name\", \"Pay\", \"Su\", \"SetPay\", \"Damdang\") VALUES (?, ?, ?, ?, ?, ?)"_s,
        {entry.code, entry.name, entry.pay, entry.su, entry.setPay, entry.damdang});
    entry.no = q.lastInsertId().toLongLong();
    dm.NotifyTableChanged(kTable);
    t.Commit();
    return entry.no;
}

void ClinicStyleCatalog::Update(Dm& dm, const ClinicStyle& entry)
{
    CheckName(entry.name);
    Dm::Transaction t(dm);
    QSqlQuery q = dm.Run(
        u"UPDATE \"Clinicstyle\" SET \"Name\" = ?, \"Pay\" = ?, \"Su\" = ?, \"SetPay\" = ?, \"Damdang\" = ? WHERE \"No\" = ?"_s,
        {entry.name, entry.pay, entry.su, entry.setPay, entry.damdang, entry.no});
    if (q.numRowsAffected() != 1)
        throw AppError(u"수정할 클리닉 종류가 없습니다. 목록을 다시 확인하십시오."_s);
    dm.NotifyTableChanged(kTable);
    t.Commit();
}

void ClinicStyleCatalog::Remove(Dm& dm, qint64 no)
{
    Dm::Transaction t(dm);
    dm.Run(u"DELETE FROM \"Clinicstyle\" WHERE \"No\" = ?"_s, {no});
    dm.NotifyTableChanged(kTable);
    t.Commit();
}

RowSource ClinicStyleCatalog::Rows()
{
    static const RowOrder byCode{"code", {{"code"}}};
    return RowSource(u"Clinicstyle"_s, {u"code"_s, u"Name"_s, u"Pay"_s, u"Su"_s, u"SetPay"_s, u"Damdang"_s})
        .OrderBy(byCode);
}

}  // namespace velmira
