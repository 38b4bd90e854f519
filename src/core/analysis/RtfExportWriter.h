#pragma once

#include "core/analysis/ExportWriter.h"

namespace velmira {

// A Rich Text table: ASCII only, every other character as \uN (with "?"
// for readers without Unicode), the captions as a bold first row.
class RtfExportWriter : public ExportWriter {
public:
    explicit RtfExportWriter(QIODevice& device) : m_out(device) {}
    void Header(const std::vector<AnalysisColumn>& columns) override;
    void Row(const QVariantList& values) override;
    void Finish() override;

    // \ { } escaped, line breaks as \line, non-ASCII as \uN?.
    static QByteArray Escape(const QString& text);

private:
    void WriteRow(const QStringList& cells, bool bold);

    ExportBuffer m_out;
    std::vector<AnalysisColumn> m_columns;
    QByteArray m_rowStart;
};

}  // namespace velmira
