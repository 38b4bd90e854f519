#pragma once

#include "core/analysis/ExportWriter.h"

namespace velmira {

// Tab-separated display texts, one line per row (CRLF), UTF-8. Tabs and
// line breaks inside a value become blanks so every row stays one line.
class TextExportWriter : public ExportWriter {
public:
    explicit TextExportWriter(QIODevice& device) : m_out(device) {}
    void Header(const std::vector<AnalysisColumn>& columns) override;
    void Row(const QVariantList& values) override;
    void Finish() override { m_out.Flush(); }

private:
    ExportBuffer m_out;
    std::vector<AnalysisColumn> m_columns;
};

}  // namespace velmira
