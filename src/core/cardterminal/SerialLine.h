#pragma once

#include "core/cardterminal/SerialSettings.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace velmira {

// One serial line to a card terminal or a card reader, named by the port
// names the shop's settings use ("COM1" … "COM6"). The protocol code only
// sees this interface: QtSerialLine drives a real device, tests use a
// recording line.
class SerialLine : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~SerialLine() override = default;

    // Opens the port with the given settings. Returns an empty text when the
    // line is open, else a Korean message naming the port, its device and the
    // cause ("COM3 (/dev/ttyS2) 포트를 열 수 없습니다: …"). Opening an open
    // line closes it first.
    virtual QString Open(const QString& port, const SerialSettings& settings) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // Queues bytes for sending; false when the line is not open or refuses them.
    virtual bool Write(const QByteArray& bytes) = 0;

    // Data set ready: the device is on and attached.
    virtual bool Dsr() const = 0;

    // The port name and device of the last Open ("COM3", "/dev/ttyS2").
    virtual QString PortName() const = 0;
    virtual QString DeviceName() const = 0;

    // The system's reason for the last failure, an Open refused or the line
    // lost ("Permission denied"), without the port and device: for callers
    // that word the message themselves.
    QString ErrorString() const { return m_errorString; }

signals:
    // Bytes received, in order, as they came (a frame may be split or joined).
    void bytesArrived(const QByteArray& bytes);
    void dsrChanged(bool on);
    // The line failed while open (device lost, read or write error). The
    // message names the port, device and cause; the line is closed.
    void errorOccurred(const QString& message);

protected:
    // Records the cause and returns the message Open returns for it.
    QString OpenFailed(const QString& cause);
    // Records the cause and reports the loss; the line must be closed already.
    void Failed(const QString& cause);

private:
    QString m_errorString;
};

}  // namespace velmira
