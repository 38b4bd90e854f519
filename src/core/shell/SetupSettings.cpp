#include "core/shell/SetupSettings.h"

#include "core/db/Dm.h"

#include <QSqlQuery>

namespace velmira {

using namespace Qt::StringLiterals;

QStringList SetupSettings::Readers()
{
    return {u"KBTYPE"_s, u"KT2220"_s, u"JST1320"_s, u"MST1222"_s, u"ZP2000"_s, u"TP3700"_s, u"NONE"_s};
}

QStringList SetupSettings::Ports()
{
    return {u"COM1"_s, u"COM2"_s, u"COM3"_s, u"COM4"_s, u"COM5"_s, u"COM6"_s, u"NONE"_s};
}

std::optional<SetupSettings> SetupSettings::Load(Dm& dm)
{
    QSqlQuery q = dm.Run(
        u"SELECT \"Reader\", \"Port\", \"ReadStart\", \"ReadEnd\", \"SaleCash\", \"SaleCredit\", \"ClinicCash\", "
        u"\"ClinicCredit\", \"BirthChk\", "
        "\"MarryChk\", \"BackupChk\", \"yhour\", \"BackupPath\", \"Title\", \"BackupDate\" FROM \"Setup\" ORDER BY \"No\" LIMIT 1"_s);
    if (!q.next())
        return std::nullopt;
    SetupSettings s;
    s.reader = q.value(0).toString();
    s.port = q.value(1).toString();
    s.readStart = q.value(2).toDouble();
    s.readEnd = q.value(3).toDouble();
    s.saleCash = q.value(4).toDouble();
    s.saleCredit = q.value(5).toDouble();
    s.clinicCash = q.value(6).toDouble();
    s.clinicCredit = q.value(7).toDouble();
    s.birthChk = q.value(8).toInt();
    s.marryChk = q.value(9).toInt();
    s.backupChk = q.value(10).toInt();
    s.yhour = q.value(11).toInt();
    s.backupPath = q.value(12).toString();
    s.title = q.value(13).toString();
    s.backupDate = q.value(14).toString();
    return s;
}

void SetupSettings::Save(Dm& dm) const
{
    const QVariantList values{reader,       port,     readStart, readEnd,   saleCash, saleCredit, clinicCash,
                              clinicCredit, birthChk, marryChk,  backupChk, yhour,    backupPath, title};
    Dm::Transaction t(dm);
    const QVariant row = dm.Scalar(u"SELECT \"No\" FROM \"Setup\" ORDER BY \"No\" LIMIT 1"_s);
    if (row.isValid()) {
        QVariantList withRow = values;
        withRow << row;
        dm.Run(
            u"UPDATE \"Setup\" SET \"Reader\" = ?, \"Port\" = ?, \"ReadStart\" = ?, \"ReadEnd\" = ?, \"SaleCash\" = ?, "
            u"\"SaleCredit\" = ?, "
            "\"ClinicCash\" = ?, \"ClinicCredit\" = ?, \"BirthChk\" = ?, \"MarryChk\" = ?, \"BackupChk\" = ?, "
            "\"yhour\" = ?, "
            "\"BackupPath\" = ?, \"Title\" = ? WHERE \"No\" = ?"_s,
            withRow);
    } else {
        QVariantList withDate = values;
        withDate << backupDate;
        dm.Run(
            u"INSERT INTO \"Setup\" (\"Reader\", \"Port\", \"ReadStart\", \"ReadEnd\", \"SaleCash\", \"SaleCredit\", "
            u"\"ClinicCash\", "
            "\"ClinicCredit\", \"BirthChk\", \"MarryChk\", \"BackupChk\", \"yhour\", \"BackupPath\", \"Title\", "
            "\"BackupDate\") "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            withDate);
    }
    dm.NotifyTableChanged(u"Setup"_s);
    t.Commit();
}

}  // namespace velmira
