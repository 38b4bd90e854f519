#pragma once

#include "core/analysis/ExportWriter.h"

namespace velmira {

// A UTF-8 HTML page with one table: the captions as heads, the display
// texts escaped, numbers right-aligned.
class HtmlExportWriter : public ExportWriter {
public:
    HtmlExportWriter(QIODevice& device, const QString& title) : m_out(device), m_title(title) {}
    void Header(const std::vector<AnalysisColumn>& columns) override;
    void Row(const QVariantList& values) override;
    void Finish() override;

    // & < > " ' as entities, line breaks as <br>.
    static QString Escape(const QString& text);

private:
    ExportBuffer m_out;
    QString m_title;
    std::vector<AnalysisColumn> m_columns;
};

}  // namespace velmira
