/*
 * Drives a serial device through QSerialPort and turns its signals into those of SerialLine. Open
 * resolves the port name to a device, applies the settings and starts the timer that watches DSR;
 * from then on received bytes, DSR changes and errors are passed on as signals. An error while
 * open closes the line first and is reported afterwards. The same object can be opened again, on
 * the same or another port.
 */
#include "core/cardterminal/QtSerialLine.h"

#include "core/common/IniFile.h"
#include "core/shell/SerialPortNames.h"

#include <QFile>
#include <QSerialPort>
#include <QTimer>

namespace velmira {

using namespace Qt::StringLiterals;

QtSerialLine::QtSerialLine(QObject* parent) : QtSerialLine(IniFile::Velmira(), parent) {}

QtSerialLine::QtSerialLine(const IniFile& ini, QObject* parent)
    : SerialLine(parent), m_iniPath(ini.Path()), m_serial(new QSerialPort(this)), m_dsrTimer(new QTimer(this))
{
    m_dsrTimer->setInterval(DsrPollMs);
    connect(m_serial, &QSerialPort::readyRead, this, &QtSerialLine::OnReadyRead);
    connect(m_serial, &QSerialPort::errorOccurred, this, &QtSerialLine::OnError);
    connect(m_dsrTimer, &QTimer::timeout, this, &QtSerialLine::PollDsr);
}

QtSerialLine::~QtSerialLine()
{
    Close();
}

QString QtSerialLine::Open(const QString& port, const SerialSettings& settings)
{
    Close();
    // Built anew from the path, so no reference to the constructor's IniFile is kept.
    const IniFile ini(m_iniPath);
    m_port = port.trimmed().toUpper();
    m_device = SerialPortNames::Device(m_port, ini);
    // An empty m_dsrFile makes ReadDsr use the modem lines. For port COM1 the key looked up is
    // "COM1Dsr".
    m_dsrFile = m_device.isEmpty() ? QString() : ini.TextValue(u"Ports"_s, m_port + u"Dsr"_s).trimmed();
    if (m_device.isEmpty())
        return OpenFailed(u"포트 이름이 아닙니다"_s);

    m_serial->setPortName(m_device);
    if (!m_serial->open(QIODevice::ReadWrite)) {
        // The text is taken first because clearError resets it.
        const QString cause = m_serial->errorString();
        m_serial->clearError();
        return OpenFailed(cause);
    }
    const auto parity = settings.parity == SerialSettings::Parity::Even  ? QSerialPort::EvenParity
                        : settings.parity == SerialSettings::Parity::Odd ? QSerialPort::OddParity
                                                                         : QSerialPort::NoParity;
    const bool set = m_serial->setBaudRate(settings.baud) &&
                     m_serial->setDataBits(static_cast<QSerialPort::DataBits>(settings.dataBits)) &&
                     m_serial->setParity(parity) &&
                     m_serial->setStopBits(settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
                     m_serial->setFlowControl(QSerialPort::NoFlowControl);
    if (!set) {
        const QString cause = u"%1 설정 실패 (%2)"_s.arg(settings.Text(), m_serial->errorString());
        m_serial->clearError();
        m_serial->close();
        return OpenFailed(cause);
    }
    // The level found here is not signalled, so a caller asks Dsr() after Open; dsrChanged reports
    // later changes.
    m_dsr = ReadDsr();
    m_dsrTimer->start();
    return {};
}

void QtSerialLine::Close()
{
    m_dsrTimer->stop();
    if (m_serial->isOpen())
        m_serial->close();
    // Dropped without dsrChanged: closing the line is not reported as the device going off.
    m_dsr = false;
}

bool QtSerialLine::IsOpen() const
{
    return m_serial->isOpen();
}

bool QtSerialLine::Write(const QByteArray& bytes)
{
    if (!m_serial->isOpen())
        return false;
    // A short count is reported as failure even though some bytes may have been queued.
    return m_serial->write(bytes) == bytes.size();
}

bool QtSerialLine::Dsr() const
{
    return m_dsr;
}

bool QtSerialLine::ReadDsr() const
{
    if (!m_serial->isOpen())
        return false;
    if (!m_dsrFile.isEmpty()) {
        QFile f(m_dsrFile);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        // Trimming lets "1" followed by a newline count as on; "10" or an empty file is off.
        return f.read(8).trimmed() == "1";
    }
    // A pty (or a driver without modem lines) reports an error here; that
    // counts as "off" rather than as a lost device.
    const QSerialPort::PinoutSignals pins = m_serial->pinoutSignals();
    m_serial->clearError();
    return pins.testFlag(QSerialPort::DataSetReadySignal);
}

void QtSerialLine::PollDsr()
{
    const bool now = ReadDsr();
    if (now != m_dsr) {
        m_dsr = now;
        emit dsrChanged(now);
    }
}

void QtSerialLine::OnReadyRead()
{
    const QByteArray bytes = m_serial->readAll();
    // An empty read is swallowed, so receivers can rely on at least one byte.
    if (!bytes.isEmpty())
        emit bytesArrived(bytes);
}

void QtSerialLine::OnError()
{
    const QSerialPort::SerialPortError error = m_serial->error();
    // Resetting the error also signals with NoError, and a refused open signals while the port is
    // closed; Open returns that cause itself, so neither may be reported as a lost line.
    if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError || !m_serial->isOpen())
        return;
    if (error == QSerialPort::UnsupportedOperationError)  // pinout query on a pty
        return;
    const QString cause = m_serial->errorString();
    m_serial->clearError();
    // Closing stops the DSR timer, and whoever handles errorOccurred finds IsOpen() false and may
    // open the line again.
    Close();
    Failed(cause);
}

}  // namespace velmira
