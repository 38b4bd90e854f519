/*
 * Lists, adds and deletes saved texts through a Dm that the store refers to but does not own. A
 * theme's position in Themes() is its gubun value in the table, so reordering that list would
 * relabel rows already saved. Both writers run their statement first and then announce the changed
 * table.
 */
#include "core/messaging/EmoticonStore.h"

#include "core/common/AppError.h"
#include "core/db/Dm.h"

#include <QSqlQuery>

namespace velmira {

using namespace Qt::StringLiterals;

const QStringList& EmoticonStore::Themes()
{
    static const QStringList themes{u"전체"_s,      u"사랑&우정"_s, u"엽기&유머"_s, u"축하&안부"_s,
                                    u"위로&격려"_s, u"날씨&계절"_s, u"안내&홍보"_s, u"기타"_s};
    return themes;
}

QList<SavedText> EmoticonStore::List(int theme) const
{
    QSqlQuery q = theme == 0 ? m_dm.Run(u"SELECT num, atext FROM emoticon ORDER BY num"_s)
                             : m_dm.Run(u"SELECT num, atext FROM emoticon WHERE gubun = ? ORDER BY num"_s, {theme});
    QList<SavedText> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

int EmoticonStore::Save(int theme, const QString& text)
{
    if (text.isEmpty())
        throw AppError(u"저장할 내용이 없습니다."_s);
    // Themes() has eight entries, so 1 to 7 pass; 0 is only List's choice for every theme.
    if (theme <= 0 || theme >= Themes().size())
        throw AppError(u"저장할 테마를 선택하세요."_s);
    QSqlQuery q = m_dm.Run(u"INSERT INTO Emoticon (Gubun, aText) VALUES (?, ?)"_s, {theme, text});
    m_dm.NotifyTableChanged(u"Emoticon"_s);
    return q.lastInsertId().toInt();
}

void EmoticonStore::Remove(int num)
{
    m_dm.Run(u"DELETE FROM emoticon WHERE num = ?"_s, {num});
    m_dm.NotifyTableChanged(u"Emoticon"_s);
}

}  // namespace velmira
