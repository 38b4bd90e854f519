/*
 * Writes a workbook through libxlsxwriter. The constructor opens it, Header stores the columns and
 * starts the first sheet, Row fills cells and starts another sheet when the current one is full,
 * and Finish closes the book. Header must precede Row, which needs both the columns and a sheet.
 * Library failures come out as AppError.
 */
#include "core/analysis/XlsxExportWriter.h"

#include "core/common/AppError.h"

#include <QDir>
#include <QFileInfo>

#include <xlsxwriter.h>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {
constexpr qsizetype kMaxCellText = 32767;  // the longest text a cell holds
}

XlsxExportWriter::XlsxExportWriter(const QString& path, int sheetRows) : m_path(path), m_sheetRows(sheetRows)
{
    const QByteArray file = QFile::encodeName(path);
    QByteArray tmp = QFile::encodeName(QFileInfo(path).absolutePath());
    lxw_workbook_options options{};
    // In this mode the library keeps just the current row in memory, so cells must be written in
    // row order, as Row does.
    options.constant_memory = LXW_TRUE;
    // options holds a bare pointer into tmp, so tmp must live until the call below.
    options.tmpdir = tmp.data();
    m_book = workbook_new_opt(file.constData(), &options);
    if (!m_book)
        throw AppError(u"엑셀 파일을 만들 수 없습니다."_s);
    m_bold = workbook_add_format(m_book);
    format_set_bold(m_bold);
}

XlsxExportWriter::~XlsxExportWriter()
{
    if (m_book) {
        // Abandoned (an error or a cancel): the file is discarded by the caller.
        workbook_close(m_book);
    }
}

void XlsxExportWriter::Check(int error) const
{
    if (error != LXW_NO_ERROR)
        throw AppError(QString::fromUtf8(lxw_strerror(lxw_error(error))));
}

void XlsxExportWriter::NewSheet()
{
    ++m_sheets;
    const QByteArray name = u"Sheet%1"_s.arg(m_sheets).toUtf8();
    m_sheet = workbook_add_worksheet(m_book, name.constData());
    if (!m_sheet)
        throw AppError(u"엑셀 시트를 만들 수 없습니다."_s);
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const QByteArray text = m_columns[i].Title().left(kMaxCellText).toUtf8();
        Check(worksheet_write_string(m_sheet, 0, lxw_col_t(i), text.constData(), m_bold));
    }
    // Row 0 holds the captions.
    m_row = 1;
}

void XlsxExportWriter::Header(const std::vector<AnalysisColumn>& columns)
{
    m_columns = columns;
    NewSheet();
}

void XlsxExportWriter::Row(const QVariantList& values)
{
    // m_row counts from 0 and includes the head row: with m_sheetRows at 3, two data rows fit and
    // the third opens a new sheet.
    if (m_row >= m_sheetRows)
        NewSheet();
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const QVariant v = values.value(qsizetype(i));
        if (v.isNull())
            continue;
        const AnalysisColumn& c = m_columns[i];
        const lxw_col_t col = lxw_col_t(i);
        bool ok = false;
        // A numeric column whose value does not convert leaves ok false and is written as text
        // below.
        const double d = c.IsNumeric() ? v.toDouble(&ok) : 0;
        if (ok) {
            Check(worksheet_write_number(m_sheet, lxw_row_t(m_row), col, d, nullptr));
        } else if (c.kind == ColumnKind::Boolean) {
            Check(worksheet_write_boolean(m_sheet, lxw_row_t(m_row), col, v.toBool(), nullptr));
        } else {
            QString text = c.DisplayText(v);
            // A line break inside a cell is a bare LF in a workbook.
            text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
            if (text.isEmpty())
                continue;
            const QByteArray bytes = text.left(kMaxCellText).toUtf8();
            Check(worksheet_write_string(m_sheet, lxw_row_t(m_row), col, bytes.constData(), nullptr));
        }
    }
    ++m_row;
}

void XlsxExportWriter::Finish()
{
    lxw_workbook* book = m_book;
    // workbook_close frees the book even when it fails. Clearing the pointer first keeps the
    // destructor from closing it again when Check throws.
    m_book = nullptr;
    Check(workbook_close(book));
}

}  // namespace velmira
