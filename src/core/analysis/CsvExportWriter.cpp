/*
 * Turns columns and rows into CSV lines and passes them to an ExportBuffer. Header must come
 * first, because it stores the columns that Row uses to format each value and to decide how many
 * cells a line has. Finish must come last to write out what is still buffered.
 */
#include "core/analysis/CsvExportWriter.h"

#include <QStringList>

namespace velmira {

using namespace Qt::StringLiterals;

QString CsvExportWriter::Field(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(u"\""_s, u"\"\""_s);
    return u'"' + quoted + u'"';
}

QString CsvExportWriter::Number(const QVariant& value)
{
    if (value.isNull())
        return {};
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok)
        return Field(value.toString());
    // Whole numbers without a decimal point, others with the digits they
    // need; never thousands separators or an exponent.
    const QString g = QString::number(d, 'g', 15);
    return g.contains(u'e') ? QString::number(d, 'f', 0) : g;
}

void CsvExportWriter::Header(const std::vector<AnalysisColumn>& columns)
{
    m_columns = columns;
    QStringList cells;
    for (const AnalysisColumn& c : columns)
        cells << Field(c.Title());
    m_out.Append(QByteArray("\xEF\xBB\xBF"));
    m_out.Append(cells.join(u',') + u"\r\n"_s);
}

void CsvExportWriter::Row(const QVariantList& values)
{
    QStringList cells;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        // A row that is too short yields an invalid value here, so the line keeps its full number
        // of cells.
        const QVariant v = values.value(qsizetype(i));
        const AnalysisColumn& c = m_columns[i];
        if (c.IsNumeric()) {
            cells << Number(v);
            continue;
        }
        QString text = c.DisplayText(v);
        // Numeric columns never get here, so -5 stays a number. The apostrophe is added before
        // Field, so it ends up inside the quotes.
        if (!text.isEmpty() && QStringView(u"=+-@").contains(text.at(0)))
            text.prepend(u'\'');
        cells << Field(text);
    }
    m_out.Append(cells.join(u',') + u"\r\n"_s);
}

}  // namespace velmira
