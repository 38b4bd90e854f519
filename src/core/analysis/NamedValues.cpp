/*
 * Rewrites SQL with named parameters into SQL with positional ones in a single pass over the text.
 * Set collects the values by name; Expand copies the statement, swaps names outside quotes for
 * placeholders and appends their values to the caller's list.
 */
#include "core/analysis/NamedValues.h"

#include "core/common/AppError.h"

namespace velmira {

using namespace Qt::StringLiterals;

NamedValues& NamedValues::Set(const QString& name, const QVariant& value)
{
    m_values[name] = value;
    return *this;
}

QString NamedValues::Expand(const QString& sql, QVariantList& values) const
{
    QString out;
    out.reserve(sql.size());
    bool quoted = false;  // inside "identifier" or 'text'
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (quoted) {
            // A doubled quote, as in 'it''s', closes the text and reopens it at once, so the scan
            // stays in step.
            if (c == quote)
                quoted = false;
            out += c;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quoted = true;
            quote = c;
            out += c;
            continue;
        }
        // A colon before a digit is plain text, so 10:30 is copied unchanged.
        if (c == u':' && i + 1 < sql.size() && (sql.at(i + 1).isLetter() || sql.at(i + 1) == u'_') &&
            sql.at(i + 1).unicode() < 128) {
            qsizetype j = i + 1;
            while (j < sql.size() && sql.at(j).unicode() < 128 && (sql.at(j).isLetterOrNumber() || sql.at(j) == u'_'))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            auto it = m_values.find(name);
            if (it == m_values.end())
                throw AppError(u"값이 주어지지 않은 매개변수입니다: %1"_s.arg(name));
            values << it->second;
            out += u'?';
            // The loop's ++i then lands on j, the first character after the name.
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace velmira
