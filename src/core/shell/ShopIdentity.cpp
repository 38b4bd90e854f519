#include "core/shell/ShopIdentity.h"

#include "core/db/Dm.h"

#include <QSqlQuery>

namespace velmira {

using namespace Qt::StringLiterals;

std::optional<ShopIdentity> ShopIdentity::Load(Dm& dm)
{
    QSqlQuery q = dm.Run(
        u"SELECT \"Sangho\", \"SaNo\", \"Uptae\", \"Jongmok\", \"Name\", \"Tel\", \"Fax\", \"Post\", \"Juso1\", "
        u"\"Juso2\" FROM \"User\" "
        "ORDER BY \"No\" LIMIT 1"_s);
    if (!q.next())
        return std::nullopt;
    ShopIdentity s;
    QString* fields[] = {&s.sangho, &s.saNo, &s.uptae, &s.jongmok, &s.name,
                         &s.tel,    &s.fax,  &s.post,  &s.juso1,   &s.juso2};
    for (int i = 0; i < 10; ++i)
        *fields[i] = q.value(i).toString();
    return s;
}

void ShopIdentity::Save(Dm& dm) const
{
    const QVariantList values{sangho, saNo, uptae, jongmok, name, tel, fax, post, juso1, juso2};
    Dm::Transaction t(dm);
    const QVariant row = dm.Scalar(u"SELECT \"No\" FROM \"User\" ORDER BY \"No\" LIMIT 1"_s);
    if (row.isValid()) {
        QVariantList withRow = values;
        withRow << row;
        dm.Run(
            u"UPDATE \"User\" SET \"Sangho\" = ?, \"SaNo\" = ?, \"Uptae\" = ?, \"Jongmok\" = ?, \"Name\" = ?, \"Tel\" "
            u"= ?, \"Fax\" = ?, "
            "\"Post\" = ?, \"Juso1\" = ?, \"Juso2\" = ? WHERE \"No\" = ?"_s,
            withRow);
    } else {
        dm.Run(
            u"INSERT INTO \"User\" (\"Sangho\", \"SaNo\", \"Uptae\", \"Jongmok\", \"Name\", \"Tel\", \"Fax\", "
            u"\"Post\", \"Juso1\", \"Juso2\") "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            values);
    }
    dm.NotifyTableChanged(u"User"_s);
    t.Commit();
}

std::optional<QString> ShopIdentity::Caption(Dm& dm)
{
    QSqlQuery q = dm.Run(u"SELECT \"Sangho\" FROM \"User\" ORDER BY \"No\" LIMIT 1"_s);
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

}  // namespace velmira
