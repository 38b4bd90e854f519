#include "core/messaging/RecipientList.h"

#include "core/db/Dm.h"

#include <QSqlQuery>

namespace velmira {

using namespace Qt::StringLiterals;

RecipientList::RecipientList(Dm& dm, QString sql, QVariantList values)
    : m_dm(dm), m_sql(std::move(sql)), m_values(std::move(values))
{
}

const QStringList& RecipientList::Columns()
{
    static const QStringList columns{u"Gono"_s,   u"Name"_s,   u"Post1"_s, u"Juso11"_s,    u"Juso12"_s, u"Post2"_s,
                                     u"Juso21"_s, u"Juso22"_s, u"Tel1"_s,  u"HandPhone"_s, u"Email"_s,  u"Dmto"_s};
    return columns;
}

qint64 RecipientList::Count() const
{
    return m_dm.Scalar(u"SELECT count(*) FROM (%1)"_s.arg(m_sql), m_values).toLongLong();
}

bool RecipientList::Walk(const std::function<bool(const Recipient&)>& visit) const
{
    QSqlQuery q = m_dm.Run(m_sql, m_values);
    while (q.next()) {
        auto v = [&](int i) { return q.value(i).toString(); };
        const Recipient r{v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8), v(9), v(10), v(11)};
        if (!visit(r)) {
            q.finish();
            return false;
        }
    }
    q.finish();
    return true;
}

}  // namespace velmira
