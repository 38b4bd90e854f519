#pragma once

#include "core/analysis/AnalysisColumn.h"

#include <QByteArray>
#include <QIODevice>
#include <QVariantList>

#include <vector>

namespace velmira {

// One export format: the head row, then each data row (the values of the
// exported columns, in their order), then Finish. Throws AppError when the
// device refuses a write.
class ExportWriter {
public:
    virtual ~ExportWriter();
    virtual void Header(const std::vector<AnalysisColumn>& columns) = 0;
    virtual void Row(const QVariantList& values) = 0;
    virtual void Finish() = 0;
};

// Collects text and hands it to a device in large pieces.
class ExportBuffer {
public:
    explicit ExportBuffer(QIODevice& device) : m_device(device) {}
    void Append(const QByteArray& bytes);
    void Append(const QString& text) { Append(text.toUtf8()); }
    void Flush();

private:
    QIODevice& m_device;
    QByteArray m_buffer;
};

}  // namespace velmira
