/*
 * Streams a table as Rich Text into an output buffer. Header writes the document start, builds the
 * row definition that WriteRow puts before each row, and sends the captions down the same path as
 * the data. Finish closes the group that Header opened, so the calls must run in the order Header,
 * Row, Finish.
 */
#include "core/analysis/RtfExportWriter.h"

#include <QStringList>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {
// An inch is 1440 twips.
constexpr int kCellTwips = 1800;  // 1.25 inch per column
}

QByteArray RtfExportWriter::Escape(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Works on UTF-16 units: 굴 is U+AD74, 44404 unsigned, and goes out as the number -21132.
        const char16_t c = text.at(i).unicode();
        // Left bare, a brace in a value would unbalance the groups of the document.
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c);
        } else if (c == u'\r') {
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            // The blank ends the control word and is not shown as text.
            out += "\\line ";
        } else if (c == u'\n') {
            out += "\\line ";
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (c < 0x80) {
            out += char(c);
        } else {
            // RTF numbers are signed 16-bit; characters beyond the BMP go as
            // their two surrogate halves.
            out += "\\u" + QByteArray::number(qint16(c)) + '?';
        }
    }
    return out;
}

void RtfExportWriter::Header(const std::vector<AnalysisColumn>& columns)
{
    m_columns = columns;
    m_out.Append(QByteArray("{\\rtf1\\ansi\\ansicpg949\\deff0{\\fonttbl{\\f0\\fnil\\fcharset129 ") + Escape(u"굴림"_s) +
                 QByteArray(";}}\r\n\\uc1\\f0\\fs18\r\n"));
    m_rowStart = "\\trowd\\trgaph60";
    // \cellx takes the right edge of a cell, not its width: three columns give 1800, 3600 and
    // 5400.
    for (size_t i = 0; i < columns.size(); ++i)
        m_rowStart += "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx" +
                      QByteArray::number(qint64(i + 1) * kCellTwips);
    QStringList captions;
    for (const AnalysisColumn& c : columns)
        captions << c.Title();
    WriteRow(captions, true);
}

void RtfExportWriter::Row(const QVariantList& values)
{
    QStringList cells;
    for (size_t i = 0; i < m_columns.size(); ++i)
        cells << m_columns[i].DisplayText(values.value(qsizetype(i)));
    WriteRow(cells, false);
}

void RtfExportWriter::WriteRow(const QStringList& cells, bool bold)
{
    QByteArray row = m_rowStart + "\r\n";
    for (qsizetype i = 0; i < cells.size(); ++i) {
        // Captions stay left-aligned even above numeric columns.
        const bool right = !bold && m_columns[size_t(i)].IsNumeric();
        row += QByteArray("\\pard\\intbl") + (right ? "\\qr" : "\\ql") + (bold ? "{\\b " : "{") + Escape(cells.at(i)) +
               "}\\cell\r\n";
    }
    m_out.Append(row + "\\row\r\n");
}

void RtfExportWriter::Finish()
{
    m_out.Append(QByteArray("\\pard\\par\r\n}\r\n"));
    m_out.Flush();
}

}  // namespace velmira
