#include "core/customers/CustomerStore.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/db/Schema.h"
#include "core/shell/SetupSettings.h"

#include <QSqlRecord>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

QVariantMap Defaults(const QString& gono, const QString& name)
{
    const QString today = Clock::Today().toString(u"yyyy-MM-dd"_s);
    return {{u"Gono"_s, gono},
            {u"Name"_s, name},
            {u"Incount"_s, 1.0},
            {u"IssueCnt"_s, 0.0},
            {u"Outpay"_s, 0.0},
            {u"BonusJanPay"_s, 0.0},
            {u"MiPay"_s, 0.0},
            {u"FirstDate"_s, today},
            {u"LastDate"_s, today},
            {u"Dmto"_s, u"자택"_s},
            {u"Dmyn"_s, u"발송함"_s},
            {u"Nai"_s, 0},
            {u"BirthDay"_s, u"    -  -  "_s},
            {u"MarryDay"_s, u"    -  -  "_s}};
}

// Checked column list and values for an insert or update.
void Columns(const QVariantMap& fields, QStringList* names, QVariantList* values)
{
    const TableDef& table = Schema::Require(u"Gomast"_s);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const FieldDef* f = table.Field(it.key());
        if (!f)
            throw AppError(u"고객 정보에 없는 항목입니다: %1"_s.arg(it.key()));
        if (f->type == FieldType::AutoInc)
            continue;
        QVariant v = it.value();
        if (f->type == FieldType::String && !v.isNull())
            v = v.toString().left(f->size);
        *names << Schema::Quote(f->Name());
        *values << v;
    }
}

}  // namespace

int CustomerStore::CardNumberLength(Dm& dm)
{
    const std::optional<SetupSettings> setup = SetupSettings::Load(dm);
    const double d = setup ? setup->readEnd : 0;
    if (d < 1 || d > 16 || d != double(int(d)))
        return 5;
    return int(d);
}

QString CustomerStore::NextCustomerNumber(Dm& dm)
{
    const int n = CardNumberLength(dm);
    const QVariant greatest = dm.Scalar(u"SELECT Gono FROM \"Gomast\" ORDER BY Gono COLLATE NOCASE DESC LIMIT 1"_s);
    qint64 k = 1;
    if (greatest.isValid()) {
        const QString head = greatest.toString().left(n);
        bool ok = false;
        const qint64 value = head.trimmed().toLongLong(&ok);
        if (!ok || head.trimmed() != head)
            throw AppError(u"'%1'은(는) 올바른 정수 값이 아닙니다."_s.arg(head));
        k = value + 1;
    }
    return QString::number(k).rightJustified(n, QLatin1Char('0'));
}

QVariantMap CustomerStore::NewCustomer(Dm& dm, const QString& name)
{
    return Defaults(NextCustomerNumber(dm), name);
}

QVariantMap CustomerStore::NewCustomerWithGono(Dm&, const QString& gono)
{
    return Defaults(gono, QString());
}

QVariantMap CustomerStore::Load(Dm& dm, qint64 no)
{
    QSqlQuery q = dm.Run(u"SELECT * FROM \"Gomast\" WHERE No = ?"_s, {no});
    QVariantMap out;
    if (!q.next())
        return out;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        out.insert(r.fieldName(i), r.value(i));
    return out;
}

QVariant CustomerStore::Field(const QVariantMap& row, const QString& field)
{
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        if (it.key().compare(field, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

qint64 CustomerStore::Insert(Dm& dm, const QVariantMap& fields)
{
    QStringList names;
    QVariantList values;
    Columns(fields, &names, &values);
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i)
        marks << u"?"_s;
    Dm::Transaction tx(dm);
    QSqlQuery q =
        dm.Run(u"INSERT INTO \"Gomast\" (%1) VALUES (%2)"_s.arg(names.join(u", "_s), marks.join(u", "_s)), values);
    const qint64 no = q.lastInsertId().toLongLong();
    dm.NotifyTableChanged(u"Gomast"_s);
    dm.NotifyCustomerChanged(fields.value(u"Gono"_s).toString());
    tx.Commit();
    return no;
}

void CustomerStore::Update(Dm& dm, qint64 no, const QVariantMap& fields)
{
    QStringList names;
    QVariantList values;
    Columns(fields, &names, &values);
    if (names.isEmpty())
        return;
    QStringList sets;
    for (const QString& n : names)
        sets << n + u" = ?"_s;
    values << no;
    Dm::Transaction tx(dm);
    dm.Run(u"UPDATE \"Gomast\" SET %1 WHERE No = ?"_s.arg(sets.join(u", "_s)), values);
    dm.NotifyTableChanged(u"Gomast"_s);
    dm.NotifyCustomerChanged(dm.Scalar(u"SELECT Gono FROM \"Gomast\" WHERE No = ?"_s, {no}).toString());
    tx.Commit();
}

qint64 CustomerStore::Count(Dm& dm)
{
    return dm.Scalar(u"SELECT count(*) FROM \"Gomast\""_s).toLongLong();
}

bool CustomerStore::NameExists(Dm& dm, const QString& name)
{
    return dm.Scalar(u"SELECT 1 FROM \"Gomast\" WHERE Name = ? COLLATE NOCASE LIMIT 1"_s, {name}).isValid();
}

qint64 CustomerStore::FindByGono(Dm& dm, const QString& gono)
{
    const QVariant v = dm.Scalar(
        u"SELECT No FROM \"Gomast\" WHERE Gono = ? COLLATE NOCASE ORDER BY Gono COLLATE NOCASE LIMIT 1"_s, {gono});
    return v.isValid() ? v.toLongLong() : 0;
}

}  // namespace velmira
