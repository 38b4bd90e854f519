#include "support/core/RecordingLine.h"

namespace velmira::test {

QString RecordingLine::Open(const QString& port, const SerialSettings& s)
{
    Close();
    m_port = port;
    if (!m_openFailure.isEmpty())
        return m_openFailure;
    settings = s;
    m_open = true;
    ++opens;
    return {};
}

void RecordingLine::Close()
{
    m_open = false;
}

bool RecordingLine::Write(const QByteArray& bytes)
{
    if (!m_open)
        return false;
    written += bytes;
    writes.append(bytes);
    return true;
}

void RecordingLine::SetDsr(bool on)
{
    if (on == m_dsr)
        return;
    m_dsr = on;
    emit dsrChanged(on);
}

void RecordingLine::Lose(const QString& message)
{
    m_open = false;
    emit errorOccurred(message);
}

}  // namespace velmira::test
