/*
 * Streams a table as an HTML page into an output buffer: head and captions first, then one table
 * row per call, then the closing tags and a flush. Header must run before Row, which takes its
 * cell count and alignment from the columns stored there.
 */
#include "core/analysis/HtmlExportWriter.h"

namespace velmira {

using namespace Qt::StringLiterals;

QString HtmlExportWriter::Escape(const QString& text)
{
    QString out = text.toHtmlEscaped();
    out.replace(u"'"_s, u"&#39;"_s);
    // The pair goes before the single characters, or CR LF would give two breaks. All break tags
    // are added after escaping, which would turn their brackets into entities.
    out.replace(u"\r\n"_s, u"<br>"_s);
    out.replace(u'\n', u"<br>"_s);
    out.replace(u'\r', u"<br>"_s);
    return out;
}

void HtmlExportWriter::Header(const std::vector<AnalysisColumn>& columns)
{
    m_columns = columns;
    QString head =
        u"<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>"_s + Escape(m_title) +
        u"</title>\r\n</head>\r\n<body>\r\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n<tr>"_s;
    for (const AnalysisColumn& c : columns)
        head += u"<th>"_s + Escape(c.Title()) + u"</th>"_s;
    m_out.Append(head + u"</tr>\r\n"_s);
}

void HtmlExportWriter::Row(const QVariantList& values)
{
    QString row = u"<tr>"_s;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const AnalysisColumn& c = m_columns[i];
        // A value missing at the end of a short row still gets a cell.
        row += (c.IsNumeric() ? u"<td align=\"right\">"_s : u"<td>"_s) +
               Escape(c.DisplayText(values.value(qsizetype(i)))) + u"</td>"_s;
    }
    m_out.Append(row + u"</tr>\r\n"_s);
}

void HtmlExportWriter::Finish()
{
    m_out.Append(u"</table>\r\n</body>\r\n</html>\r\n"_s);
    m_out.Flush();
}

}  // namespace velmira
