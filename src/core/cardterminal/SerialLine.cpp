/*
 * Words the messages for a refused open and a lost line, and keeps the bare cause for
 * ErrorString().
 */
#include "core/cardterminal/SerialLine.h"

namespace velmira {

using namespace Qt::StringLiterals;

QString SerialLine::OpenFailed(const QString& cause)
{
    m_errorString = cause;
    const QString device = DeviceName();
    // Without a device the message shows "-" in its place.
    return u"%1 (%2) 포트를 열 수 없습니다: %3"_s.arg(PortName(), device.isEmpty() ? u"-"_s : device, cause);
}

void SerialLine::Failed(const QString& cause)
{
    m_errorString = cause;
    emit errorOccurred(u"%1 (%2) 포트 오류: %3"_s.arg(PortName(), DeviceName(), cause));
}

}  // namespace velmira
