/*
 * Gathers export bytes and writes them out once 256 KiB are reached; the rest needs a final Flush.
 */
#include "core/analysis/ExportWriter.h"

#include "core/common/AppError.h"

namespace velmira {

using namespace Qt::StringLiterals;

ExportWriter::~ExportWriter() = default;

void ExportBuffer::Append(const QByteArray& bytes)
{
    m_buffer += bytes;
    if (m_buffer.size() >= 256 * 1024)
        Flush();
}

void ExportBuffer::Flush()
{
    if (m_buffer.isEmpty())
        return;
    // A partial write counts as a failure too.
    if (m_device.write(m_buffer) != m_buffer.size())
        throw AppError(m_device.errorString());
    m_buffer.clear();
}

}  // namespace velmira
