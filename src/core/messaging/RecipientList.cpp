#include "core/messaging/RecipientList.h"

#include "core/db/Dm.h"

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
    return 0;
}

bool RecipientList::Walk(const std::function<bool(const Recipient&)>&) const
{
    return true;
}

}  // namespace velmira
