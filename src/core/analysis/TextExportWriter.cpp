/*
 * Writes captions and rows as tab-joined lines into an output buffer, cleaning each cell before
 * joining. Header stores the columns that Row loops over, so it must run first.
 */
#include "core/analysis/TextExportWriter.h"

#include <QStringList>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

QString OneLine(QString text)
{
    for (QChar& c : text)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return text;
}

}  // namespace

void TextExportWriter::Header(const std::vector<AnalysisColumn>& columns)
{
    m_columns = columns;
    QStringList cells;
    for (const AnalysisColumn& c : columns)
        cells << OneLine(c.Title());
    m_out.Append(cells.join(u'\t') + u"\r\n"_s);
}

void TextExportWriter::Row(const QVariantList& values)
{
    QStringList cells;
    // Goes by the columns, not the values: a short row gets empty cells at its end.
    for (size_t i = 0; i < m_columns.size(); ++i)
        cells << OneLine(m_columns[i].DisplayText(values.value(qsizetype(i))));
    m_out.Append(cells.join(u'\t') + u"\r\n"_s);
}

}  // namespace velmira
