/*
 * Converts the customers of a recipient list into numbered rows for the message grid. Each one
 * passes through Row, which cleans both numbers and drops the person if neither remains.
 */
#include "core/messaging/XroshotListReader.h"

#include "core/messaging/RecipientList.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

QString Digits(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Only ASCII digits pass; QChar::isDigit would also let through digits of other scripts.
        if (c >= u'0' && c <= u'9')
            out.append(c);
    }
    return out;
}

}  // namespace

QString XroshotListReader::CleanName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c != u' ' && c != u':' && c != u';')
            out.append(c);
    }
    return out.isEmpty() ? u"성명없음"_s : out;
}

QString XroshotListReader::Telephone(const QString& tel1)
{
    QString d = Digits(tel1);
    // "02-123-4567" gives 021234567, nine digits, and is kept; "123-4567" has no area code and
    // gives an empty text.
    return d.size() > 8 && d.startsWith(u'0') ? d : QString();
}

QString XroshotListReader::Mobile(const QString& handPhone)
{
    QString d = Digits(handPhone);
    return d.size() > 9 && d.startsWith(u"01"_s) ? d : QString();
}

std::optional<XroshotRow> XroshotListReader::Row(const Recipient& r)
{
    XroshotRow row;
    row.telephone = Telephone(r.tel1);
    row.mobile = Mobile(r.handPhone);
    if (row.telephone.isEmpty() && row.mobile.isEmpty())
        return std::nullopt;
    row.name = CleanName(r.name);
    return row;
}

QList<XroshotRow> XroshotListReader::Read(const RecipientList& list,
                                          const std::function<void(qint64, qint64)>& progress)
{
    QList<XroshotRow> rows;
    // Counting costs a query of its own, so it is run only when there is progress to report.
    const qint64 count = progress ? list.Count() : 0;
    rows.reserve(qsizetype(count));
    qint64 read = 0;
    list.Walk([&](const Recipient& r) {
        if (auto row = Row(r)) {
            row->seq = int(rows.size()) + 1;
            rows.append(std::move(*row));
        }
        ++read;
        // With 2500 customers, progress comes at 1000, 2000 and 2500. It counts everyone read,
        // including those left out of the rows.
        if (progress && (read % 1000 == 0 || read == count))
            progress(read, count);
        return true;
    });
    return rows;
}

}  // namespace velmira
