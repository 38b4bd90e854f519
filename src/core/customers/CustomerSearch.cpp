#include "core/customers/CustomerSearch.h"

#include "core/common/AppError.h"
#include "core/common/IniFile.h"
#include "core/customers/CustomerStore.h"

namespace velmira {

using namespace Qt::StringLiterals;

QString CustomerSearch::CleanText(const QString& text)
{
    QString t = text.trimmed();
    t.remove(u'\'');
    return t;
}

QList<CustomerSearch::Row> CustomerSearch::Find(Dm& dm, Kind kind, const QString& text)
{
    const QString cleaned = CleanText(text);
    QList<Row> rows;
    if (cleaned.isEmpty())
        return rows;
    QString column;
    switch (kind) {
        case HomePhone:
            column = u"Tel1"_s;
            break;
        case MobilePhone:
            column = u"Handphone"_s;
            break;
        case Name:
            column = u"Name"_s;
            break;
        case Number:
            return rows;
    }
    // instr() is a plain substring test: "%" or "_" typed by the operator mean themselves.
    QSqlQuery q = dm.Run(
        u"SELECT No, Gono, Name, Tel1, Handphone, Tel2 FROM \"Gomast\" "
        "WHERE instr(%1, ?) > 0 ORDER BY %1, Gono"_s.arg(column),
        {cleaned});
    while (q.next())
        rows.append(Row{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                        q.value(4).toString(), q.value(5).toString()});
    return rows;
}

qint64 CustomerSearch::FindNumber(Dm& dm, const QString& text)
{
    const QString cleaned = CleanText(text);
    bool ok = false;
    const qint64 n = cleaned.toLongLong(&ok);
    if (!ok || n < 0)
        throw AppError(u"고객번호를 잘못 입력하였습니다."_s);
    const QString gono = QString::number(n).rightJustified(CustomerStore::CardNumberLength(dm), QLatin1Char('0'));
    return CustomerStore::FindByGono(dm, gono);
}

CustomerSearch::Kind CustomerSearch::RememberedKind()
{
    const int k = IniFile::Velmira().IntValue(u"GoFind"_s, u"0"_s, 0);
    return (k >= 0 && k <= 3) ? Kind(k) : HomePhone;
}

void CustomerSearch::RememberKind(Kind kind)
{
    IniFile::Velmira().SetValue(u"GoFind"_s, u"0"_s, int(kind));
}

}  // namespace velmira
