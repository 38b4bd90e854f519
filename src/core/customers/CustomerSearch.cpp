/*
 * Turns what the operator typed into row identities, and identities into grid rows. Phone and name
 * searches go through the name piece index and return identities only, which the caller then
 * passes to the row reader page by page. Number searches take a separate path that yields at most
 * one customer. Each search cleans its text first. The kind last used is kept in the ini file.
 */
#include "core/customers/CustomerSearch.h"

#include "core/common/AppError.h"
#include "core/common/IniFile.h"
#include "core/customers/CustomerStore.h"
#include "core/db/NamePieceIndex.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>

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

QList<qint64> CustomerSearch::Find(Dm& dm, Kind kind, const QString& text)
{
    const QString cleaned = CleanText(text);
    QList<qint64> nos;
    // Number searches belong to FindNumber; here they give an empty list.
    if (cleaned.isEmpty() || kind == Number)
        return nos;
    NamePieceIndex::Statement statement;
    if (kind == Name) {
        statement = NamePieceIndex::NameMatches(cleaned);
    } else {
        const QString phoneKey = NamePieceIndex::PhoneKey(cleaned);
        // Text that leaves no phone key finds nothing, just like empty text.
        if (phoneKey.isEmpty())
            return nos;
        statement = NamePieceIndex::PhoneMatches(kind == HomePhone ? u"Tel1"_s : u"Handphone"_s, phoneKey);
    }
    QSqlQuery q = dm.Run(statement.sql, statement.values);
    while (q.next())
        nos.append(q.value(0).toLongLong());
    return nos;
}

QList<CustomerSearch::Row> CustomerSearch::ReadRows(Dm& dm, const QList<qint64>& nos, qsizetype from, qsizetype count)
{
    QList<Row> rows;
    if (from < 0 || from >= nos.size() || count <= 0)
        return rows;
    // mid() stops at the end of the list, so a count reaching past it gives a shorter last page.
    const QList<qint64> page = nos.mid(from, count);
    QHash<qint64, Row> byNo;
    // A few hundred values per statement, far below SQLite's limit on them.
    constexpr qsizetype kChunk = 500;
    // A page of 1200 identities runs as three statements of 500, 500 and 200 values.
    for (qsizetype start = 0; start < page.size(); start += kChunk) {
        QStringList marks;
        QVariantList values;
        for (const qint64 no : page.mid(start, kChunk)) {
            marks << u"?"_s;
            values << no;
        }
        QSqlQuery q = dm.Run(
            u"SELECT No, Gono, Name, Tel1, Handphone, Tel2 FROM \"Gomast\" WHERE No IN (%1)"_s.arg(marks.join(u", "_s)),
            values);
        while (q.next()) {
            const qint64 no = q.value(0).toLongLong();
            byNo.insert(no, Row{no, q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                q.value(4).toString(), q.value(5).toString()});
        }
        q.finish();
    }
    rows.reserve(page.size());
    // IN returns rows in no promised order, so the page's own order is restored here through the
    // hash. Identities without a row are skipped.
    for (const qint64 no : page)
        if (const auto it = byNo.constFind(no); it != byNo.constEnd())
            rows.append(*it);
    return rows;
}

qint64 CustomerSearch::FindNumber(Dm& dm, const QString& text)
{
    const QString cleaned = CleanText(text);
    bool ok = false;
    const qint64 n = cleaned.toLongLong(&ok);
    if (!ok || n < 0)
        throw AppError(u"고객번호를 잘못 입력하였습니다."_s);
    // rightJustified pads but does not cut: with length 5, "12" becomes "00012" while "123456"
    // stays as it is.
    const QString padded = QString::number(n).rightJustified(CustomerStore::CardNumberLength(dm), QLatin1Char('0'));
    if (const qint64 no = CustomerStore::FindByGono(dm, padded))
        return no;
    // If the typed text equals the padded one it has just been looked up, so the second query is
    // skipped. "012" is tried as "00012" first and then as "012".
    return cleaned == padded ? 0 : CustomerStore::FindByGono(dm, cleaned);
}

CustomerSearch::Kind CustomerSearch::RememberedKind()
{
    const int k = IniFile::Velmira().IntValue(u"GoFind"_s, u"0"_s, 0);
    // A value outside 0 to 3, as after a hand edit of the ini file, falls back to the home phone.
    return (k >= 0 && k <= 3) ? Kind(k) : HomePhone;
}

void CustomerSearch::RememberKind(Kind kind)
{
    IniFile::Velmira().SetValue(u"GoFind"_s, u"0"_s, int(kind));
}

}  // namespace velmira
