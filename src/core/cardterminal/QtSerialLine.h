#pragma once

#include "core/cardterminal/SerialLine.h"

#include <QString>

class QSerialPort;
class QTimer;

namespace velmira {

class IniFile;

// A SerialLine on a real device through Qt SerialPort. "COMn" becomes the
// device SerialPortNames gives (section "Ports" of Velmira.ini, else
// /dev/ttyS(n-1)). A pseudo-terminal has no modem lines, so when section
// "Ports" names a file for the port ("COM1Dsr=/tmp/dsr"), DSR is read from
// that file instead ("1" = on), polled while the line is open.
class QtSerialLine : public SerialLine {
    Q_OBJECT

public:
    explicit QtSerialLine(QObject* parent = nullptr);  // Velmira.ini of the current home
    QtSerialLine(const IniFile& ini, QObject* parent = nullptr);
    ~QtSerialLine() override;

    QString Open(const QString& port, const SerialSettings& settings) override;
    void Close() override;
    bool IsOpen() const override;
    bool Write(const QByteArray& bytes) override;
    bool Dsr() const override;
    QString PortName() const override { return m_port; }
    QString DeviceName() const override { return m_device; }

    static constexpr int DsrPollMs = 100;

private:
    void OnReadyRead();
    void OnError();
    void PollDsr();
    bool ReadDsr() const;

    QString m_iniPath;
    QString m_port;
    QString m_device;
    QString m_dsrFile;
    QSerialPort* m_serial = nullptr;
    QTimer* m_dsrTimer = nullptr;
    bool m_dsr = false;
};

}  // namespace velmira
