/*
 * Drives one QSerialPort behind the TerminalPort interface. Open sets the line up, arriving data
 * leaves through bytesArrived, and a vanished device closes the port and is reported through lost.
 * Open also resets the loss flag and the DSR file name, so both belong to the latest opening.
 */
#include "ui/cardterminal/QtTerminalPort.h"

#include "core/common/IniFile.h"

#include <QFile>
#include <QSerialPort>

namespace velmira {

using namespace Qt::StringLiterals;

QtTerminalPort::QtTerminalPort(QObject* parent) : TerminalPort(parent), m_serial(new QSerialPort(this))
{
    connect(m_serial, &QSerialPort::readyRead, this, [this] {
        const QByteArray bytes = m_serial->readAll();
        if (!bytes.isEmpty())
            emit bytesArrived(bytes);
    });
    connect(m_serial, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        // Only a vanished device ends the line; a modem-line query a
        // pseudo-terminal cannot answer is no loss.
        if (error != QSerialPort::ResourceError || m_lost || !m_serial->isOpen())
            return;
        // Set before close, so that a further error raised while closing does not report the loss
        // twice.
        m_lost = true;
        // Closing resets the error string, so the cause is copied first.
        const QString cause = m_serial->errorString();
        m_serial->close();
        emit lost(cause);
    });
}

QtTerminalPort::~QtTerminalPort() = default;

bool QtTerminalPort::Open(const QString& port, const QString& device, QString* cause)
{
    m_lost = false;
    // The key is the port name plus "Dsr": "COM2" looks up "COM2Dsr". A changed entry counts from
    // the next Open.
    m_dsrFile = IniFile::Velmira().TextValue(u"Ports"_s, port + u"Dsr"_s);
    m_serial->setPortName(device);
    m_serial->setBaudRate(QSerialPort::Baud9600);
    m_serial->setDataBits(QSerialPort::Data8);
    m_serial->setParity(QSerialPort::NoParity);
    m_serial->setStopBits(QSerialPort::OneStop);
    m_serial->setFlowControl(QSerialPort::NoFlowControl);
    if (m_serial->open(QIODevice::ReadWrite))
        return true;
    // A caller that does not need the reason may pass null.
    if (cause)
        *cause = m_serial->errorString();
    return false;
}

void QtTerminalPort::Write(const QByteArray& bytes)
{
    // Bytes for a closed port are dropped without a report.
    if (m_serial->isOpen())
        m_serial->write(bytes);
}

void QtTerminalPort::Close()
{
    m_serial->close();
}

bool QtTerminalPort::IsOpen() const
{
    return m_serial->isOpen();
}

bool QtTerminalPort::Dsr() const
{
    if (!m_serial->isOpen())
        return false;
    // The file is read anew on each call, so a change shows at the next query. Surrounding white
    // space is ignored, and a file that cannot be opened means off.
    if (!m_dsrFile.isEmpty()) {
        QFile file(m_dsrFile);
        return file.open(QIODevice::ReadOnly) && file.readAll().trimmed() == "1";
    }
    return (m_serial->pinoutSignals() & QSerialPort::DataSetReadySignal) != 0;
}

}  // namespace velmira
