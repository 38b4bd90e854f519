/*
 * Renders an HTML page that echoes the method, query and form fields of a request. IsPage decides
 * by the exact path whether a request belongs here, and Render builds the page, passing both query
 * and body through DecodeForm so that they follow the same rules. No state is kept between
 * requests.
 */
#include "SimWebPage.h"

#include "SimRequestReader.h"

using namespace Qt::StringLiterals;

namespace {

const QList<QByteArray>& Pages()
{
    static const QList<QByteArray> pages = {"/monocom/htm/member/", "/monocom/htm/result/", "/monocom/htm/charge/",
                                            "/monocom/htm/register/default.jsp"};
    return pages;
}

QString Decode(QByteArray part)
{
    // "+" is replaced before the percent codes; the other way round, a real plus sent as "%2B"
    // would turn into a space.
    part.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
}

QString Rows(const QList<QPair<QString, QString>>& fields)
{
    QString rows;
    // Both values go into one arg call, which fills the places in a single pass, so a "%2" inside
    // a field name stays text.
    for (const auto& [name, value] : fields)
        rows += u"<tr><th>%1</th><td id=\"%1\">%2</td></tr>\n"_s.arg(name.toHtmlEscaped(), value.toHtmlEscaped());
    return rows;
}

}  // namespace

bool SimWebPage::IsPage(const QByteArray& path)
{
    return Pages().contains(path);
}

QList<QPair<QString, QString>> SimWebPage::DecodeForm(QByteArray body)
{
    while (body.endsWith('\0'))
        body.chop(1);
    QList<QPair<QString, QString>> fields;
    // Splitting comes before decoding, so an encoded "%26" stays inside its value.
    const QList<QByteArray> parts = body.split('&');
    for (const QByteArray& part : parts) {
        if (part.isEmpty())
            continue;
        // The first "=" splits, so "a=b=c" gives "a" and "b=c". A part without one becomes a name
        // with an empty value.
        const qsizetype eq = part.indexOf('=');
        if (eq < 0)
            fields.append({Decode(part), QString()});
        else
            fields.append({Decode(part.left(eq)), Decode(part.mid(eq + 1))});
    }
    return fields;
}

QByteArray SimWebPage::Render(const SimRequest& request)
{
    const QString path = QString::fromUtf8(request.Path());
    // Section 0 is the empty text before the first slash, so section 3 of "/monocom/htm/charge/"
    // is "charge".
    const QString name = path.section(u'/', 3, 3).isEmpty() ? path : path.section(u'/', 3, 3);
    QString html = u"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head><body>\n"_s.arg(
        name.toHtmlEscaped());
    html += u"<h1>%1</h1>\n<p>method: %2</p>\n"_s.arg(name.toHtmlEscaped(),
                                                      QString::fromUtf8(request.method).toHtmlEscaped());
    html += u"<h2>query</h2>\n<table>\n"_s + Rows(DecodeForm(request.Query())) + u"</table>\n"_s;
    html += u"<h2>form</h2>\n<table>\n"_s + Rows(DecodeForm(request.body)) + u"</table>\n"_s;
    html += u"</body></html>\n"_s;
    return html.toUtf8();
}
