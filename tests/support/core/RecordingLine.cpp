/*
 * Plays a serial port in memory: Open, Close and Write keep m_open and the records, while SetDsr
 * and Lose act as the device.
 */
#include "support/core/RecordingLine.h"

#include "core/shell/SerialPortNames.h"

namespace velmira::test {

QString RecordingLine::Open(const QString& port, const SerialSettings& s)
{
    Close();
    m_port = port;
    m_device = SerialPortNames::Device(port);
    // Noted before the failure check, so refused attempts are listed while settings and opens stay
    // unchanged.
    attempts.append(m_port + u'=' + m_device);
    if (!m_openFailure.isEmpty())
        return OpenFailed(m_openFailure);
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

void RecordingLine::Lose(const QString& cause)
{
    // Cleared first, so whatever Failed sets off already finds the line closed.
    m_open = false;
    Failed(cause);
}

}  // namespace velmira::test
