#pragma once

#include "core/analysis/ExportWriter.h"

namespace velmira {

// Comma-separated values as spreadsheet programs read them: UTF-8 with a
// byte order mark (so Korean opens right), CRLF line ends, fields quoted
// when they hold a comma, a quote or a line break (quotes doubled).
// Numbers are plain numbers; a text that a spreadsheet would take for a
// formula (starting with =, +, - or @) gets a leading apostrophe.
class CsvExportWriter : public ExportWriter {
public:
    explicit CsvExportWriter(QIODevice& device) : m_out(device) {}
    void Header(const std::vector<AnalysisColumn>& columns) override;
    void Row(const QVariantList& values) override;
    void Finish() override { m_out.Flush(); }

    static QString Field(const QString& text);
    static QString Number(const QVariant& value);

private:
    ExportBuffer m_out;
    std::vector<AnalysisColumn> m_columns;
};

}  // namespace velmira
