#include "core/customers/CustomerSearch.h"

#include "core/common/AppError.h"
#include "core/common/IniFile.h"
#include "core/customers/CustomerStore.h"
#include "core/db/NamePieceIndex.h"
#include "core/db/SqlDialect.h"

#include <QSqlQuery>

namespace velmira {

using namespace Qt::StringLiterals;

QString CustomerSearch::CleanText(const QString& text)
{
    QString t = text.trimmed();
    t.remove(u'\'');
    return t;
}

namespace {

// ASCII letters only, the way COLLATE NOCASE compares.
QString FoldAscii(QString text)
{
    for (QChar& c : text)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return text;
}

}  // namespace

bool CustomerSearch::NameContains(const QString& name, const QString& text)
{
    return FoldAscii(name).contains(FoldAscii(text));
}

QList<CustomerSearch::Row> CustomerSearch::Find(Dm& dm, Kind kind, const QString& text)
{
    const QString cleaned = CleanText(text);
    QList<Row> rows;
    if (cleaned.isEmpty() || kind == Number)
        return rows;
    const QString column = kind == HomePhone ? u"Tel1"_s : kind == MobilePhone ? u"Handphone"_s : u"Name"_s;
    const QString phoneKey = NamePieceIndex::PhoneKey(cleaned);
    if (kind != Name && phoneKey.isEmpty())
        return rows;
    const NamePieceIndex::Candidates candidates =
        kind == Name ? NamePieceIndex::NameCandidates(cleaned) : NamePieceIndex::PhoneCandidates(column, phoneKey);
    // The index narrows the customers down; each candidate is checked here, so
    // the rows are exactly those that contain the text. CROSS JOIN keeps the
    // candidates as the driving side.
    QSqlQuery q = dm.Run(
        u"SELECT g.No, g.Gono, g.Name, g.Tel1, g.Handphone, g.Tel2 FROM (%1) c "
        "CROSS JOIN \"Gomast\" g ON g.No = c.No "
        "ORDER BY %2, %3, g.No"_s.arg(candidates.sql, SqlDialect::OrderNoCase(u"g.\"%1\""_s.arg(column)),
                                      SqlDialect::OrderNoCase(u"g.Gono"_s)),
        candidates.values);
    while (q.next()) {
        Row row{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                q.value(3).toString(),   q.value(4).toString(), q.value(5).toString()};
        const bool matches = kind == Name        ? NameContains(row.name, cleaned)
                             : kind == HomePhone ? NamePieceIndex::PhoneKey(row.tel1).contains(phoneKey)
                                                 : NamePieceIndex::PhoneKey(row.handphone).contains(phoneKey);
        if (matches)
            rows.append(row);
    }
    return rows;
}

qint64 CustomerSearch::FindNumber(Dm& dm, const QString& text)
{
    const QString cleaned = CleanText(text);
    bool ok = false;
    const qint64 n = cleaned.toLongLong(&ok);
    if (!ok || n < 0)
        throw AppError(u"고객번호를 잘못 입력하였습니다."_s);
    const QString padded = QString::number(n).rightJustified(CustomerStore::CardNumberLength(dm), QLatin1Char('0'));
    if (const qint64 no = CustomerStore::FindByGono(dm, padded))
        return no;
    return cleaned == padded ? 0 : CustomerStore::FindByGono(dm, cleaned);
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
