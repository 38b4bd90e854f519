/*
 * Turns one bound SQL statement into customers that can be counted or visited one at a time. The
 * statement and its values are kept and run anew by each call, so Count and Walk each read the
 * database as it is at that moment. For counting, a small scanner first cuts off an ORDER BY that
 * cannot change the number of rows.
 */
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

namespace {

// Matches whole words only, in any letter case, so neither REORDER nor order_no passes for ORDER.
bool WordAt(const QString& sql, qsizetype at, QLatin1StringView word)
{
    const auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    if (at > 0 && isWordChar(sql.at(at - 1)))
        return false;
    const qsizetype end = at + word.size();
    return end <= sql.size() && QStringView(sql).mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0 &&
           (end == sql.size() || !isWordChar(sql.at(end)));
}

// Where the trailing top-level ORDER BY starts, or -1 when there is none or
// it must stay. Quoted texts and names, brackets and parentheses are skipped
// over; a statement with a comment is left as it is.
qsizetype TrailingOrderBy(const QString& sql)
{
    qsizetype order = -1;
    bool tailBinds = false;   // a parameter after the last ORDER BY
    bool tailLimits = false;  // LIMIT or OFFSET after it
    int depth = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // A doubled quote inside a text, as in 'it''s', closes one run and opens the next, so it
        // needs no case of its own.
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            const qsizetype end = sql.indexOf(close, i + 1);
            if (end < 0)
                return -1;
            i = end;
            continue;
        }
        if ((c == u'-' && sql.mid(i, 2) == u"--"_s) || (c == u'/' && sql.mid(i, 2) == u"/*"_s))
            return -1;
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u'?' || c == u':' || c == u'@' || c == u'$') {
            // Parameters count at any depth: cutting one off with the tail would leave more bound
            // values than places for them.
            tailBinds = true;
        } else if (depth == 0 && WordAt(sql, i, "ORDER"_L1)) {
            qsizetype by = i + 5;
            while (by < sql.size() && sql.at(by).isSpace())
                ++by;
            if (by > i + 5 && WordAt(sql, by, "BY"_L1)) {
                order = i;
                tailBinds = tailLimits = false;
                // Leaves i on the Y of BY; the loop's own step then goes on behind it.
                i = by + 1;
            }
        } else if (depth == 0 && (WordAt(sql, i, "LIMIT"_L1) || WordAt(sql, i, "OFFSET"_L1))) {
            tailLimits = true;
        }
    }
    return order >= 0 && !tailBinds && !tailLimits ? order : -1;
}

}  // namespace

QString RecipientList::CountStatement(const QString& sql)
{
    const qsizetype order = TrailingOrderBy(sql);
    // SELECT Gono FROM t ORDER BY Name becomes SELECT count(*) FROM (SELECT Gono FROM t).
    return u"SELECT count(*) FROM (%1)"_s.arg(order < 0 ? sql : sql.left(order).trimmed());
}

qint64 RecipientList::Count() const
{
    return m_dm.Scalar(CountStatement(m_sql), m_values).toLongLong();
}

bool RecipientList::Walk(const std::function<bool(const Recipient&)>& visit) const
{
    QSqlQuery q = m_dm.Run(m_sql, m_values);
    while (q.next()) {
        auto v = [&](int i) { return q.value(i).toString(); };
        // Filled by position, so the members of Recipient and the names in Columns() must keep the
        // same order.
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
