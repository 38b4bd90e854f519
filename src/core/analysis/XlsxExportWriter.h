#pragma once

#include "core/analysis/ExportWriter.h"

#include <QString>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace velmira {

// A real workbook written row by row in constant memory: numbers as
// numbers, texts as texts (never formulas), the captions as a bold first
// row. Rows past a sheet's limit continue on the next sheet, with the
// captions repeated.
class XlsxExportWriter : public ExportWriter {
public:
    static constexpr int kSheetRows = 1048576;  // the most rows a worksheet holds

    // Writes the file path (its temporary files go beside it). sheetRows is
    // the rows a sheet may hold, head row included.
    explicit XlsxExportWriter(const QString& path, int sheetRows = kSheetRows);
    ~XlsxExportWriter() override;

    void Header(const std::vector<AnalysisColumn>& columns) override;
    void Row(const QVariantList& values) override;
    void Finish() override;

private:
    void NewSheet();
    void Check(int error) const;

    QString m_path;
    int m_sheetRows;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_bold = nullptr;
    int m_sheets = 0;
    int m_row = 0;
    std::vector<AnalysisColumn> m_columns;
};

}  // namespace velmira
